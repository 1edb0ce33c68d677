// The bite's aim assist: which animal a bite turns to, the setting that switches it off, and a
// bite aimed a little beside an animal that lands because of it.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/player/PlayerAimAssist.h"

using namespace engine;
using Mossgrove::Game::PlayerAimAssist;

namespace playertest {
namespace {

// An animal of the world: what a bite may turn to.
class Prey : public Dummy {
public:
    bool AimAssistTarget() const override { return true; }
};

class AimAssist : public PlayerTest {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        Ground();
        parts = MakePlayer();
        Step(kDt);
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    // A box of 0.4 m standing `distance` metres from the player, `degrees` right of its facing (+z).
    template <class T = Prey>
    T* Put(float degrees, float distance) {
        auto* go = GameObject::Create("Animal");
        const float a = degrees * Mathf::Deg2Rad;
        go->transform()->SetPosition(Vector3(std::sin(a) * distance, 0.f, std::cos(a) * distance));
        auto* box = go->AddComponent<BoxCollider>();
        box->size = Vector3(0.4f);
        box->center = Vector3(0.f, 0.5f, 0.f);
        return go->AddComponent<T>();
    }
    float Facing() const {
        const Vector3 f = player->transform()->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }

    Mossgrove::Game::PlayerParts parts;
};

TEST_F(AimAssist, ABiteTurnsToTheNearestLivingAnimalInTheConeAndReach) {
    struct Case {
        const char* what;
        float degrees, distance;
        bool dead, family, settingOff;
        bool turns;
    } cases[] = {
        {"straight ahead", 0.f, 1.5f, false, false, false, true},
        {"a little to the side", 25.f, 1.5f, false, false, false, true},
        {"to the other side", -25.f, 2.2f, false, false, false, true},
        {"outside the cone", 40.f, 2.2f, false, false, false, false},
        {"at the flank, close", 80.f, 1.2f, false, false, false, true},
        {"at the flank, further", 80.f, 2.f, false, false, false, false},
        {"behind, close", 120.f, 1.f, false, false, false, false},
        {"out of reach", 0.f, 2.7f, false, false, false, false},
        {"dead", 20.f, 1.5f, true, false, false, false},
        {"one of the family", 20.f, 1.5f, false, true, false, false},
        {"setting off", 20.f, 1.5f, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetInt("aimAssist", c.settingOff ? 0 : 1);
        Dummy* target = c.family ? Put<Dummy>(c.degrees, c.distance) : Put(c.degrees, c.distance);
        target->dead = c.dead;
        Step(kDt);  // the physics world sees the new box
        parts.aimAssist->OnAttackStarted();
        EXPECT_EQ(animal->attackAim(), c.turns ? target->transform() : nullptr);
        Destroy(target->gameObject());
        animal->AimAttack(nullptr);
        Step(kDt);
    }
}

TEST_F(AimAssist, OfTwoInTheConeTheNearerIsTaken) {
    Put(0.f, 2.2f);
    Prey* nearer = Put(-28.f, 1.2f);
    Step(kDt);
    EXPECT_EQ(parts.aimAssist->FindTarget(), nearer);
}

TEST_F(AimAssist, ABiteAimedBesideAnAnimalLandsWithTheAssistAndMissesWithout) {
    struct Case {
        float degrees, distance;
    } cases[] = {{28.f, 1.2f}, {-80.f, 1.1f}};  // a little off, and one biting at the flank
    for (const Case& c : cases)
        for (const bool on : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.degrees << " degrees, assist " << (on ? "on" : "off"));
            PlayerPrefs::SetInt("aimAssist", on ? 1 : 0);
            player->transform()->SetRotation(Quat::identity());
            Prey* prey = Put(c.degrees, c.distance);
            Step(kDt);
            animal->Attack1 = true;
            StepFrames(60);
            EXPECT_EQ(prey->hits.size(), on ? 1u : 0u);
            // Turned towards it and no further; without the assist not at all.
            EXPECT_NEAR(Facing(), on ? c.degrees : 0.f, on ? 3.f : 0.5f);
            Destroy(prey->gameObject());
            Step(kDt);
        }
}

TEST_F(AimAssist, AnAnimalWhoseAssistWasRemovedBitesStraight) {
    Put(20.f, 1.2f);
    Destroy(parts.aimAssist);
    Step(kDt);
    animal->Attack1 = true;
    StepFrames(30);
    EXPECT_EQ(animal->attackAim(), nullptr);
    EXPECT_NEAR(Facing(), 0.f, 0.5f);
}

}  // namespace
}  // namespace playertest
