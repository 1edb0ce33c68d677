// The world's made sounds: loops that join without a click, steps that are short, all audible.
#include <gtest/gtest.h>

#include <cmath>

#include "game/sound/AmbientClips.h"

using Mossgrove::Sound::AmbientClips;

namespace {

float Rms(const std::vector<float>& d) {
    double sum = 0.0;
    for (float v : d) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, d.size()))));
}

TEST(AmbientClips, LoopsJoinSmoothlyAndAreHeard) {
    const AmbientClips& c = AmbientClips::Get();
    for (const auto& clip : {c.wind, c.birds, c.water, c.insects, c.frogs, c.menuMusic}) {
        ASSERT_NE(clip, nullptr);
        const auto& d = clip->data();
        EXPECT_GT(clip->length(), 5.f) << clip->name();
        EXPECT_GT(Rms(d), 0.01f) << clip->name();
        float peak = 0.f;
        for (float v : d) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.f) << clip->name();
        // Across the seam the wave moves no more than it does between neighbours elsewhere.
        float biggest = 0.f;
        for (std::size_t i = 1; i < d.size(); ++i) biggest = std::max(biggest, std::fabs(d[i] - d[i - 1]));
        EXPECT_LE(std::fabs(d.front() - d.back()), biggest + 1e-6f) << clip->name();
    }
}

TEST(AmbientClips, EveryGroundHasAShortAudibleStep) {
    const AmbientClips& c = AmbientClips::Get();
    for (const auto& step : c.steps) {
        ASSERT_NE(step, nullptr);
        EXPECT_LT(step->length(), 0.3f) << step->name();
        EXPECT_GT(Rms(step->data()), 0.02f) << step->name();
    }
}

}  // namespace
