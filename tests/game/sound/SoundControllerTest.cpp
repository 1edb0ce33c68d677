/*
 * Checks how the controller turns a clip name into a playing voice. Play looks the name up in
 * soundDictionary, takes the first voice that is enabled and idle, and starts the clip there with
 * the given volume and pitch. The dictionary is filled from sounds when the controller wakes, so
 * the clips must be in place by then. Tests look both at the voices and at what the audio system
 * reports as played.
 */
#include "game/sound/SoundController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"

using namespace engine;
using Mossgrove::Sound::SoundController;

namespace {

// One report from soundPlayed. A dropped request leaves no entry, so the number of entries tells
// played from dropped.
struct Played {
    std::string name;
    float volume;
    float pitch;
};

class Sounds : public enginetest::EngineTest {
protected:
    Sounds() {
        engine_.GetSubsystem<AudioSystem>().soundPlayed.Add([this](const std::string& n, float v, float p) {
            played.push_back({n, v, p});
        });
        // One second each, so a voice stays busy over the frames a test steps.
        library.Add(AudioClip::Create("coin", std::vector<float>(44100, 0.1f)));
        library.Add(AudioClip::Create("eat", std::vector<float>(44100, 0.1f)));
    }
    SoundController* MakeController(int voices) { return SoundController::Create("Sound", voices, library); }
    // The index must lie between 0 and one less than the number of voices given to MakeController.
    AudioSource& Voice(SoundController* c, int i) { return *c->sources[static_cast<size_t>(i)]; }

    ClipLibrary library;
    std::vector<Played> played;
};

TEST_F(Sounds, PlaysTheNamedClipOnTheFirstIdleVoice) {
    auto* sound = MakeController(3);
    EXPECT_EQ(SoundController::Instance(), sound);
    sound->Play("coin", 0.5f, 1.2f);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "coin");
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.2f);
    EXPECT_TRUE(Voice(sound, 0).isPlaying());
    EXPECT_FLOAT_EQ(Voice(sound, 0).pitch, 1.2f);

    // The coin clip still sounds on voice 0, so this goes to voice 1 with a pitch of its own.
    sound->Play("eat", 1.f, 0.8f);
    EXPECT_TRUE(Voice(sound, 1).isPlaying());
    EXPECT_FLOAT_EQ(Voice(sound, 1).pitch, 0.8f);
    EXPECT_FALSE(Voice(sound, 2).isPlaying());
}

TEST_F(Sounds, WithEveryVoiceBusyARequestIsDroppedAndNothingIsInterrupted) {
    auto* sound = MakeController(2);
    sound->Play("coin", 1.f, 1.f);
    sound->Play("eat", 1.f, 1.f);
    Step();
    // The pitch of 1.5 differs from both voices, so it would show if a voice were changed before
    // the search for an idle one had succeeded.
    sound->Play("coin", 1.f, 1.5f);
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(engine_.GetSubsystem<AudioSystem>().playingVoices(), 2);
    EXPECT_FLOAT_EQ(Voice(sound, 0).pitch, 1.f);  // not touched by the dropped request
    EXPECT_FLOAT_EQ(Voice(sound, 1).pitch, 1.f);

    // At 60 frames a second, 70 frames last about 1.17 s, longer than the one-second clips, so
    // voice 0 is again the first idle one.
    StepFrames(70);  // both clips end; the pitch stays on each voice until its next use
    sound->Play("eat", 1.f, 1.1f);
    EXPECT_EQ(played.size(), 3u);
    EXPECT_FLOAT_EQ(Voice(sound, 0).pitch, 1.1f);
}

TEST_F(Sounds, AnUnknownOrMiscasedNamePlaysNothing) {
    auto* sound = MakeController(2);
    sound->Play("roar", 1.f, 1.3f);
    // Names are matched exactly, so the capital letter makes this as unknown as roar.
    sound->Play("Coin", 1.f, 1.3f);
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(Voice(sound, 0).isPlaying());
}

TEST_F(Sounds, ASwitchedOffVoiceIsPassedOver) {
    auto* sound = MakeController(2);
    // Being idle is not enough: voice 0 is free but switched off, so the search goes on to voice
    // 1.
    Voice(sound, 0).SetEnabled(false);
    sound->Play("coin", 1.f, 1.f);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(Voice(sound, 1).isPlaying());
}

TEST_F(Sounds, ADuplicateClipNameIsADataErrorAndTheFirstClipKeepsTheName) {
    auto* go = GameObject::Create("Sound");
    // Kept inactive so that sounds can be filled before waking builds the dictionary from it.
    go->SetActive(false);
    auto* sound = go->AddComponent<SoundController>();
    auto first = AudioClip::Create("hit1", std::vector<float>(100, 0.1f));
    sound->sounds = {first, AudioClip::Create("hit1", std::vector<float>(200, 0.1f))};
    // Must be in place before the object wakes, since that is when the duplicate is logged.
    enginetest::LogCapture log;
    go->SetActive(true);
    EXPECT_EQ(sound->soundDictionary.size(), 1u);
    EXPECT_EQ(sound->soundDictionary.at("hit1"), first);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("hit1"), std::string::npos);
}

TEST_F(Sounds, InstanceNamesTheMostRecentlyWoken) {
    auto* a = MakeController(1);
    auto* b = MakeController(1);
    EXPECT_EQ(SoundController::Instance(), b);
    Destroy(b->gameObject());
    Step();
    // Instance does not fall back to the first controller, although that one still exists.
    EXPECT_EQ(SoundController::Instance(), nullptr);
    (void)a;
}

TEST_F(Sounds, EveryNameTheGamePlaysHasASynthesisedClip) {
    auto* sound = SoundController::Create("Sound", 4, ClipLibrary::Synthesized());
    // Both getHit and get_hit are asked for, and as names must match exactly, each needs an entry
    // of its own.
    for (const char* name : {"Attack_snd", "whoosh1", "whoosh2", "getHit", "get_hit", "jump2", "jump", "eat",
                             "coin", "hit1", "hit2", "hit3", "hit4", "win", "countdown", "chpok"}) {
        EXPECT_TRUE(sound->soundDictionary.contains(name)) << name;
    }
}

}  // namespace
