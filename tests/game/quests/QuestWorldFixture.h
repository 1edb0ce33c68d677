/*
 * Sets up a scene in which quest objects meet a physical player, in an order that matters: the
 * ground comes before the navigation mesh that is built from it, and the game state before the
 * player that is assigned to it. The listeners are added last and fill two lists, which Count and
 * Played search by exact text. Derived tests move the player with PutPlayer or Enter, let time run
 * with Seconds or Frames, and then read those lists.
 */
#pragma once
// A small world for quest objects: flat ground with its navigation mesh, the game state, and the
// player's animal made the way the game makes it (bones and all), stepped at 50 frames a second.
// The player walks into a trigger by being put there; what the game state raised and what sounds
// played are recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/AnimalBuilder.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimalInput.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/player/PlayerSetup.h"
#include "game/sound/SoundController.h"

namespace questtest {

class QuestWorldTest : public enginetest::EngineTest {
protected:
    static constexpr float kDt = 0.02f;
    // A layer index, not a mask; the animal receives it as 1 << 8 = 256.
    static constexpr int kGround = 8;

    QuestWorldTest() {
        // A fixed seed keeps anything drawn at random the same from run to run.
        engine::Random::InitState(3);
        engine::Time::timeScale = 1.f;
        engine_.GetSubsystem<engine::AudioSystem>().soundPlayed.Add(
            [this](const std::string& n, float, float) { sounds.push_back(n); });
        Mossgrove::Sound::SoundController::Create("Sound", 4, engine::ClipLibrary::Synthesized());

        auto* ground = engine::GameObject::Create("Ground");
        ground->layer = kGround;
        // 41 samples set 5 apart span 40 * 5 = 200 units, so a corner at -100 centres the ground
        // on the origin.
        ground->transform()->SetPosition(engine::Vector3(-100.f, 0.f, -100.f));
        ground->AddComponent<engine::TerrainCollider>()->SetHeights(41, 41, engine::Vector2(5.f),
                                                                    std::vector<float>(41 * 41, 0.f));
        engine::NavMeshBuildSettings nav;
        nav.agentRadius = 0.4f;
        nav.tileSize = 128;
        // The sources are collected while the ground is in place and the player is not yet made,
        // so the animal cannot become part of the mesh.
        const engine::NavMeshBuildReport report =
            engine::NavMesh::Build(nav, engine::NavMesh::CollectSources());
        // An ASSERT cannot be used in a constructor, so a failed build is reported and the setup
        // carries on.
        EXPECT_TRUE(report.ok) << report.error;

        game = engine::GameObject::Create("GameState")->AddComponent<Mossgrove::Game::GameState>();
        MakePlayer();
        game->Win.Add([this] { events.push_back("Win"); });
        game->Lose.Add([this] { events.push_back("Lose"); });
        game->PointReached.Add([this] { events.push_back("PointReached"); });
        game->ItemCollected.Add([this](const std::string& n) { events.push_back("ItemCollected " + n); });
        Step(kDt);
    }
    ~QuestWorldTest() override {
        // The time scale and the virtual input are global and would otherwise carry over into the
        // next test.
        engine::Time::timeScale = 1.f;
        engine::Input::ClearVirtual();
    }

    void MakePlayer() {
        engine::AnimalLooks looks;
        engine::GameObject* go = engine::AnimalBuilder::Build(looks, "Fox");
        // The animal is assembled while inactive and switched on at the end, so its components
        // wake with each other and the game state's references in place.
        go->SetActive(false);
        go->transform()->SetPosition(engine::Vector3(0.f, 0.05f, 0.f));
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        // A height of 1 centred at 0.5 puts the bottom of the capsule at the object's origin, so
        // the animal starts 0.05 above the ground.
        capsule->center = engine::Vector3(0.f, 0.5f, 0.f);
        capsule->radius = 0.3f;
        capsule->height = 1.f;
        body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(20.f);
        go->AddComponent<engine::Animator>(engine::AnimalAnimatorController::Default());
        animal = go->AddComponent<engine::AnimalController>();
        animal->groundLayers = 1 << kGround;
        Mossgrove::Game::PlayerParts parts =
            Mossgrove::Game::SetupPlayer(go, {.energy = 10.f, .maxEnergy = 10.f});
        player = parts.player;
        input = parts.input;
        game->player.Reset(player);
        game->playerAttackTrigger1.Reset(parts.attackTriggers[0]);
        game->playerAttackTrigger2.Reset(parts.attackTriggers[1]);
        game->playerAttackTrigger3.Reset(parts.attackTriggers[2]);
        game->playerAttackTrigger4.Reset(parts.attackTriggers[3]);
        go->SetActive(true);
    }

    // Rounds to the nearest frame, because a float division that lands just under a whole number
    // would otherwise lose one. Half a second is 25 frames.
    void Seconds(float s) { StepFrames(static_cast<int>(std::lround(s / kDt)), kDt); }
    void Frames(int n) { StepFrames(n, kDt); }

    // Puts the player's animal at `at` (standing on the ground) and lets the physics see it there.
    void PutPlayer(const engine::Vector3& at) {
        // The height given in the argument is ignored; the animal is set just above the flat
        // ground.
        player->transform()->SetPosition(engine::Vector3(at.x, 0.05f, at.z));
        Frames(3);
    }
    // Out of every trigger near the origin, then into the one at `at`.
    void Enter(const engine::Vector3& at) {
        // A trigger reports an entry only when the player comes from outside, so the player is
        // first moved about 85 units off. To stay on the ground during that step, x and z of the
        // place should not exceed 40.
        PutPlayer(engine::Vector3(at.x + 60.f, 0.f, at.z + 60.f));
        PutPlayer(at);
    }

    // A trigger sphere of this radius on a new object at `at`.
    static engine::GameObject* TriggerAt(const std::string& name, const engine::Vector3& at,
                                         float radius = 1.5f, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        // Set after the parent, so the position holds in the world whatever the parent's own place
        // is.
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->isTrigger = true;
        s->radius = radius;
        // With the default radius the sphere reaches from 0.7 below the object to 2.3 above it,
        // which covers the height of a standing player.
        s->center = engine::Vector3(0.f, 0.8f, 0.f);
        return go;
    }

    // Matches the whole text, so a collected item has to be asked for together with its name, as
    // in "ItemCollected " followed by the name.
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    int Played(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }

    // Plain pointers to components that belong to their game objects; the fixture does not delete
    // them.
    Mossgrove::Game::GameState* game = nullptr;
    Mossgrove::Game::Player* player = nullptr;
    Mossgrove::Game::PlayerAnimalInput* input = nullptr;
    engine::AnimalController* animal = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
};

}  // namespace questtest
