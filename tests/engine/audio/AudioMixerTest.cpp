#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;
using audiotest::LevelClip;
using audiotest::Peak;

namespace {

AudioClipPtr SineClip(float hz, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * i / 44100.f);
    return AudioClip::Create("sine", std::move(s));
}

MixCommand Start(std::uint64_t id, AudioClipPtr clip, float rate = 1.f, float gain = 1.f) {
    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.voice = id;
    c.clip = std::move(clip);
    c.rate = rate;
    c.gain = gain;
    return c;
}

void Send(AudioMixer& m, std::vector<MixCommand> cmds) {
    m.Apply(cmds);
}

std::vector<float> Render(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * m.channels()));
    m.Mix(out.data(), frames);
    return out;
}

int LastSound(const std::vector<float>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i >= 0; --i)
        if (std::abs(v[i]) > 1e-6f) return i;
    return -1;
}

int RisingZeroCrossings(const std::vector<float>& v, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += v[i - 1] < 0 && v[i] >= 0;
    return n;
}

// Pitch resamples: a 441 Hz tone comes out at 441 × rate and lasts length / rate.
TEST(AudioMixer, PitchChangesFrequencyAndDuration) {
    for (float rate : {0.5f, 1.f, 2.f, 1.5f}) {
        AudioMixer m(44100, 1);
        Send(m, {Start(1, SineClip(441, 0.2f), rate)});
        auto out = Render(m, 44100);
        const int expectedEnd = static_cast<int>(0.2f * 44100 / rate);
        EXPECT_NEAR(LastSound(out), expectedEnd, 2) << "rate " << rate;
        // Over the first 0.1 s: 44.1 cycles at rate 1.
        EXPECT_NEAR(RisingZeroCrossings(out, 0, 4410), 44.1 * rate, 1.5) << "rate " << rate;
        EXPECT_EQ(m.activeVoices(), 0);
    }
}

// A device at another rate plays the clip at its own pitch and length.
TEST(AudioMixer, ResamplesToTheDeviceRateAndFillsEveryChannel) {
    AudioMixer m(48000, 2);
    Send(m, {Start(1, SineClip(441, 0.2f))});
    auto out = Render(m, 48000);
    std::vector<float> left, right;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        left.push_back(out[i]);
        right.push_back(out[i + 1]);
    }
    EXPECT_EQ(left, right);
    EXPECT_NEAR(LastSound(left), 9600, 2);
    EXPECT_NEAR(RisingZeroCrossings(left, 0, 4800), 44.1, 1.5);
}

// Many loud voices at once bend toward full scale instead of wrapping or cutting off.
TEST(AudioMixer, ClippingProtectionKeepsTheSumWithinFullScale) {
    AudioMixer m(44100, 1);
    std::vector<MixCommand> cmds;
    for (std::uint64_t id = 1; id <= 8; ++id) cmds.push_back(Start(id, LevelClip(0.1f, 1.f)));
    m.Apply(cmds);
    auto out = Render(m, 2205);
    EXPECT_LE(Peak(out), 1.f);
    EXPECT_GT(Peak(out), 0.99f);
    // Continuous at the knee, odd, and rising.
    const float k = AudioMixer::LIMITER_KNEE;
    EXPECT_NEAR(AudioMixer::SoftClip(k + 1e-4f), k + 1e-4f, 1e-4f);
    EXPECT_FLOAT_EQ(AudioMixer::SoftClip(-3.f), -AudioMixer::SoftClip(3.f));
    EXPECT_LT(AudioMixer::SoftClip(2.f), AudioMixer::SoftClip(3.f));
    EXPECT_FLOAT_EQ(AudioMixer::SoftClip(0.5f), 0.5f);
}

// Stopping glides to silence over a few milliseconds: no click, and the voice is freed.
TEST(AudioMixer, StopFadesOutWithoutAClick) {
    AudioMixer m(44100, 1);
    Send(m, {Start(7, LevelClip(1.f, 0.5f))});
    Render(m, 1000);
    MixCommand stop;
    stop.kind = MixCommand::Kind::Stop;
    stop.voice = 7;
    Send(m, {stop});
    auto out = Render(m, 441);
    // The square's magnitude is constant, so only the fade shapes it: it never rises again.
    for (std::size_t i = 1; i < out.size(); ++i)
        ASSERT_LE(std::abs(out[i]), std::abs(out[i - 1]) + 1e-6f) << i;
    EXPECT_GT(Peak(out, 0, 50), 0.4f) << "fades rather than cuts";
    EXPECT_EQ(Peak(out, 300), 0.f);
    EXPECT_EQ(m.activeVoices(), 0);
    Send(m, {stop});  // a late command for a finished voice is ignored
}

TEST(AudioMixer, ListenerPauseHoldsVoicesInPlace) {
    AudioMixer m(44100, 1);
    Send(m, {Start(1, LevelClip(0.1f))});
    Render(m, 2205);
    MixCommand pause;
    pause.kind = MixCommand::Kind::Master;
    pause.paused = true;
    Send(m, {pause});
    EXPECT_EQ(Peak(Render(m, 44100)), 0.f);
    EXPECT_EQ(m.activeVoices(), 1);
    pause.paused = false;
    Send(m, {pause});
    auto out = Render(m, 4410);
    EXPECT_NEAR(LastSound(out), 2205, 2) << "the second half plays after the pause";
}

}  // namespace
