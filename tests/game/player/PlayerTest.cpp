/*
 * Checks a player's health, energy, sounds and sprinting on an animal that is stepped frame by
 * frame. Both fixtures build the player with the same helpers; one counts the change events, the
 * other keeps the input component and drives a virtual axis and the sprint button. A held sprint
 * reaches the animal as its "Shift" input only while the player's energy allows it, and it drains
 * that energy in turn. Input and energy move on with frames, so the sprint tests step before they
 * read the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "game/player/PlayerAnimalInput.h"

using namespace engine;
using Mossgrove::Game::Player;

namespace playertest {
namespace {

class PlayerStats : public PlayerTest {
protected:
    void SetUp() override {
        Ground();
        MakePlayer();
        // The listeners can be added only once MakePlayer has set the player. They capture this,
        // so they count into the fixture's own fields.
        player->HealthChanged.Add([this] { ++healthEvents; });
        player->EnergyChanged.Add([this] { ++energyEvents; });
        Step(kDt);
    }
    int healthEvents = 0;
    int energyEvents = 0;
};

TEST_F(PlayerStats, HealthIsTheControllersLifeCappedButNotFloored) {
    EXPECT_FLOAT_EQ(player->MaxHealth(), 100.f);  // the life when the player woke
    EXPECT_EQ(player->playerAnimal.get(), animal);

    // A request of 105 ends at the cap of 100 and still raises one event.
    player->SetHealth(player->MaxHealth() + 5.f);
    EXPECT_FLOAT_EQ(animal->life, 100.f);
    EXPECT_EQ(healthEvents, 1);

    player->SetHealth(-3.f);
    EXPECT_FLOAT_EQ(player->Health(), -3.f);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(healthEvents, 2);

    player->SetHealth(0.f);
    EXPECT_TRUE(player->IsDead());  // at 0 counts as dead
}

TEST_F(PlayerStats, RaisingTheMaximumHealsWithoutAnEvent) {
    player->SetHealth(20.f);
    // Clears the event from SetHealth above, so the count below belongs to SetMaxHealth alone.
    healthEvents = 0;
    player->SetMaxHealth(80.f);
    EXPECT_FLOAT_EQ(animal->life, 80.f);
    EXPECT_FLOAT_EQ(player->MaxHealth(), 80.f);
    EXPECT_EQ(healthEvents, 0);
}

TEST_F(PlayerStats, EnergyIsClampedToItsRangeButTheCapIsAPlainValue) {
    struct Case {
        float set, expected;
    } cases[] = {{-1.f, 0.f}, {11.f, 10.f}, {4.5f, 4.5f}, {10.f, 10.f}};
    // A clamped request still raises exactly one event: -1 ends at 0 and 11 ends at 10. The last
    // case leaves the energy at 10, which the check after the loop relies on.
    for (const Case& c : cases) {
        energyEvents = 0;
        player->SetEnergy(c.set);
        EXPECT_FLOAT_EQ(player->Energy(), c.expected) << c.set;
        EXPECT_EQ(energyEvents, 1) << c.set;
    }
    player->SetMaxEnergy(3.f);
    EXPECT_FLOAT_EQ(player->Energy(), 10.f);  // not clamped by the new cap until set again
}

TEST_F(PlayerStats, AHitCostsHealthAndPlaysTheHitSound) {
    Dummy* bot = GameObject::Create("Bot")->AddComponent<Dummy>();
    played.clear();
    // 100 - 12.5 leaves 87.5, which a float holds exactly.
    player->GetHit(bot, 12.5f);
    EXPECT_FLOAT_EQ(player->Health(), 87.5f);
    EXPECT_EQ(healthEvents, 1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "getHit");
    EXPECT_GE(played[0].volume, 0.8f);
    EXPECT_LE(played[0].volume, 1.2f);
    EXPECT_GE(played[0].pitch, 0.8f);
    EXPECT_LE(played[0].pitch, 1.2f);
    EXPECT_EQ(player->Position(), player->transform());
    EXPECT_FLOAT_EQ(player->Damage(), 7.f);
}

TEST_F(PlayerStats, JumpAndAttackSoundsDrawTheirNamesAndRanges) {
    // Odd passes jump and even ones attack, 20 of each, so the random name, volume and pitch are
    // drawn many times.
    for (int i = 0; i < 40; ++i) {
        Step(kDt);  // a busy voice drops a request: let them finish
        played.clear();
        if (i % 2)
            player->PlayJumpSound();
        else
            player->OnAttackSnd();
        ASSERT_EQ(played.size(), 1u);
        const Played& p = played[0];
        if (i % 2) {
            EXPECT_EQ(p.name, "jump2");
            EXPECT_GE(p.volume, 0.8f);
        } else {
            EXPECT_TRUE(p.name == "whoosh1" || p.name == "whoosh2") << p.name;
            EXPECT_GE(p.volume, 0.5f);
            EXPECT_LE(p.volume, 0.7f);
        }
        EXPECT_GE(p.pitch, 0.8f);
        EXPECT_LE(p.pitch, 1.2f);
        Seconds(1.f);
    }
}

// The sprint gate and the energy it drains.
class Sprint : public PlayerTest {
protected:
    void SetUp() override {
        Ground();
        auto parts = MakePlayer();
        input = parts.input;
        Step(kDt);
    }
    void Hold(bool down) { Input::SetVirtualButton("Sprint", down); }
    Mossgrove::Game::PlayerAnimalInput* input = nullptr;
};

TEST_F(Sprint, TenEnergyLastEightSecondsThenRestsTwoSecondsAndRefills) {
    Input::SetVirtualAxis("Vertical", 1.f);
    Hold(true);
    // Sprinting costs 1 energy a second, so 8 seconds take 10 down to 2, where the sprint is cut
    // off. The extra frame lets the cut-off show.
    Seconds(8.f + kDt);
    EXPECT_FLOAT_EQ(player->Energy(), 2.f);
    EXPECT_FALSE(player->speedUpActivated);
    EXPECT_FALSE(animal->GetInput("Shift"));

    Hold(false);
    Seconds(1.75f);
    EXPECT_FLOAT_EQ(player->Energy(), 2.f);  // resting: nothing comes back for 2 s
    // 1.75 + 1 = 2.75 s since the sprint ended, less the 2 s rest, leaves 0.75 s of refilling: 2 +
    // 2.5 * 0.75 = 3.875.
    Seconds(1.f);
    // 2.5 per second from the rest's end.
    EXPECT_NEAR(player->Energy(), 2.f + 2.5f * 0.75f, 2.5f * kDt + 1e-4f);
    Seconds(4.f);
    EXPECT_FLOAT_EQ(player->Energy(), 10.f);  // up to the cap, not past it
}

TEST_F(Sprint, HeldSprintHoversAroundTwoEnergy) {
    Hold(true);
    // Nine seconds outlast the eight that a full store allows, so the sampling starts after the
    // first cut-off.
    Seconds(9.f);
    ASSERT_FALSE(player->speedUpActivated);
    float lowest = 10.f, highest = 0.f;
    int sprintFrames = 0;
    for (int i = 0; i < 120; ++i) {
        Step(kDt);
        lowest = std::min(lowest, player->Energy());
        highest = std::max(highest, player->Energy());
        sprintFrames += player->speedUpActivated;
    }
    EXPECT_GT(sprintFrames, 0);    // resumes after each rest
    EXPECT_LT(sprintFrames, 120);  // and stops again
    EXPECT_GE(lowest, 2.f - 2.5f * kDt);
    EXPECT_LE(highest, 2.f + 2.5f * kDt);
}

TEST_F(Sprint, ExactlyTwoEnergyDoesNotSprint) {
    player->SetEnergy(2.f);
    Hold(true);
    Seconds(1.f);
    EXPECT_FALSE(player->speedUpActivated);
    EXPECT_FALSE(animal->GetInput("Shift"));
    EXPECT_FLOAT_EQ(player->Energy(), 2.f);
    // The gate is a strict comparison: 2 is refused and 2.5 passes on the next frame, with the
    // button held all along.
    player->SetEnergy(2.5f);
    Step(kDt);
    EXPECT_TRUE(player->speedUpActivated);
    EXPECT_TRUE(animal->GetInput("Shift"));
}

TEST_F(Sprint, SteeringIsSoftenedOnlyWhileSprinting) {
    Input::SetVirtualAxis("Horizontal", -0.5f);
    Step(kDt);
    EXPECT_FLOAT_EQ(input->horizontal, -0.5f);
    Hold(true);
    Step(kDt);
    // The same half turn of the axis now gives -0.225 instead of -0.5.
    EXPECT_FLOAT_EQ(input->horizontal, -0.5f * 0.9f * 0.5f);
}

TEST_F(Sprint, AnInactiveOrMissingRowLeavesSprintingAlone) {
    input->FindInput("Shift")->active = false;
    Hold(true);
    Seconds(1.f);
    EXPECT_FALSE(player->speedUpActivated);
    EXPECT_FLOAT_EQ(player->Energy(), 10.f);

    input->sprintInput = "Dash";  // no such row
    input->FindInput("Shift")->active = true;
    // Without a matching row the flag is not written at all, so a value set by hand survives the
    // step.
    player->speedUpActivated = true;  // whatever it was stays
    Step(kDt);
    EXPECT_TRUE(player->speedUpActivated);
}

}  // namespace
}  // namespace playertest
