/*
 * Drives the HUD's red damage vignette through player health changes and reads the result from the
 * alpha of its image. The fixture builds the whole scene, so each SetHealth call travels the same
 * route as in play: the player reports the change, the flash compares it with the health before,
 * and frames stepped by the test fade the glow. Time scale, data path and stored preferences are
 * global state, so what a test changes there is put back for the next one. The last test needs no
 * scene and samples the generated texture directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HudFixture.h"
#include "TempDir.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/hud/DamageFlash.h"
#include "game/settings/AccessibilitySettings.h"

using namespace hudtest;
using Mossgrove::Game::DamageFlash;

namespace {

class DamageFlashTest : public FlowTest {
protected:
    DamageFlashTest() { MakeScene(); }
    // The destructor also runs after a failed ASSERT, so a test that paused time cannot leave
    // later tests frozen.
    ~DamageFlashTest() override { engine::Time::timeScale = 1.f; }
    float ImageAlpha() const { return hud.damageFlash->vignette->color.a; }
};

TEST_F(DamageFlashTest, ALossGlowsRedAtTheEdgesAndFadesOnRealTimeEvenWhilePaused) {
    DamageFlash* flash = hud.damageFlash;
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(ImageAlpha(), 0.f);
    EXPECT_FALSE(flash->vignette->raycastTarget) << "never swallows a click";
    const engine::Color c = flash->vignette->color;
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.g, 0.2f);

    // No frame is stepped before the check: the glow must appear from the health event itself, not
    // from a later update.
    player->SetHealth(player->Health() - 10.f);
    EXPECT_FLOAT_EQ(ImageAlpha(), flash->peakAlpha);
    // A death opens a pausing window: the glow still clears on real time.
    engine::Time::timeScale = 0.f;
    flash->fadeSeconds = 1.f;
    // Two frames of 0.25 s are half of the 1 s fade, hence half the peak. The next 0.75 s bring
    // the total to 1.25 s, past the end.
    Seconds(0.5f);
    EXPECT_NEAR(ImageAlpha(), flash->peakAlpha * 0.5f, 1e-3f);
    Seconds(0.75f);
    EXPECT_EQ(ImageAlpha(), 0.f);

    // A second hit during a flash starts it again at full strength.
    engine::Time::timeScale = 1.f;
    player->SetHealth(player->Health() - 1.f);
    Seconds(0.5f);
    player->SetHealth(player->Health() - 1.f);
    EXPECT_FLOAT_EQ(ImageAlpha(), flash->peakAlpha);
}

TEST_F(DamageFlashTest, ReducedFlashesSwellInGentlyAndStayFaint) {
    enginetest::TempDir settings{"damage-flash"};
    // The data path changes before Reload and Save, so the reduced setting goes to the temporary
    // folder. Only EXPECT checks follow, so a failed one still reaches the reset at the end of the
    // test.
    engine::Application::SetDataPath(settings.path.string());
    engine::PlayerPrefs::Reload();
    Mossgrove::Settings::AccessibilitySettings a;
    a.reduceFlashes = true;
    a.Save();
    DamageFlash* flash = hud.damageFlash;
    flash->fadeSeconds = 1.f;
    player->SetHealth(player->Health() - 10.f);
    // No sudden onset: nothing at the moment of the bite, the faint peak a quarter in.
    EXPECT_EQ(ImageAlpha(), 0.f);
    // The peak can fall between two frames, so the loop keeps the highest alpha seen and the
    // comparison allows 0.02.
    float brightest = 0.f;
    for (int i = 0; i < 70; ++i) {
        Step();
        brightest = std::max(brightest, ImageAlpha());
    }
    EXPECT_NEAR(brightest, flash->peakAlpha * a.flashStrength(), 0.02f);
    EXPECT_LT(a.flashStrength(), 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(ImageAlpha(), 0.f);
    engine::Application::SetDataPath("");
    engine::PlayerPrefs::Reload();
}

TEST_F(DamageFlashTest, HealingAndANewLifeDoNotFlash) {
    player->SetHealth(player->Health() - 30.f);
    Seconds(2.f);
    // Stops here if the first glow is still fading, since the zero checks below would then say
    // nothing about healing.
    ASSERT_EQ(ImageAlpha(), 0.f);
    player->SetHealth(player->Health() + 10.f);
    EXPECT_EQ(ImageAlpha(), 0.f);
    player->SetHealth(player->MaxHealth());
    EXPECT_EQ(ImageAlpha(), 0.f);
    player->SetHealth(player->Health());  // a change event without a change
    EXPECT_EQ(ImageAlpha(), 0.f);
}

TEST(DamageFlashLook, TheVignetteIsClearInTheMiddleAndOpaqueTowardsTheEdges) {
    auto t = DamageFlash::VignetteTexture();
    ASSERT_TRUE(t);
    const int w = t->width(), h = t->height();
    EXPECT_LT(t->GetPixel(w / 2, h / 2).a, 0.01f);
    EXPECT_GT(t->GetPixel(0, h / 2).a, 0.3f);  // the middle of the left edge
    EXPECT_GT(t->GetPixel(w / 2, 0).a, 0.3f);  // the middle of the bottom edge
    EXPECT_GT(t->GetPixel(0, 0).a, 0.95f);     // a corner
    // A quarter of the width is nearer the middle than an eighth, so its alpha must be the lower
    // one.
    EXPECT_LT(t->GetPixel(w / 4, h / 2).a, t->GetPixel(w / 8, h / 2).a) << "grows towards the edge";
}

}  // namespace
