// Races: the start line and the held steering, checkpoints that come alive one at a time,
// contestants that run the course over the navigation mesh by their 2 m / 1.5 s / first-frame
// rules, energy pickups and the gait modifiers.
#include <gtest/gtest.h>

#include "../QuestWorldFixture.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/quests/race/RaceContestant.h"
#include "game/quests/race/RacePoint.h"
#include "game/quests/race/RaceQuest.h"
#include "game/quests/race/RestoreEnergy.h"
#include "game/quests/race/SwimModifier.h"
#include "game/quests/race/WalkModifier.h"
#include "game/quests/world/QuestShapes.h"
#include "game/scenes/UiKit.h"

namespace {

using namespace Mossgrove::Quests;
using engine::GameObject;
using engine::Vector3;

// Builds small races in code and checks them by stepping frames. Race() assembles the race while
// it is switched off, Contestant() adds runners to it, and Go() switches it on, so whatever the
// race reads as it starts has to be set before Go(). The tests then report positions through
// Enter, let time pass with Frames or Seconds, and read the race's fields, the counted events and
// the played sounds. The other helpers work on root, race and points, which Race() fills, so it
// comes first in each test that uses them.
class RaceQuestTest : public questtest::QuestWorldTest {
protected:
    // A race object with checkpoints at `spots` (children, in order) and a start at (0, 0, -5);
    // built off, switched on by Go().
    RaceQuest* Race(const std::vector<Vector3>& spots) {
        root = GameObject::Create("Race");
        // Switched off before the component goes on, so the race does not start until its start
        // line, countdown label and checkpoints are in place.
        root->SetActive(false);
        race = root->AddComponent<RaceQuest>();
        GameObject* start = GameObject::Create("Start");
        start->transform()->SetParent(root->transform(), false);
        start->transform()->SetPosition(Vector3(0.f, 0.05f, -5.f));
        race->playerStartPos.Reset(start->transform());
        GameObject* canvas = Mossgrove::Scenes::UiKit::Canvas("Countdown", 3);
        canvas->transform()->SetParent(root->transform(), false);
        countdown = Mossgrove::Scenes::UiKit::Label(canvas->transform(), "Count", "", 40, {200.f, 80.f});
        countdown->gameObject()->SetActive(false);
        race->countdownText.Reset(countdown);
        // The checkpoints are not entered in race->points here. The fixture's own list keeps the
        // order of spots, so an index in a test matches the race's index.
        for (std::size_t i = 0; i < spots.size(); ++i) {
            GameObject* cp = TriggerAt("Checkpoint " + std::to_string(i), spots[i], 2.f, root);
            points.push_back(cp->AddComponent<RacePoint>());
        }
        return race;
    }
    // Call between Race() and Go(). The walker is switched on here, but under a race that is still
    // off, so it only comes alive with Go(). Each call adds one entry to contestants and one to
    // contestantPos, which keeps the two lists in step.
    RaceContestant* Contestant(const Vector3& at, float run = 5.f) {
        engine::AnimalLooks looks;
        QuestShapes::Walker w = QuestShapes::BuildWalker(looks, "Racer", run, kGround);
        // groundLayers is a bit mask while kGround is a layer number, hence the shift: layer 3
        // would give 8.
        w.animal->groundLayers = 1 << kGround;
        w.root->transform()->SetParent(root->transform(), false);
        w.root->transform()->SetPosition(at);
        auto* c = w.root->AddComponent<RaceContestant>();
        c->agent.Reset(w.agent);
        c->animalControl.Reset(w.ai);
        w.root->SetActive(true);
        // The lane hangs from the race, not from the walker, so it stays put when the contestant
        // runs off. It shares the walker's position, so lining up does not move the contestant.
        GameObject* lane = GameObject::Create("Lane");
        lane->transform()->SetParent(root->transform(), false);
        lane->transform()->SetPosition(at);
        race->contestants.emplace_back(c);
        race->contestantPos.emplace_back(lane->transform());
        return c;
    }
    void Go() {
        root->SetActive(true);
        Frames(1);
    }
    // One flag per checkpoint in creation order: {false, true, false} means that only the second
    // one reacts.
    std::vector<bool> Live() const {
        std::vector<bool> live;
        for (RacePoint* p : points) live.push_back(p->IsActive());
        return live;
    }

    GameObject* root = nullptr;
    RaceQuest* race = nullptr;
    engine::Text* countdown = nullptr;
    std::vector<RacePoint*> points;
};

TEST_F(RaceQuestTest, TheStartHoldsThePlayerThroughTheCountdownAndOneCheckpointWins) {
    // Well away from the start line, so finding the player at z = -5 after Go() shows that the
    // race moved it there.
    PutPlayer(Vector3(30.f, 0.f, 30.f));
    Race({Vector3(0.f, 0.f, 20.f)});  // no contestants: it can only be won
    Go();
    EXPECT_NEAR(player->transform()->position().z, -5.f, 0.1f);
    EXPECT_FALSE(input->enabled());
    EXPECT_TRUE(countdown->gameObject()->activeSelf());
    EXPECT_EQ(countdown->text, "3");
    EXPECT_EQ(Played("countdown"), 1);
    // The waits add up around the 3 s mark: 1.1 s shows "2", 1.1 + 1.85 = 2.95 s is still held,
    // and 0.1 s more makes 3.05 s, when the steering is back.
    Seconds(1.1f);
    EXPECT_EQ(countdown->text, "2");
    Seconds(1.85f);
    EXPECT_FALSE(input->enabled());  // just under 3 s
    Seconds(0.1f);
    EXPECT_TRUE(input->enabled());
    EXPECT_NE(countdown->text, "1");  // the start word is up as the steering returns
    Seconds(1.5f);
    EXPECT_FALSE(countdown->gameObject()->activeSelf());

    Seconds(30.f);
    // The whole list is checked, not just one name, so an early win would show up here as well as
    // a loss.
    EXPECT_TRUE(events.empty());
    Enter(Vector3(0.f, 0.f, 20.f));
    EXPECT_EQ(Count("Win"), 1);
    EXPECT_TRUE(race->over());
    Enter(Vector3(0.f, 0.f, 20.f));  // passed: inactive, nothing more
    EXPECT_EQ(Count("Win"), 1);
}

TEST_F(RaceQuestTest, OnlyTheNextCheckpointReactsAndPassedOnesStayInert) {
    Race({Vector3(0.f, 0.f, 15.f), Vector3(15.f, 0.f, 15.f), Vector3(15.f, 0.f, 30.f)});
    Go();
    EXPECT_EQ(Live(), (std::vector<bool>{true, false, false}));
    Enter(Vector3(15.f, 0.f, 15.f));  // ahead of time: not live yet
    EXPECT_EQ(race->currentPlayerPointIndex, 0);
    Enter(Vector3(0.f, 0.f, 15.f));
    EXPECT_EQ(race->currentPlayerPointIndex, 1);
    EXPECT_EQ(Live(), (std::vector<bool>{false, true, false}));
    Enter(Vector3(0.f, 0.f, 15.f));  // back through the passed one
    EXPECT_EQ(race->currentPlayerPointIndex, 1);
    // The entry made too early must not have used this checkpoint up: it counts now that its turn
    // has come, and the third one then wins.
    Enter(Vector3(15.f, 0.f, 15.f));
    Enter(Vector3(15.f, 0.f, 30.f));
    EXPECT_EQ(Count("Win"), 1);
    EXPECT_EQ(Live(), (std::vector<bool>{false, false, false}));
}

TEST_F(RaceQuestTest, UnlistedCheckpointsAreTakenFromTheRaceInHierarchyOrder) {
    Race({Vector3(0.f, 0.f, 10.f), Vector3(10.f, 0.f, 10.f)});
    // With the list empty, the race has only its children to go by. It must fill the list in their
    // order and link each checkpoint back to itself.
    race->points.clear();
    Go();
    ASSERT_EQ(race->points.size(), 2u);
    EXPECT_EQ(race->points[0].get(), points[0]);
    EXPECT_EQ(points[0]->raceQuest.get(), race);
    EXPECT_EQ(points[1]->DistDrawArrow(), 5.f);
}

TEST_F(RaceQuestTest, AContestantRunsTheWholeCourseAndItsArrivalLosesTheRaceOnce) {
    PutPlayer(Vector3(-30.f, 0.f, -30.f));
    Race({Vector3(0.f, 0.f, 12.f), Vector3(12.f, 0.f, 12.f), Vector3(12.f, 0.f, 0.f)});
    RaceContestant* c = Contestant(Vector3(2.f, 0.05f, -5.f));
    Go();
    EXPECT_FALSE(c->started);
    // 2.9 s and then 0.2 s more lie on either side of the 3 s countdown. Until then the contestant
    // may only settle, by less than 0.3 m.
    Seconds(2.9f);
    EXPECT_FALSE(c->started);
    EXPECT_LT(engine::Vec3::Distance(c->transform()->position(), Vector3(2.f, 0.05f, -5.f)), 0.3f);
    Seconds(0.2f);
    EXPECT_TRUE(c->started);

    std::vector<float> switches;
    int index = c->currentPointIndex;
    // The frame limit makes a contestant that gets stuck fail the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 1500 && !c->finished; ++i) {
        Frames(1);
        if (c->currentPointIndex != index) {
            index = c->currentPointIndex;
            switches.push_back(engine::Time::time);
        }
    }
    ASSERT_TRUE(c->finished);
    // The index moves on at the last checkpoint too, so three checkpoints give three switches and
    // two gaps to compare.
    EXPECT_EQ(switches.size(), 3u);
    for (std::size_t i = 1; i < switches.size(); ++i) EXPECT_GT(switches[i] - switches[i - 1], 1.5f);
    EXPECT_EQ(Count("Lose"), 1);
    // The player is left with the course it had: nothing it enters counts any more.
    Enter(Vector3(0.f, 0.f, 12.f));
    EXPECT_EQ(race->currentPlayerPointIndex, 0);
    // More time after the finish, to catch a second loss sent by a contestant that is already
    // home.
    Seconds(5.f);
    EXPECT_EQ(Count("Lose"), 1);
    EXPECT_EQ(Count("Win"), 0);
}

TEST_F(RaceQuestTest, AContestantWaitsOneAndAHalfSecondsAndAFrameAfterItsAgentCameBack) {
    // Every checkpoint at the contestant's feet: only the timing rules hold it back.
    const Vector3 here(0.f, 0.f, 5.f);
    Race({here, here, here, here});
    RaceContestant* c = Contestant(Vector3(0.f, 0.05f, 5.f));
    Go();
    std::vector<float> switches;
    int index = 0;
    // The clock is read directly, here and in the 3.1 s check, so this test relies on it starting
    // near zero. The 8 s limit ends the loop if the switches never come.
    while (switches.size() < 2 && engine::Time::time < 8.f) {
        Frames(1);
        if (c->currentPointIndex != index) {
            index = c->currentPointIndex;
            switches.push_back(engine::Time::time);
        }
    }
    ASSERT_EQ(switches.size(), 2u);
    // The countdown counted towards the delay: the first switch comes as the race starts.
    EXPECT_LT(switches[0], 3.1f);
    // If the first switch came at 3.02 s, the second would have to fall between 4.52 s and 4.62 s:
    // the delay plus a few frames.
    EXPECT_GT(switches[1] - switches[0], 1.5f);  // not one switch per frame
    EXPECT_LT(switches[1] - switches[0], 1.6f);

    c->agent->gameObject()->SetActive(false);
    // Longer than the 1.5 s delay, so when the agent returns only the first-frame rule can still
    // hold the switch back.
    Seconds(2.f);
    EXPECT_EQ(c->currentPointIndex, 2);  // no agent, no switch
    c->agent->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(c->currentPointIndex, 2);  // the first frame back does not count
    Frames(2);
    // Index 3 is the fourth and last checkpoint, still to be reached, so the race is not lost yet.
    EXPECT_EQ(c->currentPointIndex, 3);
}

TEST_F(RaceQuestTest, TheRaceEndingInTheCountdownGivesTheSteeringBack) {
    Race({Vector3(0.f, 0.f, 20.f)});
    Go();
    ASSERT_FALSE(input->enabled());
    // Destroyed while the countdown still holds the steering. The race has to release it on its
    // way out, as its countdown will never finish.
    engine::Destroy(root);
    Frames(2);
    EXPECT_TRUE(input->enabled());
}

TEST_F(RaceQuestTest, AnEnergyPickupFillsUpEvenAFullAnimalAndIsUsedUp) {
    for (float energy : {0.f, 10.f}) {
        GameObject* pickup = TriggerAt("Energy", Vector3(10.f, 0.f, 10.f));
        pickup->AddComponent<RestoreEnergy>();
        player->SetEnergy(energy);
        // Played keeps counting through both rounds, so only the difference from before the pickup
        // is compared.
        const int chpoks = Played("chpok");
        Enter(Vector3(10.f, 0.f, 10.f));
        EXPECT_FLOAT_EQ(player->Energy(), player->MaxEnergy()) << energy;
        EXPECT_EQ(Played("chpok"), chpoks + 1) << energy;
        EXPECT_FALSE(pickup->activeSelf()) << energy;
        // A used pickup is only switched off, so it is removed here before the next round puts a
        // new one on the same spot.
        engine::Destroy(pickup);
        Frames(1);
    }
}

TEST_F(RaceQuestTest, GaitModifiersPutBackTheSpeedsTheyFound) {
    // Four different values, so a speed put back into the wrong gait would be noticed.
    animal->walkSpeed.animator = 0.9f;
    animal->trotSpeed.animator = 1.1f;
    animal->runSpeed.animator = 1.2f;
    animal->swimSpeed.animator = 0.8f;
    GameObject* go = GameObject::Create("Modifiers");
    // The rate has to be set before the modifier switches on, since that is when it writes the
    // rate into the speeds.
    go->SetActive(false);
    auto* walk = go->AddComponent<WalkModifier>();
    walk->modificationRate = 1.7f;
    go->SetActive(true);
    for (float s : {animal->walkSpeed.animator, animal->trotSpeed.animator, animal->runSpeed.animator,
                    animal->swimSpeed.animator})
        EXPECT_FLOAT_EQ(s, 1.7f);
    animal->trotSpeed.animator = 4.f;  // something else changes one meanwhile
    walk->SetEnabled(false);
    EXPECT_FLOAT_EQ(animal->walkSpeed.animator, 0.9f);
    // The remembered value wins over a change made in the meantime: the 4 is dropped and 1.1 comes
    // back.
    EXPECT_FLOAT_EQ(animal->trotSpeed.animator, 1.1f);
    EXPECT_FLOAT_EQ(animal->runSpeed.animator, 1.2f);
    EXPECT_FLOAT_EQ(animal->swimSpeed.animator, 0.8f);

    // Added to an active object, this one acts at once with its own default rate, and on swimming
    // alone. The walk modifier is off by now; otherwise the swim speed found here would be 1.7
    // instead of 0.8.
    auto* swim = go->AddComponent<SwimModifier>();
    EXPECT_FLOAT_EQ(animal->swimSpeed.animator, 3.3f);
    EXPECT_FLOAT_EQ(animal->runSpeed.animator, 1.2f);
    animal->swimSpeed.animator = 2.f;
    swim->SetEnabled(false);
    EXPECT_FLOAT_EQ(animal->swimSpeed.animator, 0.8f);
}

}  // namespace
