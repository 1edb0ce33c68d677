/*
 * Paints a square coat texture on the CPU, one pixel at a time. Each pixel starts from the base
 * colour and takes its layers in a fixed order: pattern, belly, darkened back, fur grain. The
 * random values come from the coat's seed, so the same description gives the same coat. Noise and
 * distances wrap in u, which lets the left and right edges meet.
 */
#include "engine/render/SkinTexture.h"

#include <vector>

namespace engine {

namespace {

// Xorshift generator; it needs a state other than 0, which would repeat itself for ever. Dropping
// the low 8 bits leaves 24, which a float holds exactly, so Next stays below 1.
struct Rng {
    std::uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// A pure function of its arguments, so neighbouring cells agree on the corners they share.
float Hash(std::uint32_t seed, int x, int y) {
    std::uint32_t h = seed * 0x27D4EB2Du ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 13;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Value noise that repeats every `period` cells in x (around the body).
float Noise(std::uint32_t seed, float x, float y, int period) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Eases the blend so its slope is 0 at cell borders; a linear one would show creases along the
    // grid.
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    // The second modulo handles negative cells: with period 4, cell -1 becomes 3 and cell 4
    // becomes 0.
    auto h = [&](int i, int j) { return Hash(seed, ((i % period) + period) % period, j); };
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(h(ix, iy), h(ix + 1, iy), tx),
                                Mathf::LerpUnclamped(h(ix, iy + 1), h(ix + 1, iy + 1), tx), ty);
}

// Three octaves with weights 0.5, 0.25 and 0.125; dividing by their sum, 0.875, brings the result
// back to 0..1. The period doubles along with x, so each octave still closes at the same u. For
// that, x has to grow by exactly period over one turn.
float Fbm(std::uint32_t seed, float x, float y, int period) {
    float sum = 0.f, amp = 0.5f;
    for (int o = 0; o < 3; ++o) {
        sum += Noise(seed + static_cast<std::uint32_t>(o) * 31u, x, y, period) * amp;
        x *= 2.f;
        y *= 2.f;
        period *= 2;
        amp *= 0.5f;
    }
    return sum / 0.875f;
}

// Distance around a circle of length 1, for inputs in 0..1: 0.95 and 0.05 are 0.1 apart, not 0.9.
float WrapDistance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 1.f - d);
}

Color Mix(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

}  // namespace

Texture2DPtr SkinTexture::Generate(const CoatDesc& coat) {
    const int n = std::clamp(coat.size, 8, 1024);
    auto tex = std::make_shared<Texture2D>(n, n, true);
    tex->name = "Coat";
    const float scale = std::max(coat.patternScale, 0.05f);

    struct Spot {
        float u, v, r;
    };
    std::vector<Spot> spots;
    Rng rng{coat.seed * 2654435761u + 12345u};
    if (coat.pattern == CoatPattern::Spots) {
        // The count falls with the square of the scale while the radius grows with it, so the
        // covered share stays similar: 70 spots at scale 1, 17 at scale 2.
        const int count = static_cast<int>(70.f / (scale * scale));
        for (int i = 0; i < std::clamp(count, 4, 600); ++i)
            spots.push_back({rng.Next(), rng.Next(), (0.018f + 0.02f * rng.Next()) * scale});
    }

    std::vector<Color32> px(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
            // Fine fur grain everywhere.
            const float grain = Fbm(coat.seed, u * 32.f, v * 32.f, 32) - 0.5f;
            Color c = coat.baseColor;
            float mark = 0.f;
            switch (coat.pattern) {
                case CoatPattern::Plain:
                    break;
                case CoatPattern::Spots:
                    for (const Spot& s : spots) {
                        const float du = WrapDistance(u, s.u), dv = v - s.v;
                        const float d = std::sqrt(du * du + dv * dv);
                        // The bounds are reversed on purpose: the mark is 0 at the radius and
                        // reaches 1 at 70% of it, giving a soft rim. Taking the maximum merges
                        // overlapping spots.
                        mark = std::max(mark, Mathf::InverseLerp(s.r, s.r * 0.7f, d));
                    }
                    break;
                case CoatPattern::Stripes: {
                    // Bands across the body, wobbling, thinning towards the belly.
                    const float wobble = (Fbm(coat.seed + 7u, u * 4.f, v * 4.f, 4) - 0.5f) * 0.6f;
                    const float bands = std::sin((v * 22.f / scale + wobble * 3.f) * Mathf::PI);
                    const float under = 1.f - Mathf::Clamp01(WrapDistance(u, 0.25f) / 0.25f);
                    // under is 1 at the belly line and 0 a quarter turn away. It lifts the ramp
                    // from 0.45..0.75 to 0.85..0.95, so just the crests of the sine still pass and
                    // the stripes narrow.
                    mark = Mathf::InverseLerp(0.45f + 0.4f * under, 0.75f + 0.2f * under, bands);
                    break;
                }
                case CoatPattern::Patches: {
                    // Has to be a whole number for the noise to close around the body: at scale 2,
                    // 2.5 cells round to 3.
                    const int around = std::max(1, static_cast<int>(std::lround(5.f / scale)));
                    const float blob =
                        Fbm(coat.seed + 3u, u * static_cast<float>(around), v * 5.f / scale, around);
                    mark = Mathf::InverseLerp(0.52f, 0.58f, blob);
                    break;
                }
            }
            c = Mix(c, coat.secondColor, mark);
            // Lighter underneath, darker along the back.
            const float belly = 1.f - Mathf::Clamp01((WrapDistance(u, 0.25f) - 0.07f) / 0.1f);
            c = Mix(c, coat.bellyColor, belly * coat.bellyAmount);
            const float back = 1.f - Mathf::Clamp01(WrapDistance(u, 0.75f) / 0.22f);
            c = Mix(c, Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f), back * coat.backDarkening);
            // Grain lies within -0.5..0.5, so brightness shifts by at most 11%.
            const float g = 1.f + grain * 0.22f;
            c = Color(c.r * g, c.g * g, c.b * g, 1.f);
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)] =
                ToColor32(c);
        }
    }
    tex->SetPixels32(std::move(px));
    tex->Apply();
    return tex;
}

}  // namespace engine
