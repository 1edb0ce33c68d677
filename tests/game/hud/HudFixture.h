#pragma once
// A game scene's flow pieces without the world: the registry with a player record, a player whose
// animal only carries its life, the game state and the HUD as the scene builder makes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/flow/GameState.h"
#include "game/hud/GUIComboCounter.h"
#include "game/hud/HUDController.h"
#include "game/hud/HUDSetup.h"
#include "game/player/Player.h"
#include "game/skills/SkillData.h"

namespace hudtest {

using Mossgrove::Skills::SkillData;

class FlowTest : public enginetest::EngineTest {
protected:
    // Exact in binary, so game time sums without drift.
    static constexpr float kDt = 0.25f;

    FlowTest() {
        data = engine::GameObject::Create("Registry")->AddComponent<Mossgrove::Data::GameData>();
        record = std::make_shared<SkillData::CharacterSkills>("Player", SkillData::CharType::Player,
                                                              SkillData::Gender::Male);
        data->skillData->characters->Add(record);
        // A returning player: the level start may offer an ad.
        data->customiztionData->firstLaunch = false;
    }
    ~FlowTest() override { Mossgrove::Game::GameState::interstitialMobileAd = nullptr; }

    void Seconds(float s, float dt = kDt) { engine_.StepFrames(static_cast<int>(s / dt + 0.5f), dt); }

    void MakePlayer() {
        auto* go = engine::GameObject::Create("Fox");
        go->SetActive(false);
        animal = go->AddComponent<engine::AnimalController>();
        animal->life = 100.f;
        animal->SetEnabled(false);  // stands still in the void
        player = go->AddComponent<Mossgrove::Game::Player>();
        go->SetActive(true);
    }
    void MakeState() {
        state = engine::GameObject::Create("GameState")->AddComponent<Mossgrove::Game::GameState>();
    }
    void MakeHud(float comboCooldown = 3.f) {
        canvas = engine::DefaultControls::CreateCanvas();
        hud = Mossgrove::Game::BuildHUD(canvas->transform(), player, comboCooldown);
        state->hud = hud.hud;
    }
    // Everything, stepped into its first frame.
    void MakeScene(float comboCooldown = 3.f) {
        MakePlayer();
        MakeState();
        MakeHud(comboCooldown);
        Step(kDt);
    }

    Mossgrove::Data::GameData* data = nullptr;
    std::shared_ptr<SkillData::CharacterSkills> record;
    engine::AnimalController* animal = nullptr;
    Mossgrove::Game::Player* player = nullptr;
    Mossgrove::Game::GameState* state = nullptr;
    engine::GameObject* canvas = nullptr;
    Mossgrove::Game::HUDParts hud;
};

}  // namespace hudtest
