/*
 * Pausing and resuming set the engine's global time scale to 0 or 1 and then raise an event. Each
 * handler logs the scale it sees, so the log proves that order. The controller also resumes by
 * itself on its first step.
 */
#include "game/flow/GameTimeController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;
using Mossgrove::Game::GameTimeController;

namespace {

class TimeControl : public enginetest::EngineTest {
protected:
    TimeControl() {
        controller = GameObject::Create("GameTime")->AddComponent<GameTimeController>();
        controller->PauseE.Add([this] { events.push_back("pause " + std::to_string(Time::timeScale)); });
        controller->ResumeE.Add([this] { events.push_back("resume " + std::to_string(Time::timeScale)); });
    }
    // The scale is static, so a paused one would leak into the next test.
    ~TimeControl() override { Time::timeScale = 1.f; }
    GameTimeController* controller;
    std::vector<std::string> events;
};

TEST_F(TimeControl, AGameSceneAlwaysStartsRunning) {
    Time::timeScale = 0.f;  // the last scene ended paused
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"resume 1.000000"}));
}

TEST_F(TimeControl, PauseAndResumeSetTheScaleBeforeTelling) {
    Step();
    // Drops the resume raised by the first step.
    events.clear();
    controller->Pause();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.f);
    controller->Resume();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"pause 0.000000", "resume 1.000000"}));
}

TEST_F(TimeControl, TwoPausesAreUndoneByOneResume) {
    Step();
    // Pauses are not counted, so one resume is enough and a half-second step advances time by 0.5.
    controller->Pause();
    controller->Pause();
    controller->Resume();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    const float before = Time::time;
    Step(0.5f);
    EXPECT_FLOAT_EQ(Time::time - before, 0.5f);
}

}  // namespace
