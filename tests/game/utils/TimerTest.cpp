/*
 * Checks a cooldown timer that counts game time up from zero and is ready once the cooldown has
 * passed. Setting the cooldown or calling Reset() makes it wait again.
 */
#include "game/utils/Timer.h"

#include <gtest/gtest.h>

#include "EngineTest.h"

using namespace engine;
using Mossgrove::Utils::Timer;

namespace {

class TimerTest : public enginetest::EngineTest {
protected:
    Timer* timer = GameObject::Create("Bot")->AddComponent<Timer>();
};

TEST_F(TimerTest, ReadyAfterTheCooldownOfGameTime) {
    timer->SetCooldown(2.f);
    // 1.9 s here and 2.1 s below, either side of the limit, so rounding cannot decide the result.
    StepFrames(19, 0.1f);
    EXPECT_FALSE(timer->Ready());
    StepFrames(2, 0.1f);
    EXPECT_TRUE(timer->Ready());
    timer->Reset();
    EXPECT_FALSE(timer->Ready());
    EXPECT_FLOAT_EQ(timer->Cooldown(), 2.f);
}

TEST_F(TimerTest, SettingTheCooldownRestartsTheCount) {
    timer->SetCooldown(1.f);
    StepFrames(15, 0.1f);
    ASSERT_TRUE(timer->Ready());
    // The same value still restarts the count, from about 1.5 s to 0.
    timer->SetCooldown(1.f);
    EXPECT_FLOAT_EQ(timer->curTime, 0.f);
    EXPECT_FALSE(timer->Ready());
}

TEST_F(TimerTest, FrozenWhilePaused) {
    timer->SetCooldown(2.f);
    Step(0.5f);
    Time::timeScale = 0.f;
    StepFrames(100, 0.1f);
    EXPECT_FALSE(timer->Ready());
    EXPECT_FLOAT_EQ(timer->curTime, 0.5f);
    Time::timeScale = 1.f;
}

}  // namespace
