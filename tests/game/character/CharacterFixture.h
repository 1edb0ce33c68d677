#pragma once
// The training unit as the scene builds it, standing on a wide ground slab, stepped one physics
// step per frame.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/Character.h"
#include "game/character/CharacterPrefab.h"
#include "game/character/ChracterAnimator.h"

namespace charactertest {

constexpr int GROUND_LAYER = 8;
constexpr int UNIT_LAYER = 11;
constexpr int VOLUME_LAYER = 13;

class CharacterTest : public enginetest::EngineTest {
protected:
    static constexpr float kDt = 0.02f;  // one physics step per frame

    CharacterTest() {
        engine::Time::timeScale = 1.f;
        auto* ground = engine::GameObject::Create("Ground");
        ground->layer = GROUND_LAYER;
        ground->transform()->SetPosition(engine::Vector3(0.f, -0.5f, 0.f));
        ground->AddComponent<engine::BoxCollider>()->size = engine::Vector3(200.f, 1.f, 200.f);
    }
    ~CharacterTest() override { engine::Time::timeScale = 1.f; }

    // A unit without keyboard input: the test writes its requests.
    Mossgrove::Game::CharacterPrefab::Parts Unit(engine::Vector3 at = engine::Vector3(0.f)) {
        Mossgrove::Game::CharacterPrefab::Desc d;
        d.position = at;
        d.layer = UNIT_LAYER;
        d.volumeLayer = VOLUME_LAYER;
        d.groundMask = 1 << GROUND_LAYER;
        d.withInput = false;
        auto parts =
            Mossgrove::Game::CharacterPrefab::Build(d, Mossgrove::Game::ChracterAnimator::LoadController());
        parts.root->SetActive(true);
        return parts;
    }
    void Frames(int n) { engine_.StepFrames(n, kDt); }
    // Frames until the unit stands again (at most `limit`); false if it never did.
    bool UntilGrounded(Mossgrove::Game::Character* c, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (c->grounded) return true;
        }
        return false;
    }
};

}  // namespace charactertest
