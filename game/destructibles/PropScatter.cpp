/*
 * Plans where props stand without creating any: Plan runs a Planner through the yard, the path and
 * the woods, and returns the list. Every candidate goes through Try, which tests the ground, the
 * obstacles and the props already accepted, so earlier passes take their places first and later
 * ones work around them. All passes draw from one seeded generator, so adding, removing or
 * reordering a draw changes the random values that follow it.
 */
#include "game/destructibles/PropScatter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

namespace Mossgrove::Game {

namespace {

using Kind = DestructiblePrefabs::Kind;
using engine::Vector3;

// Ignores height, so two props on a slope are spaced as seen on the map.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Keeps references to the description and the ground, so both must outlive it; Plan uses it only
// within its own call.
class Planner {
public:
    Planner(const PropScatter::Desc& d, const PropScatter::Ground& g) : d_(d), g_(g), rng_(d.seed) {}

    // Places a prop at (x, z) if the rules allow; true when it was placed.
    bool Try(Kind kind, float x, float z, float yaw, bool neighbourly = false) {
        // `inside` is asked first, so the other ground functions are not called for a point off
        // the map.
        if (!g_.inside(x, z) || g_.wet(x, z) || g_.slopeAt(x, z) > d_.maxSlope) return false;
        const Vector3 at(x, g_.heightAt(x, z), z);
        for (const Vector3& o : d_.obstacles)
            if (FlatDistance(o, at) < d_.clearance) return false;
        // Fence sections stand end to end; everything else keeps its distance.
        const float keep = neighbourly ? 1.f : d_.spacing;
        // The newcomer's rule decides: fence sections 2.05 apart pass with 1 but would fail the
        // default spacing of 2.2, while a crate tried later keeps the full spacing from the fence
        // too.
        for (const PropScatter::Placement& p : out_)
            if (FlatDistance(p.position, at) < keep) return false;
        out_.push_back({kind, at, yaw});
        return true;
    }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    void Yard() {
        // Off to one side of the player's first view over the lake, so the yard is in the
        // picture from the start without standing in the way.
        Vector3 view = d_.awayFrom - d_.home;
        view.y = 0.f;
        const float len = std::hypot(view.x, view.z);
        // With home and the looked-at point practically on one spot there is no direction to
        // normalise, so +z stands in.
        const Vector3 ahead = len > 1e-3f ? view / len : Vector3(0.f, 0.f, 1.f);
        const float c = std::cos(0.7f), s = std::sin(0.7f);  // 40 degrees
        // Turns the view about the vertical: a view along +z becomes roughly (0.64, 0, 0.76),
        // which leans towards +x.
        const Vector3 dir(ahead.x * c + ahead.z * s, 0.f, -ahead.x * s + ahead.z * c);
        const Vector3 side(dir.z, 0.f, -dir.x);
        const Vector3 centre = d_.home + dir * 11.f;
        // A section's length runs along its local x: turn that onto `side`.
        const float yaw = std::atan2(-side.z, side.x) * 57.29578f;
        // A fence across the back of the yard, a stack of crates and baskets in front of it.
        for (int i = -2; i <= 1; ++i) {
            // The offsets along `side` are -3.1, -1.05, 1 and 3.05, one section every 2.05 for a
            // length of 2. A refused section leaves a gap.
            const Vector3 at = centre + dir * 3.f + side * (2.05f * static_cast<float>(i) + 1.f);
            Try(Kind::Fence, at.x, at.z, yaw, true);
        }
        const Kind goods[] = {Kind::Crate, Kind::Crate, Kind::Basket, Kind::Pail, Kind::Crate, Kind::Basket};
        int placed = 0;
        const int wanted = std::min(d_.yardGoods, static_cast<int>(std::size(goods)));
        for (int attempt = 0; attempt < 60 && placed < wanted; ++attempt) {
            const Vector3 at = centre + side * Uniform(-4.f, 4.f) + dir * Uniform(-2.f, 1.5f);
            // The index moves on only after a success, so goods appear in list order: the default
            // four are two crates, a basket and a pail. The 60 attempts bound the loop when the
            // ground has no room.
            if (Try(goods[placed], at.x, at.z, Uniform(0.f, 360.f))) ++placed;
        }
    }

    void AlongPath() {
        if (d_.path.size() < 2 || d_.pathProps <= 0) return;
        // Spread evenly along the whole line.
        float total = 0.f;
        for (std::size_t i = 0; i + 1 < d_.path.size(); ++i)
            total += FlatDistance(d_.path[i], d_.path[i + 1]);
        // The first mark lies half a spacing in: on a single straight run of 100 with four props
        // the marks fall at 12.5, 37.5, 62.5 and 87.5.
        const float spacing = total / static_cast<float>(d_.pathProps);
        if (spacing < 1e-3f) return;
        float carried = spacing * 0.5f;
        int n = 0;
        for (std::size_t i = 0; i + 1 < d_.path.size(); ++i) {
            const Vector3 a = d_.path[i], b = d_.path[i + 1];
            const float len = FlatDistance(a, b);
            // Points that nearly coincide give no direction, and the division below needs a real
            // length.
            if (len < 1e-3f) continue;
            const Vector3 along = (b - a) / len;
            const Vector3 side(along.z, 0.f, -along.x);
            for (float t = carried; t < len && placedOnPath_ < d_.pathProps; t += spacing) {
                const Vector3 p = a + along * t;
                const float s = (n++ % 2 == 0) ? 1.f : -1.f;  // the banks in turn
                // Moves outwards on the same bank, at 7, 10 and 13 by default. If all three are
                // refused, the mark stays empty.
                for (float off : {d_.pathOffset, d_.pathOffset + 3.f, d_.pathOffset + 6.f}) {
                    const Vector3 at = p + side * (s * off);
                    // `n` was already raised above, so marks one and two get baskets and the third
                    // a stump. It counts marks, not props placed. The yaw is drawn even for a
                    // refused spot.
                    if (Try(n % 3 == 0 ? Kind::Stump : Kind::Basket, at.x, at.z, Uniform(0.f, 360.f))) {
                        ++placedOnPath_;
                        break;
                    }
                }
                carried = t + spacing - len;
            }
            if (carried < 0.f) carried = 0.f;
        }
    }

    void WoodEdges() {
        if (d_.woods.empty()) return;
        int placed = 0;
        // Eight attempts for each stump wanted, so 32 by default; crowded woods simply end up with
        // fewer.
        for (int attempt = 0; attempt < d_.woodStumps * 8 && placed < d_.woodStumps; ++attempt) {
            // The cast drops the fraction: three trees give a draw from 0 to 2.999 and so an index
            // from 0 to 2.
            const auto i =
                static_cast<std::size_t>(Uniform(0.f, static_cast<float>(d_.woods.size()) - 0.001f));
            const Vector3 tree = d_.woods[i];
            const float angle = Uniform(0.f, 6.2831853f);
            // Starts just past the clearance, since the tree itself may be listed among the
            // obstacles and would otherwise refuse its own stump. By default this is 1.9 to 3.6.
            const float r = Uniform(d_.clearance + 0.3f, d_.clearance + 2.f);
            if (Try(Kind::Stump, tree.x + std::cos(angle) * r, tree.z + std::sin(angle) * r,
                    Uniform(0.f, 360.f)))
                ++placed;
        }
    }

    // Empties the planner, so it has to be the last call.
    std::vector<PropScatter::Placement> Take() { return std::move(out_); }

private:
    const PropScatter::Desc& d_;
    const PropScatter::Ground& g_;
    std::mt19937 rng_;
    std::vector<PropScatter::Placement> out_;
    int placedOnPath_ = 0;
};

}  // namespace

std::vector<PropScatter::Placement> PropScatter::Plan(const Desc& desc, const Ground& ground) {
    Planner p(desc, ground);
    p.Yard();
    p.AlongPath();
    p.WoodEdges();
    return p.Take();
}

}  // namespace Mossgrove::Game
