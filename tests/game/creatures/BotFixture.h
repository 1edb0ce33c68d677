/*
 * Sets up a small running game before each test and turns the events it raises into plain lists. A
 * test takes a bot from Spawn, moves the player with PlacePlayer, advances time with Step or
 * Seconds, and then compares bites, kills, scores, played or the spawner's returned list with what
 * it expects. The constructor works in order of need: ground before mesh, player before the game
 * state that points to it, and the subscriptions before the first frame.
 */
#pragma once
// A 120 m field of flat ground with its navigation mesh, the registry, a game state that records
// scores and kill reports, popups, a recorded sound object, a spawner that counts what comes back
// to it, and a player. Frames of kDt = 1/8 s keep timer sums exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/ui/Text.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/creatures/BotController.h"
#include "game/creatures/BotPrefab.h"
#include "game/data/GameData.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/PopupController.h"
#include "game/flow/popup/PopupTemplates.h"
#include "game/player/Player.h"
#include "game/skills/SkillData.h"
#include "game/sound/SoundController.h"

namespace bottest {

// Counts every hand-back, so a body that would go back twice shows.
class CountingSpawner : public Mossgrove::Game::BotController {
public:
    std::vector<std::string> returned;
    // Records the name first and then passes the object on, so the real hand-back still happens
    // and the bot can be acquired again.
    void ReturnInPull(Mossgrove::Game::Bot* obj) override {
        returned.push_back(obj ? obj->gameObject()->name : "null");
        BotController::ReturnInPull(obj);
    }
};

struct Played {
    std::string name;
    float volume, pitch;
};

class BotTest : public enginetest::EngineTest {
protected:
    static constexpr float kDt = 0.125f;

    BotTest() {
        // A fixed seed makes the random choices, such as wandering destinations, repeat from run
        // to run.
        engine::Random::InitState(5);
        engine_.GetSubsystem<engine::AudioSystem>().soundPlayed.Add(
            [this](const std::string& n, float v, float p) {
                played.push_back({n, v, p});
            });
        Mossgrove::Sound::SoundController::Create("Sound", 16, engine::ClipLibrary::Synthesized());

        registry = engine::GameObject::Create("Registry")->AddComponent<Mossgrove::Data::GameData>();
        registry->skillData = std::make_shared<Mossgrove::Skills::SkillData>();
        me = std::make_shared<Mossgrove::Skills::CharacterSkills>(
            "Player", Mossgrove::Skills::SkillData::CharType::Player,
            Mossgrove::Skills::SkillData::Gender::Male);
        // The fixture keeps its own pointer to the character it registers, so tests can read the
        // XP a kill pays through me.
        registry->skillData->characters->AddRange(std::vector{me});

        auto* ground = engine::GameObject::Create("Ground");
        ground->transform()->SetPosition(engine::Vector3(-60.f, 0.f, -60.f));
        // 61 samples 2 units apart span 60 * 2 = 120 units; starting at -60, the field is centred
        // on the origin and its edges lie at 60.
        ground->AddComponent<engine::TerrainCollider>()->SetHeights(61, 61, engine::Vector2(2.f),
                                                                    std::vector<float>(61 * 61, 0.f));
        // The sources are collected from the scene, so the ground must exist by now, and bots can
        // be put on the mesh only after this.
        const auto report =
            engine::NavMesh::Build(engine::NavMeshBuildSettings{}, engine::NavMesh::CollectSources());
        // A fatal ASSERT returns from the function and cannot be used in a constructor, so a
        // failed build is recorded and the setup goes on.
        EXPECT_TRUE(report.ok) << report.error;

        Mossgrove::Game::RegisterPopupTemplates();
        popups = engine::GameObject::Create("Popups")->AddComponent<Mossgrove::Game::PopupController>();

        playerAnimal = nullptr;
        auto* p = engine::GameObject::Create("Fox");
        p->tag = "Player";
        // About 57 units from the origin, where most tests spawn their bot: out of reach until a
        // test moves the player closer.
        p->transform()->SetPosition(engine::Vector3(40.f, 0.f, 40.f));
        playerAnimal = p->AddComponent<engine::AnimalController>();
        // High enough that the few points of damage a test deals do not kill the player.
        playerAnimal->life = 1000.f;
        player = p->AddComponent<Mossgrove::Game::Player>();

        state = engine::GameObject::Create("GameState")->AddComponent<Mossgrove::Game::GameState>();
        state->player = player;
        // Turns the 15 points for a kill into the 30 that the tests look for in scores.
        state->scoresMultilplier = 2.f;
        state->ScoresChanged.Add([this](int s) { scores.push_back(s); });
        state->BotKill.Add([this](std::string n) { kills.push_back(n); });

        spawner = engine::GameObject::Create("Bots")->AddComponent<CountingSpawner>();
        spawner->maxObjectCount = 0;  // bots come from the tests
        spawner->popup = popups;
        player->HealthChanged.Add([this] { bites.push_back(engine::Time::time); });
        // Gives the objects made above one frame before a test adds its bot.
        Step(kDt);
    }
    ~BotTest() override { engine::Time::timeScale = 1.f; }

    // Rounds to whole frames: 19.5 s is 156 frames, while 0.8 s would be 6.4 and run as 6, which
    // is 0.75 s. Use multiples of 0.125 where the exact time matters.
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }
    // Moves the player at once, with no frame run; bots react to the new place in the next step.
    void PlacePlayer(engine::Vector3 p) { player->transform()->SetPosition(p); }

    // A bot from the pool at `at`, handed out by the counting spawner.
    template <class T>
    T* Spawn(Mossgrove::Game::BotPrefabDesc desc, engine::Vector3 at) {
        engine::ObjectPool& pool = engine::ObjectPool::Instance();
        // The first description under a name is the one that stays. A later call with the same
        // name and other values gets the old prefab, so give each variant its own name.
        if (!pool.Has(desc.name)) {
            // The scope closes before Acquire, so it covers building the prefab but not the live
            // bot.
            engine::PrefabScope scope;
            pool.Register(desc.name, Mossgrove::Game::BuildBotPrefab(desc));
        }
        engine::GameObject* go = pool.Acquire(desc.name, at, engine::Quat::identity());
        if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
        // T must be the component built for desc.kind or a base of it; otherwise this is null and
        // the next line dereferences it.
        T* bot = go->GetComponent<T>();
        // Set on each call, also for a reused object, so that a returned body is counted by this
        // test's spawner.
        bot->spawner.Reset(spawner);
        return bot;
    }
    static engine::Vector3 Pos(const engine::Component* c) { return c->transform()->position(); }
    int CountPlayed(const std::string& name) const {
        int n = 0;
        for (auto& p : played) n += p.name == name;
        return n;
    }
    // The texts of the popups on screen now.
    std::vector<std::string> PopupTexts() const {
        std::vector<std::string> out;
        // Entries whose popup is already gone are skipped, so the result can be shorter than the
        // list; the order stays the same.
        for (const auto& go : popups->popups)
            if (go)
                if (auto* text = go->GetComponentInChildren<engine::Text>(true)) out.push_back(text->text);
        return out;
    }

    Mossgrove::Data::GameData* registry = nullptr;
    std::shared_ptr<Mossgrove::Skills::CharacterSkills> me;
    Mossgrove::Game::PopupController* popups = nullptr;
    engine::AnimalController* playerAnimal = nullptr;
    Mossgrove::Game::Player* player = nullptr;
    Mossgrove::Game::GameState* state = nullptr;
    CountingSpawner* spawner = nullptr;
    std::vector<int> scores;
    std::vector<std::string> kills;
    std::vector<float> bites;  // game times at which the player's health changed
    std::vector<Played> played;
};

}  // namespace bottest
