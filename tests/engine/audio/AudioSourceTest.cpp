/*
 * Plays clips through AudioSource components and checks how long they sound, what holds or
 * silences them, and how loud they come out. Most tests step the engine and ask isPlaying; the
 * volume test installs an offline backend and measures the rendered samples instead. Listener
 * volume, listener pause and time scale are global, so the fixture restores them after each test.
 * Frame lengths of 1/64 and 1/16 s are exact in binary, which lets tests compare frame counts
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestClips.h"
#include "EngineTest.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OfflineAudioBackend.h"

using namespace engine;
using audiotest::LevelClip;
using audiotest::Peak;

namespace {

// An object with three voices, like the game's sound component.
class AudioSources : public enginetest::EngineTest {
protected:
    AudioSources() {
        AudioListener::volume = 1.f;
        AudioListener::pause = false;
        go = GameObject::Create("Sound");
        // The reference to the pointer makes the assignment fill the array itself and not a copy.
        for (auto*& v : voices) v = go->AddComponent<AudioSource>();
        Step();
    }
    ~AudioSources() override {
        AudioListener::volume = 1.f;
        AudioListener::pause = false;
        Time::timeScale = 1.f;
    }
    AudioSystem& audio() { return engine_.GetSubsystem<AudioSystem>(); }
    // Frames (of dt) for which the source reports playing.
    int FramesPlaying(AudioSource& s, float dt) {
        int n = 0;
        // The limit ends the loop for a sound that never stops, such as a held or looping one; the
        // count of 10000 then fails the caller's check. Each step moves the whole engine, so the
        // other voices play on too.
        while (s.isPlaying() && n < 10000) {
            Step(dt);
            ++n;
        }
        return n;
    }
    GameObject* go;
    AudioSource* voices[3];
};

TEST_F(AudioSources, PlaysForTheClipLengthDividedByPitch) {
    struct Case {
        float pitch;
        // A part frame counts as a whole one: 0.5 s at pitch 1.25 lasts 0.4 s, or 25.6 frames,
        // which gives 26.
        int frames;  // of 1/64 s (exact in binary) for a 0.5 s clip
    } cases[] = {{1.f, 32}, {2.f, 16}, {0.5f, 64}, {1.25f, 26}};
    auto clip = LevelClip(0.5f);
    for (auto c : cases) {
        AudioSource& s = *voices[0];
        s.pitch = c.pitch;
        s.PlayOneShot(clip);
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(FramesPlaying(s, 1.f / 64), c.frames) << "pitch " << c.pitch;
        EXPECT_EQ(audio().playingVoices(), 0);
    }
}

TEST_F(AudioSources, TimeIsRealTimeAndTheListenerPauseHoldsSounds) {
    auto clip = LevelClip(0.25f);
    Time::timeScale = 0.f;  // a paused game: sounds still play out
    voices[0]->PlayOneShot(clip);
    EXPECT_EQ(FramesPlaying(*voices[0], 1.f / 16), 4);

    Time::timeScale = 1.f;
    voices[0]->PlayOneShot(clip);
    voices[1]->ignoreListenerPause = true;
    voices[1]->PlayOneShot(clip);
    Step(1.f / 16);
    AudioListener::pause = true;
    // 1.25 s, five times the clip length, so a voice that was not held would have ended.
    StepFrames(20, 1.f / 16);
    EXPECT_TRUE(voices[0]->isPlaying()) << "held, not ended";
    EXPECT_FALSE(voices[1]->isPlaying()) << "ignores the pause";
    AudioListener::pause = false;
    // One of the clip's four frames had played before the pause.
    EXPECT_EQ(FramesPlaying(*voices[0], 1.f / 16), 3) << "resumes where it was held";
}

TEST_F(AudioSources, VoicesAreIndependentAndStopSilencesOneShots) {
    auto shortClip = LevelClip(0.1f), longClip = LevelClip(0.3f);
    voices[0]->PlayOneShot(shortClip);
    voices[0]->PlayOneShot(longClip);  // overlaps on the same voice
    EXPECT_TRUE(voices[0]->isPlaying());
    EXPECT_FALSE(voices[1]->isPlaying());
    // 0.15 s: past the end of the 0.1 s clip but inside the 0.3 s one.
    StepFrames(15, 0.01f);
    EXPECT_TRUE(voices[0]->isPlaying()) << "the longer one-shot still sounds";

    voices[1]->clip = longClip;
    voices[1]->loop = true;
    voices[1]->Play();
    StepFrames(100, 0.01f);
    EXPECT_TRUE(voices[1]->isPlaying()) << "a looping clip never ends by itself";
    // 1.0 s into a 0.3 s loop is 0.1 s into the fourth pass; the tolerance is just over one frame.
    EXPECT_NEAR(voices[1]->time(), std::fmod(1.0f, 0.3f), 0.011f);
    voices[1]->Stop();
    EXPECT_FALSE(voices[1]->isPlaying());

    voices[2]->PlayOneShot(longClip);
    voices[2]->Pause();
    StepFrames(50, 0.01f);
    // Unlike the listener's pause, which leaves isPlaying true, a source's own Pause makes it
    // false. The 0.5 s waited is longer than the clip, so playing again after UnPause shows that
    // its time stood still.
    EXPECT_FALSE(voices[2]->isPlaying());
    voices[2]->UnPause();
    EXPECT_TRUE(voices[2]->isPlaying()) << "pause kept the sound";
    voices[2]->Stop();
}

TEST_F(AudioSources, DisablingOrDestroyingASourceSilencesIt) {
    auto clip = LevelClip(1.f);
    voices[0]->PlayOneShot(clip);
    voices[1]->PlayOneShot(clip);
    voices[1]->SetEnabled(false);
    EXPECT_FALSE(voices[1]->isPlaying());
    {
        // Scoped so that it counts only the warning from the call on the disabled source.
        enginetest::LogCapture log;
        voices[1]->PlayOneShot(clip);
        EXPECT_FALSE(voices[1]->isPlaying()) << "a disabled source does not play";
        EXPECT_EQ(log.lines.size(), 1u);
    }
    Destroy(go);
    Step();
    // The first voice still had most of its 1 s clip left, so the destruction is what silenced it.
    EXPECT_EQ(audio().playingVoices(), 0);
}

// A template never sounds; its live copies keep its settings and start on enable when asked.
TEST_F(AudioSources, ClonesKeepSettingsAndPlayOnAwake) {
    GameObject* templ;
    {
        // Objects created while this lives are templates, so playOnAwake starts nothing here. The
        // scope must close before Instantiate makes the live copy.
        PrefabScope prefabs;
        templ = GameObject::Create("Ambience");
        auto* s = templ->AddComponent<AudioSource>();
        s->clip = LevelClip(0.5f);
        s->loop = true;
        s->volume = 0.3f;
        s->playOnAwake = true;
    }
    EXPECT_FALSE(templ->GetComponent<AudioSource>()->isPlaying());
    GameObject* copy = Instantiate(templ);
    auto* live = copy->GetComponent<AudioSource>();
    EXPECT_TRUE(live->isPlaying());
    EXPECT_TRUE(live->loop);
    EXPECT_FLOAT_EQ(live->volume, 0.3f);
    EXPECT_FALSE(templ->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(audio().playingVoices(), 1);
}

// Source volume × one-shot scale × listener volume is what reaches the speakers.
TEST_F(AudioSources, VolumesMultiplyIntoTheMixedOutput) {
    // The audio system takes ownership below; the raw pointer is kept for rendering and stays
    // valid only while this backend is installed.
    auto* out = new OfflineAudioBackend();
    audio().SetBackend(std::unique_ptr<AudioBackend>(out));
    struct Case {
        float sourceVolume, scale, listener;
        bool mute;
        // For example 0.5 x 0.5 x 0.5 = 0.125 with source volume and scale both at one half.
        float level;  // of a clip at 0.5
    } cases[] = {
        {1, 1, 1, false, 0.5f},     {1, 0.5f, 1, false, 0.25f}, {0.5f, 0.5f, 1, false, 0.125f},
        {1, 1, 0.5f, false, 0.25f}, {1, 1, 0, false, 0.f},      {1, 1, 1, true, 0.f},
        {2, 1, 1, false, 0.5f},  // a source volume above 1 counts as 1
    };
    auto clip = LevelClip(0.2f);
    for (auto c : cases) {
        AudioListener::volume = c.listener;
        voices[0]->volume = c.sourceVolume;
        voices[0]->mute = c.mute;
        voices[0]->PlayOneShot(clip, c.scale);
        auto pcm = out->Render(4410);
        // Past the first 6 ms: gains glide in over 5 ms after a change.
        EXPECT_NEAR(Peak(pcm, 300), c.level, 1e-4f)
            << c.sourceVolume << " x " << c.scale << " x " << c.listener << (c.mute ? " muted" : "");
        voices[0]->Stop();
        Step();
        // Output thrown away on purpose: a stopped voice fades out, and its tail would otherwise
        // count toward the next case's peak.
        out->Render(441);
    }
}

TEST_F(AudioSources, SoundPlayedReportsNameVolumeAndPitch) {
    std::vector<std::tuple<std::string, float, float>> played;
    audio().soundPlayed.Add([&](const std::string& n, float v, float p) { played.emplace_back(n, v, p); });
    auto clip = LevelClip(0.1f, 0.5f, "coin");
    voices[0]->volume = 0.5f;
    voices[0]->pitch = 1.2f;
    voices[0]->PlayOneShot(clip, 0.8f);
    voices[0]->mute = true;  // muted sounds are still played as far as the game is concerned
    voices[0]->pitch = 99.f;
    voices[0]->PlayOneShot(clip);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(std::get<0>(played[0]), "coin");
    // Source volume 0.5 times one-shot scale 0.8.
    EXPECT_FLOAT_EQ(std::get<1>(played[0]), 0.4f);
    EXPECT_FLOAT_EQ(std::get<2>(played[0]), 1.2f);
    // The report carries the pitch after limiting, not the 99 that was set.
    EXPECT_FLOAT_EQ(std::get<2>(played[1]), AudioSource::MAX_PITCH);
}

}  // namespace
