/*
 * Raises the player's level through experience and checks the banner and sound that answer it. The
 * record's level change reaches the notice, which fills in the texts, restarts its pop-in and
 * fade, and plays one sound; the fixture records the names of played sounds from the audio system.
 * The notice reacts only to a level above the last one it saw, and it runs on real time, so a
 * pause does not hold the banner up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hud/LevelUpNotice.h"
#include "game/sound/SoundController.h"

using namespace hudtest;
using Mossgrove::Game::LevelUpNotice;

namespace {

class LevelUpNoticeTest : public FlowTest {
protected:
    LevelUpNoticeTest() {
        // Listening starts before the scene is built, so a sound wrongly played during the first
        // frame would also land in the list and fail the empty check.
        engine_.GetSubsystem<engine::AudioSystem>().soundPlayed.Add(
            [this](const std::string& n, float, float) { played.push_back(n); });
        Mossgrove::Sound::SoundController::Create("Sound", 4, engine::ClipLibrary::Synthesized());
        MakeScene();
        notice = hud.levelUp;
    }
    ~LevelUpNoticeTest() override { engine::Time::timeScale = 1.f; }
    bool BannerUp() const { return notice->banner->activeSelf(); }

    LevelUpNotice* notice = nullptr;
    std::vector<std::string> played;
};

TEST_F(LevelUpNoticeTest, ALevelRisePopsTheBannerWithTheNewLevelAndPlaysTheSoundOnce) {
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(BannerUp());
    // One point short of the need: at level 1 that is 99 of 100, so the single point added later
    // is what causes the rise.
    record->AddXp(record->NeedXpForLevelUp() - 1);
    EXPECT_FALSE(BannerUp()) << "experience alone is no level";
    EXPECT_TRUE(played.empty());

    record->AddXp(1);
    ASSERT_EQ(record->Level(), 2);
    EXPECT_TRUE(BannerUp());
    EXPECT_EQ(notice->title->text, "Level up!");
    EXPECT_EQ(notice->detail->text, "Level 2");
    EXPECT_EQ(played, std::vector<std::string>{LevelUpNotice::LEVEL_UP_SND});
    // It pops in from small and is full size, fully opaque, a moment later.
    EXPECT_LT(notice->banner->transform()->localScale().x, 0.9f);
    Seconds(0.5f);
    EXPECT_NEAR(notice->banner->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(notice->fader->alpha, 1.f);

    // Gone after its time on real time, even with a pausing window open; fading before that.
    engine::Time::timeScale = 0.f;
    // Half a second has already passed, so this stops in the middle of the fade. If showSeconds
    // were 4 and fadeSeconds 1, the banner would be 3.5 s old here and 4.5 s old after the next
    // wait, half a fade past its end.
    Seconds(notice->showSeconds - notice->fadeSeconds / 2.f - 0.5f);
    EXPECT_TRUE(BannerUp());
    EXPECT_LT(notice->fader->alpha, 0.9f);
    EXPECT_GT(notice->fader->alpha, 0.f);
    Seconds(notice->fadeSeconds);
    EXPECT_FALSE(BannerUp());
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(LevelUpNoticeTest, TwoRisesInARowShowTheLatestAndALevelSetFromASaveShowsNothing) {
    record->AddXp(record->NeedXpForLevelUp());
    Seconds(1.f);
    record->AddXp(record->NeedXpForLevelUp());
    // The second rise comes while the first banner may still be up: it must replace the text and
    // restart the fade, not wait its turn.
    EXPECT_EQ(notice->detail->text, "Level 3");
    EXPECT_NEAR(notice->fader->alpha, 1.f, 1e-4f) << "restarted at full strength";
    EXPECT_EQ(played.size(), 2u);
    Seconds(notice->showSeconds + 0.5f);
    ASSERT_FALSE(BannerUp());

    // A lower level (a loaded save, a reset record) is no rise.
    record->level = 1;
    // Writing the level field raises no event, so the test sends one by hand, as a change from 3
    // down to 1.
    record->LevelChanged.Invoke(1);
    EXPECT_FALSE(BannerUp());
    EXPECT_EQ(played.size(), 2u);
    // And the next rise from there counts again.
    record->AddXp(record->NeedXpForLevelUp());
    // Level 2 is below the 3 reached earlier, so this passes only if the drop to 1 became the new
    // level to compare with.
    EXPECT_TRUE(BannerUp());
    EXPECT_EQ(notice->detail->text, "Level 2");
}

}  // namespace
