#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestClips.h"
#include "EngineTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"

using namespace engine;

namespace {

// SDL reads the driver from the environment when its audio starts; every case sets its own.
class SdlAudio : public enginetest::EngineTest {
protected:
    ~SdlAudio() override { unsetenv("SDL_AUDIODRIVER"); }
    template <class F>
    static bool WaitFor(F done) {
        for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }
};

// The dummy driver runs SDL's audio thread without a sound card (and makes no sound): the
// voice handed over on the main thread reaches the mixer in the callback.
TEST_F(SdlAudio, OpensTheDummyDeviceAndMixesOnItsThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem& audio = engine_.GetSubsystem<AudioSystem>();
    ASSERT_TRUE(audio.OpenDevice({.bufferFrames = 512}));
    EXPECT_EQ(audio.backendName(), "sdl");
    auto& sdl = static_cast<SdlAudioBackend&>(audio.backend());
    EXPECT_EQ(sdl.driverName(), "dummy");
    EXPECT_GT(sdl.frequency(), 0);

    GameObject* go = GameObject::Create("Sound");
    auto* src = go->AddComponent<AudioSource>();
    Step();
    src->PlayOneShot(audiotest::LevelClip(2.f));
    EXPECT_TRUE(WaitFor([&] { return sdl.voicesAtLastCallback() == 1; }));
    const auto before = sdl.framesMixed();
    EXPECT_TRUE(WaitFor([&] { return sdl.framesMixed() > before + 2048; })) << "the callback keeps running";
    src->Stop();
    EXPECT_TRUE(WaitFor([&] { return sdl.voicesAtLastCallback() == 0; })) << "the stop reached the mixer";
}

// Without a usable driver the game carries on silently: null backend, one log line, and sources
// still keep time.
TEST_F(SdlAudio, FallsBackToTheNullBackendWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem& audio = engine_.GetSubsystem<AudioSystem>();
    enginetest::LogCapture log;
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_EQ(audio.backendName(), "null");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("null backend"), std::string::npos) << log.lines[0];

    GameObject* go = GameObject::Create("Sound");
    auto* src = go->AddComponent<AudioSource>();
    Step();
    src->PlayOneShot(audiotest::LevelClip(0.25f));
    StepFrames(3, 1.f / 16);
    EXPECT_TRUE(src->isPlaying());
    Step(1.f / 16);
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
