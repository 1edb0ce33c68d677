// The level-up window: it saves and pauses on a rise, answers its close button only after a
// second of real time, and leaves the jingle and the advertisement to a quest-won window that is
// already up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/save/SaveFixture.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTimeController.h"
#include "game/scenes/UiKit.h"
#include "game/skills/LevelUpMenu.h"
#include "game/sound/SoundController.h"

namespace {

using namespace Mossgrove;
using Skills::LevelUpMenu;

class LevelUpMenuTest : public savetest::SaveTest {
protected:
    LevelUpMenuTest() {
        Boot();
        engine_.GetSubsystem<engine::AudioSystem>().soundPlayed.Add(
            [this](const std::string& n, float, float) { played.push_back(n); });
        Sound::SoundController::Create("Sound", 4, engine::ClipLibrary::Synthesized());
        time = engine::GameObject::Create("Game Time")->AddComponent<Game::GameTimeController>();
        state = engine::GameObject::Create("GameState")->AddComponent<Game::GameState>();
        Game::GameState::interstitialMobileAd = [this](Game::GameState&) { ++ads; };
        winWindow = engine::GameObject::Create("Quest Won");
        winWindow->SetActive(false);
        menu = LevelUpMenu::Create(Scenes::UiKit::Canvas("Level Up", 59)->transform(), time);
        menu->winmenu.Reset(winWindow);
        Data::SaveData::Saved.AddOwned(this, [this](bool ok) { saves += ok ? 1 : 0; });
        Step(1.f / 60.f);
    }
    // Saved and interstitialMobileAd are static and their handlers hold this fixture, so both are
    // cleared before it goes. A test may also end with the window open and the game paused, so the
    // time scale is put back.
    ~LevelUpMenuTest() override {
        Data::SaveData::Saved.RemoveAll(this);
        Game::GameState::interstitialMobileAd = nullptr;
        engine::Time::timeScale = 1.f;
    }
    // Counts 60 frames to a second and adds 0.5 to round to the nearest whole frame: 0.9 s gives
    // 54 frames and 1.1 s gives 66.
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60.f + 0.5f)); }
    Skills::SkillData::CharacterSkills& player() { return *data().skillData->GetPlayerStats(); }
    // Gains exactly what is missing, so the player rises one level with 0 experience left; at
    // level 1 with 80 that is a gain of 20.
    void LevelUp() { player().AddXp(player().NeedXpForLevelUp() - player().CurrentXp()); }
    int Count(const std::string& sound) const {
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }

    Game::GameTimeController* time = nullptr;
    Game::GameState* state = nullptr;
    engine::GameObject* winWindow = nullptr;
    LevelUpMenu* menu = nullptr;
    std::vector<std::string> played;
    int saves = 0;
    int ads = 0;
};

TEST_F(LevelUpMenuTest, ARiseSavesAndPausesAndTheWindowClosesOnlyAfterASecondOfRealTime) {
    const int level = player().Level();
    LevelUp();
    ASSERT_EQ(player().Level(), level + 1);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_EQ(menu->levelUpMessage->text, player().Name() + " " +
                                              engine::Localization::GetTextByKey("getLvl") + " " +
                                              std::to_string(level + 1));
    // The need shown is that of the level just reached, not of the one left behind.
    EXPECT_EQ(menu->nextLevelTextValue->text, std::to_string(player().NeedXpForLevelUp()));
    EXPECT_EQ(Count(LevelUpMenu::WIN_SND), 1);
    EXPECT_EQ(Count(LevelUpMenu::LEVEL_UP_SND), 1);

    // The game is paused: only real time counts towards the second.
    Seconds(0.9f);
    menu->close->onClick.Invoke();
    EXPECT_TRUE(menu->IsOpen()) << "a click in the first second does nothing";
    // 0.9 + 0.2 makes 1.1 s since the opening, so the same click now counts.
    Seconds(0.2f);
    menu->close->onClick.Invoke();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    // The advertisement is offered 3 s after the opening, once, even with the window closed.
    EXPECT_EQ(ads, 0);
    // 1.1 s had passed when the window closed; 2 s more makes 3.1, just past the moment of the
    // offer. The further 5 s show that it does not repeat.
    Seconds(2.f);
    EXPECT_EQ(ads, 1);
    Seconds(5.f);
    EXPECT_EQ(ads, 1);
}

TEST_F(LevelUpMenuTest, StarsFlyInOneAfterAnotherAndTheCloseButtonGrowsInLast) {
    LevelUp();
    engine::Image* stars[3] = {menu->star1.get(), menu->star2.get(), menu->star3.get()};
    // Each star starts invisible at three times its size and shrinks to 1 as it fades in, while
    // the close button grows from 0.
    for (engine::Image* s : stars) {
        EXPECT_FLOAT_EQ(s->color.a, 0.f);
        EXPECT_FLOAT_EQ(s->transform()->localScale().x, 3.f);
    }
    EXPECT_FLOAT_EQ(menu->closeRectTr->transform()->localScale().x, 0.f);
    // The window stays open and the game paused throughout, so the animation has to run on real
    // time; on game time it would never move.
    Seconds(2.05f);  // star 1 landed, star 2 just starting
    EXPECT_NEAR(stars[0]->color.a, 1.f, 1e-4f);
    EXPECT_NEAR(stars[0]->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_LT(stars[1]->color.a, 0.1f);
    EXPECT_FLOAT_EQ(stars[2]->color.a, 0.f);
    EXPECT_FLOAT_EQ(menu->closeRectTr->transform()->localScale().x, 0.f);
    // At 4.15 s in all, the three stars and the button have reached their final values.
    Seconds(2.1f);
    for (engine::Image* s : stars) EXPECT_FLOAT_EQ(s->color.a, 1.f);
    EXPECT_FLOAT_EQ(menu->closeRectTr->transform()->localScale().x, 1.f);
}

TEST_F(LevelUpMenuTest, OverTheQuestWonWindowNoSecondJingleNorAdAndClosingResumesUnderIt) {
    // The quest-won window has to be up before the rise. The menu still opens and saves, but
    // leaves out WIN_SND and the advertisement.
    winWindow->SetActive(true);
    LevelUp();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Count(LevelUpMenu::WIN_SND), 0);
    Seconds(1.1f);
    menu->close->onClick.Invoke();
    // Closing sets time running again even though the quest-won window is still showing.
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_TRUE(winWindow->activeSelf());
    // 1.1 + 4 makes 5.1 s since the opening, well past the 3 s at which an offer would have come.
    Seconds(4.f);
    EXPECT_EQ(ads, 0);
}

TEST_F(LevelUpMenuTest, ASecondRiseWhileOpenSavesAgainAndRestartsTheSecond) {
    LevelUp();
    Seconds(0.8f);
    LevelUp();
    EXPECT_EQ(saves, 2);
    // 1.3 s have passed since the first rise but only 0.5 since the second, so the click is
    // ignored. Another 0.6 makes 1.1 s from the second rise, and the window closes.
    Seconds(0.5f);
    menu->close->onClick.Invoke();
    EXPECT_TRUE(menu->IsOpen());
    Seconds(0.6f);
    menu->close->onClick.Invoke();
    EXPECT_FALSE(menu->IsOpen());
}

}  // namespace
