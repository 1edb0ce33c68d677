/*
 * Feeds key events into Input, runs engine frames and reads back what PlayerInput wrote to a
 * Recorder on the same object. The axes and the requests follow different rules: the axes drop to
 * zero at a very low time scale, while a jump or attack request is still set there and then waits
 * for the unit to clear it. Key state and Time::timeScale are static, so they have to be put back
 * between cases and after a test.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/character/IControlable.h"
#include "game/character/PlayerInput.h"

using namespace engine;
using namespace Mossgrove::Game;

namespace {

// Keeps what it was told, so the test reads what the input wrote.
class Recorder : public Behaviour, public IControlable {
public:
    float Horizontal() const override { return h; }
    void SetHorizontal(float v) override { h = v; }
    float Vertical() const override { return v; }
    void SetVertical(float value) override { v = value; }
    bool Fly() const override { return fly; }
    void SetFly(bool value) override { fly = value; }
    bool Jump() const override { return jump; }
    void SetJump(bool value) override { jump = value; }
    bool Attack() const override { return attack; }
    void SetAttack(bool value) override { attack = value; }
    float h = 0.f, v = 0.f;
    bool fly = false, jump = false, attack = false;
};

class PlayerInputTest : public enginetest::EngineTest {
protected:
    PlayerInputTest() {
        auto* go = GameObject::Create("Unit");
        unit = go->AddComponent<Recorder>();
        go->AddComponent<PlayerInput>();
    }
    // The first test ends at a time scale of 0, which would otherwise stay in the static for
    // whatever runs next.
    ~PlayerInputTest() override {
        Input::ReleaseAll();
        Time::timeScale = 1.f;
    }
    Recorder* unit = nullptr;
};

TEST_F(PlayerInputTest, AtOrBelowTheThresholdTheAxesReadZeroButPressesAreStillRequests) {
    struct Case {
        float timeScale;
        // 0.06 and 0.05 close in on the limit from both sides, and 0.05 itself already counts as
        // stopped.
        bool steers;
    } cases[] = {{1.f, true}, {0.06f, true}, {0.05f, false}, {0.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // One recorder serves the four cases; a jump left true by the case before would satisfy
        // the checks below without any new press.
        unit->h = unit->v = 0.f;
        unit->jump = unit->attack = false;
        Time::timeScale = c.timeScale;
        Input::FeedKey(KeyCode::D, true);
        Input::FeedKey(KeyCode::W, true);
        Input::FeedKey(KeyCode::Space, true);
        Input::FeedKey(KeyCode::LeftControl, true);
        StepFrames(10);
        EXPECT_EQ(unit->h > 0.f, c.steers);
        EXPECT_EQ(unit->v > 0.f, c.steers);
        if (!c.steers) {
            EXPECT_EQ(unit->h, 0.f);
            EXPECT_EQ(unit->v, 0.f);
        }
        EXPECT_TRUE(unit->jump);
        EXPECT_TRUE(unit->attack);
        // The keys have to come up, with frames run in between, or the next case would feed keys
        // that are already down and get no fresh press to turn into a request.
        Input::ReleaseAll();
        StepFrames(2);
    }
}

TEST_F(PlayerInputTest, ARequestStaysUntilTheUnitTakesItAndIsSetOnlyByAPress) {
    Input::TapKey(KeyCode::Space);
    StepFrames(3);  // down, up, and a frame with nothing held
    EXPECT_TRUE(unit->jump);
    unit->jump = false;  // the unit jumped
    Input::FeedKey(KeyCode::Space, true);
    StepFrames(1);
    EXPECT_TRUE(unit->jump);
    unit->jump = false;
    StepFrames(5);  // still held: no new press
    EXPECT_FALSE(unit->jump);
}

}  // namespace
