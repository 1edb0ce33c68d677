#pragma once
// The game scene with the den loaded the way a player gets there: through its mouth.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/home/HomePrefabs.h"
#include "game/home/ImprovementController.h"
#include "game/home/ImprovementObject.h"
#include "game/home/OnLevelTeleportBack.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/scenes/SceneFixture.h"

class HomeFixture : public InGameFixture {
protected:
    void MoveTo(const engine::Vector3& p) { player->transform()->SetPosition(p); }
    engine::Vector3 At() const { return player->transform()->position(); }
    bool HomeOpen() const {
        return engine::SceneManager::GetSceneByName(Mossgrove::Data::Home::HomePrefabs::SCENE) != nullptr;
    }
    // Into the mouth, then the frames the den takes to load and take the player in.
    void EnterHome() {
        door = engine::FindObjectOfType<Mossgrove::Data::Home::WhenPlayerEnterAsyncLevelLoad>();
        ASSERT_NE(door, nullptr);
        MoveTo(door->transform()->position() + engine::Vector3(0.f, 0.05f, 0.f));
        Seconds(0.5f);
        ASSERT_TRUE(HomeOpen());
        controller = engine::FindObjectOfType<Mossgrove::Data::Home::ImprovementController>();
        ASSERT_NE(controller, nullptr);
    }
    Mossgrove::Data::Home::ImprovementObject* Spot(const std::string& improvement) {
        for (auto* s : engine::FindObjectsOfType<Mossgrove::Data::Home::ImprovementObject>())
            if (s->improvementName == improvement) return s;
        return nullptr;
    }
    // Stands on the spot (and leaves the one it stood on).
    void StepOnto(Mossgrove::Data::Home::ImprovementObject* spot) {
        ASSERT_NE(spot, nullptr);
        MoveTo(spot->transform()->position() + engine::Vector3(0.f, 0.05f, 0.f));
        Seconds(0.25f);
    }
    void StepOff() {
        MoveTo(Mossgrove::Data::Home::HomePrefabs::ORIGIN + engine::Vector3(0.f, 0.1f, -9.f));
        Seconds(0.25f);
    }
    bool PanelShown() const { return controller->buyPanel && controller->buyPanel->activeInHierarchy(); }

    Mossgrove::Data::Home::WhenPlayerEnterAsyncLevelLoad* door = nullptr;
    Mossgrove::Data::Home::ImprovementController* controller = nullptr;
};
