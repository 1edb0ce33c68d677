// The turning day: the hour runs with game time, the looks follow it, a stored hour holds it, and
// the water is tinted on this scene's copy of its material only.
#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/creatures/DayTimeController.h"

using namespace engine;
using Mossgrove::Game::DayLook;
using Mossgrove::Game::DayTimeController;

namespace {

// Every colour gets the same grey, so a blend of two looks is again a plain grey and a test can
// judge the whole blend from one channel.
DayLook Plain(float grey, float intensity) {
    DayLook l;
    const Color c(grey, grey, grey, 1.f);
    l.skyTint = l.skyHorizon = l.skyGround = l.ambientSky = l.ambientEquator = l.ambientGround = l.fog = c;
    l.light = c;
    l.waterDeep = l.waterHorizon = c;
    l.lightIntensity = intensity;
    return l;
}

// Holds a controller on a switched-off object, with a light, one lake and three looks whose greys
// (0.9, 0.6, 0.1) lie far enough apart to tell which one is showing.
class DayTimeControllerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // A stored hour would pin the clock, so the key is cleared before and after each test.
        PlayerPrefs::DeleteKey(DayTimeController::TIME_OF_DAY_KEY);
        RenderSettings::Reset();
        GameObject* sun = GameObject::Create("Sun");
        light = sun->AddComponent<Light>();
        water = std::make_shared<Material>("Water");
        // Mid grey differs from every look's water colour, so both a tint and an untouched
        // original can be recognised.
        water->SetColor(Color(0.5f, 0.5f, 0.5f, 1.f));
        GameObject* lake = GameObject::Create("Lake");
        lakeRenderer = lake->AddComponent<MeshRenderer>(water);
        GameObject* go = GameObject::Create("Day Time");
        // Kept inactive so that a test can still change the hour or the stored value before the
        // controller first runs.
        go->SetActive(false);
        day = go->AddComponent<DayTimeController>();
        day->light = light;
        day->waters.emplace_back(lakeRenderer);
        day->day = Plain(0.9f, 1.f);
        day->dusk = Plain(0.6f, 0.7f);
        day->night = Plain(0.1f, 0.4f);
        day->dayLength = 240.f;
        day->hour = 6.f;
    }
    void TearDown() override { PlayerPrefs::DeleteKey(DayTimeController::TIME_OF_DAY_KEY); }
    Light* light = nullptr;
    MeshRenderer* lakeRenderer = nullptr;
    MaterialPtr water;
    DayTimeController* day = nullptr;
};

TEST_F(DayTimeControllerTest, HoursRunWithGameTimeWrapAtMidnightAndStopWhilePaused) {
    day->gameObject()->SetActive(true);
    StepFrames(600);  // 10 s of a 240 s day: one hour
    EXPECT_NEAR(day->hour, 7.f, 0.05f);
    // Sixty frames are one second, or 0.1 hour at this day length, which brings 23.9 to the wrap.
    day->hour = 23.9f;
    StepFrames(60);
    EXPECT_LT(day->hour, 1.f);
    const float before = day->hour;
    Time::timeScale = 0.f;
    StepFrames(120);
    Time::timeScale = 1.f;
    EXPECT_FLOAT_EQ(day->hour, before);
}

TEST_F(DayTimeControllerTest, NoonIsDayMidnightIsNightAndTheMoonStillLights) {
    struct Case {
        float hour;
        float grey;
        float intensity;
    };
    day->gameObject()->SetActive(true);
    for (Case c : {Case{12.f, 0.9f, 1.f}, Case{0.f, 0.1f, 0.4f}}) {
        day->hour = c.hour;
        // Calling Apply directly writes the looks for exactly this hour; stepping a frame would
        // move the clock first.
        day->Apply();
        EXPECT_NEAR(RenderSettings::fogColor.r, c.grey, 0.02f) << c.hour;
        EXPECT_NEAR(RenderSettings::ambientSkyColor.g, c.grey, 0.02f) << c.hour;
        EXPECT_NEAR(light->intensity, c.intensity, 0.02f) << c.hour;
        // Sun or moon, the light comes from above the horizon.
        EXPECT_LT((light->transform()->rotation() * Vector3(0.f, 0.f, 1.f)).y, -0.05f) << c.hour;
    }
    // Dusk is a weight that peaks around sunset and is almost gone at noon, which keeps the 0.6
    // grey out of the noon look.
    EXPECT_GT(DayTimeController::Dusk(18.f), 0.8f);
    EXPECT_LT(DayTimeController::Dusk(12.f), 0.01f);
    EXPECT_GT(DayTimeController::Daylight(9.f), DayTimeController::Daylight(6.f));
}

TEST_F(DayTimeControllerTest, AStoredHourHoldsTheDayAndABadOneLetsItTurn) {
    PlayerPrefs::SetInt(DayTimeController::TIME_OF_DAY_KEY, 22);
    day->gameObject()->SetActive(true);
    StepFrames(600);
    // Starting from 6, the clock must jump to 22 and stay there; 600 free frames would have added
    // an hour.
    EXPECT_FLOAT_EQ(day->hour, 22.f);
    // 99 is no hour of the day, so StoredHour answers CYCLE. The controller notices without being
    // switched off and on, and runs on from the held 22 to 23.
    PlayerPrefs::SetInt(DayTimeController::TIME_OF_DAY_KEY, 99);
    EXPECT_EQ(DayTimeController::StoredHour(), DayTimeController::CYCLE);
    StepFrames(600);
    EXPECT_NEAR(day->hour, 23.f, 0.05f);
}

TEST_F(DayTimeControllerTest, WaterIsTintedOnTheScenesOwnCopy) {
    day->hour = 0.f;
    day->gameObject()->SetActive(true);
    StepFrames(1);
    // The two pointers must differ first, otherwise the colour checks below would be reading one
    // and the same material.
    ASSERT_NE(lakeRenderer->sharedMaterial(), water);
    EXPECT_NEAR(lakeRenderer->sharedMaterial()->GetColor("_Color").r, 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(water->GetColor("_Color").r, 0.5f);
}

}  // namespace
