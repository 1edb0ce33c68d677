/*
 * Checks the synthesized sound set and the clip type beneath it. The set has to match a fixed list
 * of names, and its clips must stay within bounds on length and peak and differ pairwise in length
 * or in spectrum. Hand-made clips then show how a library treats a repeated name and how a clip
 * repairs bad samples. The cases share the immutable name table and the Spectrum helper and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EngineTest.h"
#include "engine/audio/ClipLibrary.h"

using namespace engine;

namespace {

// Loudness in 16 log-spaced bands from 80 Hz to 12 kHz (Goertzel), normalised to unit length.
std::vector<double> Spectrum(const AudioClip& c) {
    std::vector<double> bands;
    double norm = 0;
    for (int b = 0; b < 16; ++b) {
        // Bands step by a constant ratio of about 1.4: b = 0 gives 80 Hz and b = 15 gives 80 * 150
        // = 12000 Hz.
        const double hz = 80.0 * std::pow(150.0, b / 15.0);
        const double w = 2.0 * std::cos(2.0 * M_PI * hz / c.frequency());
        double s1 = 0, s2 = 0;
        for (float x : c.data()) {
            const double s0 = x + w * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // Rounding can push the power of an almost empty band slightly below zero, and the square
        // root would then be NaN.
        const double p = std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - w * s1 * s2));
        bands.push_back(p);
        norm += p * p;
    }
    // Unit length removes loudness, so a louder copy of a clip gets the same vector. The clip
    // needs energy in some band, or this divides zero by zero.
    for (double& p : bands) p /= std::sqrt(norm);
    return bands;
}

const char* GAME_SOUNDS[] = {"Attack_snd", "whoosh1", "whoosh2",   "getHit", "get_hit",     "jump2",
                             "jump",       "eat",     "coin",      "hit1",   "hit2",        "hit3",
                             "hit4",       "win",     "countdown", "chpok",  "robotAttack", "levelUp"};

TEST(ClipLibrary, EverySoundTheGamePlaysIsThereAndClean) {
    const ClipLibrary& lib = ClipLibrary::Synthesized();
    // Equal counts plus the lookups below mean that an extra clip fails the test just as a missing
    // one does.
    EXPECT_EQ(lib.clips().size(), std::size(GAME_SOUNDS));
    for (const char* name : GAME_SOUNDS) {
        AudioClipPtr c = lib.Get(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->name(), name);
        EXPECT_EQ(c->frequency(), 44100);
        EXPECT_GT(c->length(), 0.05f) << name;
        EXPECT_LT(c->length(), 1.5f) << name;
        float peak = 0;
        for (float s : c->data()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.4f) << name << " is audible";
        EXPECT_LE(peak, 0.81f) << name << " leaves headroom for several at once";
        // Starts and ends at rest: no click when it starts or ends.
        EXPECT_LT(std::abs(c->data().front()), 0.01f) << name;
        EXPECT_LT(std::abs(c->data().back()), 0.01f) << name;
    }
    EXPECT_FALSE(lib.Get("Coin")) << "names are case-sensitive";
    EXPECT_FALSE(lib.Get("nope"));
}

// Every pair differs audibly: in length, or in where its energy sits.
TEST(ClipLibrary, EverySoundIsDistinct) {
    const auto& clips = ClipLibrary::Synthesized().clips();
    std::vector<std::vector<double>> spectra;
    for (auto& c : clips) spectra.push_back(Spectrum(*c));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            // Longer over shorter, so the ratio is at least 1 whichever clip comes first: 0.5 s
            // against 0.4 s gives 1.25, which is enough by itself.
            const double ratio = std::max(clips[i]->length(), clips[j]->length()) /
                                 std::min(clips[i]->length(), clips[j]->length());
            // For unit vectors the dot product is the cosine: 1 means the same spectral shape, 0
            // no shared band.
            double cosine = 0;
            for (std::size_t b = 0; b < spectra[i].size(); ++b) cosine += spectra[i][b] * spectra[j][b];
            EXPECT_TRUE(ratio > 1.15 || cosine < 0.9)
                << clips[i]->name() << " vs " << clips[j]->name() << ": length ratio " << ratio
                << ", spectral similarity " << cosine;
        }
    }
}

TEST(ClipLibrary, DuplicateNamesAreRejectedWithAnError) {
    enginetest::LogCapture log;
    ClipLibrary lib;
    EXPECT_TRUE(lib.Add(AudioClip::Create("a", {0.1f})));
    EXPECT_FALSE(lib.Add(AudioClip::Create("a", {0.2f})));
    EXPECT_EQ(lib.clips().size(), 1u);
    EXPECT_FLOAT_EQ(lib.Get("a")->data()[0], 0.1f) << "the first one stays";
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(AudioClip, SanitisesSamplesAndConvertsInt16) {
    enginetest::LogCapture log;
    // NaN and infinity become 0, 3 is clamped to 1, and a frequency of 0 falls back to 44100. All
    // of it is reported as a single error.
    auto c = AudioClip::Create("bad", {NAN, INFINITY, 3.f, -0.5f}, 0);
    EXPECT_EQ(c->data(), (std::vector<float>{0.f, 0.f, 1.f, -0.5f}));
    EXPECT_EQ(c->frequency(), 44100);
    EXPECT_EQ(log.errors.size(), 1u);
    std::int16_t pcm[] = {-32768, 0, 16384};
    auto d = AudioClip::FromInt16("pcm", pcm, 22050);
    // Samples are divided by 32768, so 16384 becomes 0.5 and the lowest value exactly -1.
    EXPECT_EQ(d->data(), (std::vector<float>{-1.f, 0.f, 0.5f}));
    EXPECT_FLOAT_EQ(d->length(), 3.f / 22050);
}

}  // namespace
