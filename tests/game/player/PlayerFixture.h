/*
 * Shared ground for the player tests: builds the animal, turns it into the player and records hits
 * and sounds. A test calls Ground and MakePlayer itself, in its own SetUp, and then advances time
 * by Step or Seconds. The animal and player pointers stay null until MakePlayer has run. Sounds
 * are recorded from the constructor on, so those of the setup are in the list too.
 */
#pragma once
// A player's animal on flat ground, made the way the scene builder makes it (SetupPlayer), with a
// sound object whose plays are recorded. Frames of kDt = 1/8 s: energy sums stay exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "game/player/IDamagable.h"
#include "game/player/Player.h"
#include "game/player/PlayerSetup.h"
#include "game/sound/SoundController.h"

namespace playertest {

// A damageable box that remembers its hits.
class Dummy : public engine::Behaviour, public Mossgrove::Game::IDamagable {
public:
    struct Hit {
        // Who struck, kept as a plain pointer to compare with the player; it does not own the
        // attacker.
        IDamagable* damager;
        float damage;
    };
    std::vector<Hit> hits;
    bool dead = false;
    void GetHit(IDamagable* damager, float damage) override { hits.push_back({damager, damage}); }
    engine::Transform* Position() const override { return transform(); }
    bool IsDead() const override { return dead; }
};

struct Played {
    std::string name;
    float volume, pitch;
};

class PlayerTest : public enginetest::EngineTest {
protected:
    static constexpr float kDt = 0.125f;
    static constexpr int kAnimalLayer = 8;

    PlayerTest() {
        // A fixed seed makes random choices the same on each run.
        engine::Random::InitState(11);
        engine_.GetSubsystem<engine::AudioSystem>().soundPlayed.Add(
            [this](const std::string& n, float v, float p) {
                played.push_back({n, v, p});
            });
        Mossgrove::Sound::SoundController::Create("Sound", 4, engine::ClipLibrary::Synthesized());
    }
    // Virtual input is static and would otherwise carry over into the next test.
    ~PlayerTest() override { engine::Input::ClearVirtual(); }

    // Rounds to the nearest whole frame: 1.5 s is 12 frames, while 0.3 s is 2.4 and becomes 2,
    // that is 0.25 s.
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }

    void Ground() {
        auto* go = engine::GameObject::Create("Ground");
        // 21 heights a side, 10 apart, span 200, so this corner puts the middle of the ground at
        // the origin.
        go->transform()->SetPosition(engine::Vector3(-100.f, 0.f, -100.f));
        go->AddComponent<engine::TerrainCollider>()->SetHeights(21, 21, engine::Vector2(10.f),
                                                                std::vector<float>(21 * 21, 0.f));
    }

    // An animal with life 100 and attack strength 7 at the origin, made the player.
    Mossgrove::Game::PlayerParts MakePlayer(Mossgrove::Game::PlayerSetupDesc desc = {},
                                            engine::Vector3 pos = engine::Vector3(0.f, 0.05f, 0.f)) {
        auto* go = engine::GameObject::Create("Fox");
        go->layer = kAnimalLayer;
        go->transform()->SetPosition(pos);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        // Half the height of 1, which puts the bottom of the capsule at the object's own position.
        capsule->center = engine::Vector3(0.f, 0.5f, 0.f);
        capsule->radius = 0.3f;
        capsule->height = 1.f;
        go->AddComponent<engine::Rigidbody>()->SetMass(20.f);
        go->AddComponent<engine::Animator>(engine::AnimalAnimatorController::Default());
        animal = go->AddComponent<engine::AnimalController>();
        animal->life = 100.f;
        animal->attackStrength = 7.f;
        // Comes after the body, animator and controller are in place and the life is set, since
        // setup works on the finished animal.
        auto parts = Mossgrove::Game::SetupPlayer(go, desc);
        player = parts.player;
        return parts;
    }

    // Compares whole names, so jump2 does not count for jump.
    int CountPlayed(const std::string& name) const {
        int n = 0;
        for (auto& p : played) n += p.name == name;
        return n;
    }

    engine::AnimalController* animal = nullptr;
    Mossgrove::Game::Player* player = nullptr;
    std::vector<Played> played;
};

}  // namespace playertest
