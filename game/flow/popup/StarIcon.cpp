/*
 * Draws the star from geometry instead of loading a picture. Outline gives the ten corners,
 * Distance turns them into a signed distance, and Texture samples that distance to choose rim,
 * face or nothing for each pixel. Outline and texture are each computed on first use and kept in
 * function statics, so later calls only return them.
 */
#include "game/flow/popup/StarIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace Mossgrove::Game {

namespace {
constexpr float kOuter = 0.48f;  // tip radius, fraction of the width
constexpr float kInner = 0.21f;  // radius of the notches between the tips
constexpr float kRim = 0.045f;   // width of the darker rim
constexpr int kSamples = 4;      // per pixel and axis: smooth edges without a blur pass

struct Point {
    float x, y;
};

// Tips and notches alternate every 36 degrees, anticlockwise with y up. Corner 0 is the tip at
// (0.5, 0.98); corner 1, at 126 degrees, is the notch near (0.38, 0.67).
const std::array<Point, 10>& Outline() {
    static const std::array<Point, 10> points = [] {
        std::array<Point, 10> p{};
        for (int i = 0; i < 10; ++i) {
            // The first tip points straight up.
            const float angle = static_cast<float>(M_PI) * (0.5f + static_cast<float>(i) / 5.f);
            const float r = i % 2 == 0 ? kOuter : kInner;
            p[static_cast<std::size_t>(i)] = {0.5f + r * std::cos(angle), 0.5f + r * std::sin(angle)};
        }
        return p;
    }();
    return points;
}

float SegmentDistance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The projection is clamped to the segment, so beyond its ends the nearest end point counts.
    // The two ends must differ, or this divides zero by zero.
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}
}  // namespace

float StarIcon::Distance(float x, float y) {
    const auto& o = Outline();
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, which closes the outline. The centre (0.5,
    // 0.5) gives -0.21: it is inside, and the notches are the nearest points.
    for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        d = std::min(d, SegmentDistance({x, y}, o[j], o[i]));
        // Even-odd crossing test: the outline is not convex.
        if ((o[i].y > y) != (o[j].y > y) && x < (o[j].x - o[i].x) * (y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

std::shared_ptr<engine::Texture2D> StarIcon::Texture() {
    static const std::shared_ptr<engine::Texture2D> texture = [] {
        const engine::Color rim(0.86f, 0.47f, 0.08f, 1.f);
        const engine::Color face(1.f, 0.82f, 0.22f, 1.f);
        const engine::Color glow(1.f, 0.96f, 0.66f, 1.f);
        auto t = std::make_shared<engine::Texture2D>(SIZE, SIZE, false);
        t->name = "Star";
        t->wrapMode = engine::TextureWrapMode::Clamp;
        std::vector<engine::Color> pixels(static_cast<std::size_t>(SIZE * SIZE));
        for (int py = 0; py < SIZE; ++py)
            for (int px = 0; px < SIZE; ++px) {
                engine::Color sum(0.f, 0.f, 0.f, 0.f);
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at the middle of a 4 by 4 grid in the pixel: for px 10 and
                        // sx 2, x is 10.625 / 64, about 0.166.
                        const float x = (static_cast<float>(px) + (sx + 0.5f) / kSamples) / SIZE;
                        const float y = (static_cast<float>(py) + (sy + 0.5f) / kSamples) / SIZE;
                        const float d = Distance(x, y);
                        if (d > 0.f) continue;
                        // Lighter towards the middle, as if lit from the front.
                        const float centre = std::hypot(x - 0.5f, y - 0.52f) / kOuter;
                        // The rim is 0.045 * 64, just under 3 pixels wide. The blend reaches the
                        // full face colour 0.3 of the width from the bright point.
                        engine::Color c = -d < kRim ? rim : engine::Color::Lerp(glow, face, centre * 1.6f);
                        sum.r += c.r;
                        sum.g += c.g;
                        sum.b += c.b;
                        sum.a += 1.f;
                    }
                // With 4 of the 16 samples covered, alpha is 0.25. With none covered the pixel is
                // transparent white, which also avoids dividing by zero.
                const float n = kSamples * kSamples;
                engine::Color& out = pixels[static_cast<std::size_t>(py * SIZE + px)];
                // Colour averaged over the covered samples only, so the edge does not darken.
                out = sum.a > 0.f ? engine::Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n)
                                  : engine::Color(1.f, 1.f, 1.f, 0.f);
            }
        t->SetPixels(pixels);
        t->Apply(false);
        return t;
    }();
    return texture;
}

}  // namespace Mossgrove::Game
