#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Mossgrove::Quests {

// Where a quest's objects go: a layout written as offsets from the giver (x to the right, z ahead,
// metres) is turned to the heading around the giver where the most of its spots can be walked to
// from the giver over the navigation mesh and the first ones can be seen from where the giver
// stands, then every spot is moved to the nearest such point. The world's areas change; the giver
// stays the anchor, so nothing relies on fixed coordinates.
class QuestSite {
public:
    static constexpr int HEADINGS = 8;
    static constexpr float SNAP_DISTANCE = 4.f;   // metres a wish may be off the mesh
    static constexpr float SEARCH_RADIUS = 14.f;  // metres round a wish searched for a reachable point

    // giver: where the giver stands; ahead: the heading tried first (flattened).
    QuestSite(const engine::Vector3& giver, const engine::Vector3& ahead, int sightMask);

    // Turns the layout; `seen` of its first spots must be in the giver's sight. Returns whether
    // every spot found a reachable point.
    bool Choose(const std::vector<engine::Vector2>& layout, int seen);
    // The point for layout spot i after Choose (a spot of no reachable point: its wish, on the ground).
    engine::Vector3 Spot(std::size_t i) const;
    // A layout offset turned by the chosen heading, on the ground (not moved to the mesh).
    engine::Vector3 Raw(const engine::Vector2& offset) const;
    engine::Quaternion heading() const { return engine::Quat::Euler(0.f, headingDegrees_, 0.f); }
    const engine::Vector3& giver() const { return giver_; }

    // Whether `to` can be walked to from `from` over the mesh (true when there is no mesh: then
    // nothing can be checked and nothing is refused).
    static bool Reachable(const engine::Vector3& from, const engine::Vector3& to);
    // The ground under p: the mesh within reach, else the first collider below, else p.
    static engine::Vector3 Ground(const engine::Vector3& p);

private:
    bool Find(const engine::Vector3& wish, engine::Vector3& out) const;
    bool InSight(const engine::Vector3& p) const;
    engine::Vector3 Turn(const engine::Vector2& offset, float degrees) const;

    engine::Vector3 giver_;
    float aheadDegrees_ = 0.f;
    float headingDegrees_ = 0.f;
    int sightMask_ = 0;
    std::vector<engine::Vector3> spots_;
};

}  // namespace Mossgrove::Quests
