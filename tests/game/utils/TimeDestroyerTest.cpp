/*
 * Checks a component that destroys its own object after destroyTime seconds of game time, counted
 * from its latest enable. The tests step frames of 0.1 s and look at a Ref, which turns false once
 * the object is gone.
 */
#include "game/utils/TimeDestroyer.h"

#include <gtest/gtest.h>

#include "EngineTest.h"

using namespace engine;
using Mossgrove::Utils::TimeDestroyer;

namespace {

class TimeDestroyerTest : public enginetest::EngineTest {
protected:
    TimeDestroyerTest() {
        go = GameObject::Create("Splash");
        // Inactive during the setup, so that the wait starts with destroyTime already at 1 s.
        go->SetActive(false);
        auto* d = go->AddComponent<TimeDestroyer>();
        d->destroyTime = 1.f;
        destroyer = d;
        go->SetActive(true);
    }
    Ref<GameObject> go;
    Ref<TimeDestroyer> destroyer;
};

TEST_F(TimeDestroyerTest, DestroysItsObjectAfterTheWait) {
    // 0.9 s here and 1.1 s below: the limit itself is avoided because sums of 0.1f need not hit it
    // exactly.
    StepFrames(9, 0.1f);
    EXPECT_TRUE(go);
    StepFrames(2, 0.1f);
    EXPECT_FALSE(go);
}

TEST_F(TimeDestroyerTest, EveryEnableStartsAFullWait) {
    StepFrames(8, 0.1f);
    destroyer->SetEnabled(false);
    destroyer->SetEnabled(true);
    StepFrames(8, 0.1f);  // 1.6 s since the first enable
    EXPECT_TRUE(go);
    go->SetActive(false);  // a pooled object put away and taken out again
    go->SetActive(true);
    StepFrames(9, 0.1f);
    EXPECT_TRUE(go);
    StepFrames(2, 0.1f);
    EXPECT_FALSE(go);
}

TEST_F(TimeDestroyerTest, PausedGameTimeHoldsIt) {
    Time::timeScale = 0.f;
    StepFrames(30, 0.1f);
    EXPECT_TRUE(go);
    Time::timeScale = 1.f;
    StepFrames(11, 0.1f);
    EXPECT_FALSE(go);
}

}  // namespace
