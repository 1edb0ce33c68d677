// The family screen as the player uses it: opened from the HUD, a row per character, babies made
// at the level thresholds, names refused, food fed, skill points spent and skins bought.
#include <set>

#include "FamilyFixture.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/ad/InterstitialsSetting.h"
#include "game/customization/CustomizationData.h"
#include "game/family/ConsortFamily.h"
#include "game/family/FamilyChangeSkinMenu.h"
#include "game/family/FamilySkin.h"
#include "game/family/SkillUpgrade.h"
#include "game/flow/GameState.h"
#include "game/flow/PauseState.h"
#include "game/player/Player.h"
#include "game/skills/LevelUpMenu.h"
#include "game/upgrades/UpgradeController.h"

using namespace Mossgrove;
using engine::Localization;
using Family::FamilyElement;
using Family::FamilyInfoController;

namespace {

// Starts the game scene with two records, the player Rex and a mate Willow, and counts the game's
// baby events. Babies are added by the tests that need them.
class FamilyScreenTest : public FamilyFixture {
protected:
    void SetUp() override {
        FamilyFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with a scene that was not set up.
        if (HasFatalFailure()) return;
        Me()->SetName("Rex");
        mate = Add(SkillData::CharType::Consort, "Willow");
        // Both handlers capture this fixture and count events, so the tests can tell an event
        // raised from a record changed.
        game->BabyMake.Add([this] { ++babyMade; });
        game->BabyGrowsOlder.Add([this] { ++growsOlder; });
    }
    // Counts the records and not the rows, so it does not depend on the screen having been filled
    // again.
    int Babies() const { return static_cast<int>(Skills().GetCharsOfType(SkillData::CharType::Baby).size()); }

    Record mate;
    int babyMade = 0;
    int growsOlder = 0;
};

TEST_F(FamilyScreenTest, OpensPausedWithARowPerCharacterInListOrderAndClosesRunning) {
    // Added before the screen opens, so that the rows built then include it.
    Add(SkillData::CharType::Baby, "Pip", 2, SkillData::Gender::Male);
    OpenScreen();
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->character, Me());
    EXPECT_EQ(rows[1]->character, mate);
    EXPECT_EQ(rows[2]->nameInput->text(), "Pip");
    EXPECT_TRUE(rows[2]->maleSymbol->activeSelf());
    EXPECT_FALSE(rows[2]->femaleSymbol->activeSelf());
    EXPECT_EQ(rows[2]->currentLevelText->text, "2");
    // Level 2 asks for 150 experience; the feeding test builds on the same number.
    EXPECT_EQ(rows[2]->xpToGetNextLvlText->text, "0/150");
    // Only the mate's row makes babies; only the family's rows change skins.
    EXPECT_FALSE(rows[0]->makeBabyBtn->gameObject()->activeSelf());
    EXPECT_TRUE(rows[1]->makeBabyBtn->gameObject()->activeSelf());
    EXPECT_FALSE(rows[2]->makeBabyBtn->gameObject()->activeSelf());
    EXPECT_FALSE(rows[0]->changeSkinBtn->gameObject()->activeSelf());
    EXPECT_TRUE(rows[2]->changeSkinBtn->gameObject()->activeSelf());
    Click(Screen()->closeButton.get());
    Step();
    EXPECT_FALSE(Screen()->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    // Esc closes the skin menu, then the screen, and never opens the pause window over them.
    OpenScreen();
    Press(RowOf(mate)->changeSkinBtn);
    ASSERT_TRUE(Screen()->familyChangeSkinObj->activeSelf());
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(Screen()->familyChangeSkinObj->activeSelf());
    EXPECT_TRUE(Screen()->IsOpen());
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(Screen()->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    auto* pause = engine::FindObjectOfType<Game::PauseState>();
    ASSERT_NE(pause, nullptr);
    // Looks at the pause window itself, as a running clock alone would not show that it had stayed
    // shut.
    EXPECT_FALSE(pause->gamePauseScreen->activeInHierarchy());
}

// Tries the rule by itself first, then through the mate's button, where the message and the new
// record count as well.
TEST_F(FamilyScreenTest, BabiesComeAtTheLevelThresholdsAndTheFifthIsAlwaysRefused) {
    struct Case {
        int babies, level;
        const char* refusal;  // null: a baby is made
    };
    // Each threshold is tried one level below and right at it: 3, 6, 10 and 20 for the first to
    // fourth baby. With four babies, level 99 is refused just like 20.
    const Case cases[] = {{0, 2, "familyMustBeAtLvl3"},         {0, 3, nullptr},
                          {1, 5, "familyMustBeAtLvl6"},         {1, 6, nullptr},
                          {2, 9, "familyMustBeAtLvl10"},        {2, 10, nullptr},
                          {3, 19, "familyMustBeAtLvl20"},       {3, 20, nullptr},
                          {4, 20, "familyCantHaveChildrenNow"}, {4, 99, "familyCantHaveChildrenNow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.babies << " babies at level " << c.level);
        const auto r = FamilyInfoController::BabyRefusal(c.babies, c.level);
        EXPECT_EQ(r.has_value(), c.refusal != nullptr);
        // The result is read only if there is a refusal and one was expected; a mismatch has
        // already been reported by the line above.
        if (r && c.refusal) {
            EXPECT_EQ(*r, c.refusal);
        }
    }

    // Through the mate's button: refused at level 2 with the player's name, made at 3.
    Me()->level = 2;
    OpenScreen();
    Press(RowOf(mate)->makeBabyBtn);
    EXPECT_EQ(Babies(), 0);
    // A refusal over the level starts with the player's name; the one for four babies below has no
    // name.
    EXPECT_EQ(ScreenMessage(), "Rex " + Localization::GetTextByKey("familyMustBeAtLvl3"));
    Me()->level = 3;
    // The level was set on the record behind the screen's back, so the rows are filled again. Rows
    // are replaced by this, which is why RowOf is asked anew instead of keeping a pointer.
    Screen()->FillContainerWithData();
    StepFrames(2);
    Press(RowOf(mate)->makeBabyBtn);
    EXPECT_EQ(Babies(), 1);
    EXPECT_EQ(babyMade, 1);
    EXPECT_EQ(Rows().size(), 3u);
    const Record baby = Skills().GetCharsOfType(SkillData::CharType::Baby)[0];
    EXPECT_EQ(baby->Level(), 1);
    EXPECT_EQ(baby->avatarNum, 0);

    // Four babies: the button stays and always answers with the same text alone.
    for (int i = 0; i < 3; ++i) Add(SkillData::CharType::Baby, "Cub" + std::to_string(i), 1);
    // Level 40 is over the highest threshold, so the number of babies is the one reason left to
    // refuse.
    Me()->level = 40;
    Screen()->FillContainerWithData();
    StepFrames(2);
    ASSERT_TRUE(RowOf(mate)->makeBabyBtn->gameObject()->activeSelf());
    Press(RowOf(mate)->makeBabyBtn);
    EXPECT_EQ(Babies(), 4);
    EXPECT_EQ(ScreenMessage(), Localization::GetTextByKey("familyCantHaveChildrenNow"));
}

TEST_F(FamilyScreenTest, NewNamesAreNeverTakenEvenWhenOnlyOneIsLeft) {
    // The player and the mate bear nineteen of the twenty female names: the baby gets the last.
    Family::FamilyController* f = Controller();
    // The player takes the first name and the loop adds babies with names 2 to 19, which leaves
    // the twentieth free.
    Me()->SetName(Localization::GetTextByKey("female1"));
    for (int i = 2; i <= 19; ++i)
        Add(SkillData::CharType::Baby, Localization::GetTextByKey("female" + std::to_string(i)));
    const std::string last = Localization::GetTextByKey("female20");
    // FindName hands out a name without adding a record, so the last one stays free. Five draws
    // make it unlikely that a name which ignores the taken ones passes by luck.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->FindName(SkillData::Gender::Female), last);
    // None left: a number tells the new one apart rather than the draw going on for ever.
    Add(SkillData::CharType::Baby, last);
    const std::string extra = f->FindName(SkillData::Gender::Female);
    std::set<std::string> names;
    for (const auto& c : *Skills().characters) names.insert(c->Name());
    // The name may take whatever form it likes, as long as no record bears it and it is not empty.
    EXPECT_FALSE(names.contains(extra));
    EXPECT_FALSE(extra.empty());
}

TEST_F(FamilyScreenTest, RenamingRefusesShortAndTakenNamesAndKeepsTheOldOne) {
    OpenScreen();
    struct Case {
        std::string typed;
        std::string message;  // empty: accepted
    };
    // The accepted name stands last because it changes the mate's record; the refusals before it
    // run against the same old name.
    const Case cases[] = {{"W", Localization::GetTextByKey("charNameTooShort")},
                          {"", Localization::GetTextByKey("charNameTooShort")},
                          {"Rex", Localization::GetTextByKey("charIdenticalName")},
                          {"Juniper", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Found by its record and not by its name, so the lookup still works after a rename.
        FamilyElement* row = RowOf(mate);
        const std::string before = mate->Name();
        // Stands in for typing: the text is put into the field silently, then the end of editing
        // is raised by hand with the same text.
        row->nameInput->SetTextWithoutNotify(c.typed);
        row->nameInput->onEndEdit.Invoke(c.typed);
        if (c.message.empty()) {
            EXPECT_EQ(mate->Name(), c.typed);
        } else {
            EXPECT_EQ(mate->Name(), before);
            // A refusal must also put the old name back into the field, or the screen would show a
            // name that the record does not have.
            EXPECT_EQ(row->nameInput->text(), before);
            EXPECT_EQ(ScreenMessage(), c.message);
        }
    }
}

TEST_F(FamilyScreenTest, FeedingSpendsFoodGivesExperienceAndTheLastFoodDisablesEveryFeedButton) {
    const Record baby = Add(SkillData::CharType::Baby, "Pip", 2);
    baby->currentXp = 140;  // 10 short of level 3
    // Enough for exactly the four feeds below: the player once, the baby twice and the mate once.
    Money().SetFood(4);
    player->SetHealth(5.f);
    OpenScreen();

    Press(RowOf(Me())->feedBtn);
    EXPECT_EQ(Money().Food(), 3);
    // A meal gives the player 2 experience and 10 health, from 5 to 15; the baby and the mate get
    // 10 experience each.
    EXPECT_EQ(Me()->CurrentXp(), 2);
    EXPECT_FLOAT_EQ(player->Health(), 15.f);
    // A result of 0 from rfind with position 0 means that the message starts with this text.
    EXPECT_EQ(ScreenMessage().rfind("Rex: ", 0), 0u);

    Press(RowOf(baby)->feedBtn);  // level 2 -> 3
    // 140 + 10 reaches the 150 that level 2 needs. Nothing is left over, so the next meal brings
    // the baby to 10.
    EXPECT_EQ(baby->Level(), 3);
    EXPECT_EQ(growsOlder, 1);
    Press(RowOf(baby)->feedBtn);  // stays at 3: grows older again
    EXPECT_EQ(baby->CurrentXp(), 10);
    EXPECT_EQ(growsOlder, 2);
    EXPECT_EQ(Money().Food(), 1);

    Press(RowOf(mate)->feedBtn);
    EXPECT_EQ(Money().Food(), 0);
    EXPECT_EQ(mate->CurrentXp(), 10);
    // Still 2: the baby's meals raised the event, the mate's did not.
    EXPECT_EQ(growsOlder, 2);
    for (FamilyElement* row : Rows()) EXPECT_FALSE(row->feedBtn->interactable) << row->character->Name();
    Press(RowOf(Me())->feedBtn);
    // A click on the disabled button must not take the food below zero.
    EXPECT_EQ(Money().Food(), 0);
}

TEST_F(FamilyScreenTest, ALevelUpFromFeedingThePlayerLeavesTheGameStoppedUnderTheScreen) {
    // The rise's interstitial would come over both windows 3 s on; this test is about the windows.
    Ad::InterstitialsSetting::SetEnabled(false);
    // One point short, so the 2 experience of a single meal are enough for the level.
    Me()->currentXp = Me()->NeedXpForLevelUp() - 1;
    Money().SetFood(1);
    OpenScreen();
    Press(RowOf(Me())->feedBtn);
    auto* levelUp = engine::FindObjectOfType<Skills::LevelUpMenu>();
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(levelUp->IsOpen());
    StepFrames(300);  // its close button grows in after three seconds
    Click(levelUp->close.get());
    StepFrames(2);
    EXPECT_FALSE(levelUp->IsOpen());
    EXPECT_TRUE(Screen()->IsOpen());
    // The level-up window closes over a screen that is still open. If its closing set the clock
    // going, the game would run on behind the family screen.
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    Click(Screen()->closeButton.get());
    Step();
    // Time runs again once the last of the two windows is closed.
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(FamilyScreenTest, SpendingAPointRaisesUpgradedAndRecomputesTheMembersStats) {
    // Set on the record, which outlives the scene, so the points are still there after the
    // restart.
    mate->skillPointsAvailable = 2;
    Restart(5);  // the mate in the world
    ASSERT_NE(game, nullptr);
    // Finds the object in the world that shares the mate's record. The function is called on the
    // spot, and null means that the mate was not spawned.
    auto* member = [&]() -> Family::SkillUpgrade* {
        for (auto* u : engine::FindObjectsOfType<Family::SkillUpgrade>())
            if (u->skills == mate) return u;
        return nullptr;
    }();
    ASSERT_NE(member, nullptr);
    auto* fighter = member->GetComponent<Family::ConsortFamily>();
    ASSERT_NE(fighter, nullptr);
    // The values with no points spent, to compare with those below: one life point adds 5 health,
    // one attack point adds 0.5 damage.
    EXPECT_FLOAT_EQ(fighter->maxHealth, 30.f);
    EXPECT_FLOAT_EQ(fighter->damage, 0.5f);
    int upgraded = 0;
    // Upgraded belongs to the class and the handler counts into a local, so the token is kept to
    // remove it before the test ends.
    const auto token = Menu::Upgrades::UpgradeController::Upgraded.Add([&] { ++upgraded; });

    OpenScreen();
    EXPECT_TRUE(RowOf(mate)->addLifeSkillBtn->interactable);
    // The player has no points to spend, so the buttons go by the row's own record and not by the
    // family.
    EXPECT_FALSE(RowOf(Me())->addLifeSkillBtn->interactable);
    Press(RowOf(mate)->addLifeSkillBtn);
    Press(RowOf(mate)->addAttackSkillBtn);
    Menu::Upgrades::UpgradeController::Upgraded.Remove(token);
    EXPECT_EQ(upgraded, 2);
    EXPECT_EQ(mate->LifeSkillPoints(), 1);
    EXPECT_EQ(mate->AttackSkillPoints(), 1);
    EXPECT_EQ(mate->SkillPointsAvailable(), 0);
    EXPECT_FLOAT_EQ(fighter->maxHealth, 35.f);
    // Health rises along with its maximum, so the member is not left wounded by an upgrade.
    EXPECT_FLOAT_EQ(fighter->health, 35.f);
    EXPECT_FLOAT_EQ(fighter->damage, 1.f);
    // Both points are gone, so the third skill is closed too, although no point went into it.
    EXPECT_FALSE(RowOf(mate)->addEnergySkillBtn->interactable);
    EXPECT_EQ(RowOf(mate)->availableSkillPtsText->text, "0");
}

// The mate buys the skin with coins, and the baby then wears it for nothing, because the purchase
// is kept with the skin and not with the member.
TEST_F(FamilyScreenTest, ASkinBoughtForOneMemberIsTheWholeFamilys) {
    const Record baby = Add(SkillData::CharType::Baby, "Pip");
    auto& skins = Registry().customiztionData->skins;
    ASSERT_GE(skins.size(), 2u);
    // One coin short of the price, the closest case that must still be refused.
    Money().SetMoney(skins[1].price - 1);
    OpenScreen();
    Press(RowOf(mate)->changeSkinBtn);
    ASSERT_TRUE(Screen()->familyChangeSkinObj->activeSelf());
    // Collects the cards anew at each call, as the menu may have rebuilt them, and passes over
    // those already waiting to be destroyed.
    auto cards = [&] {
        std::vector<Family::FamilySkin*> out;
        for (const auto& go : Screen()->changeSkinMenu->familyElements)
            if (go && !go->destroyRequested()) out.push_back(go->GetComponent<Family::FamilySkin>());
        return out;
    };
    ASSERT_EQ(cards().size(), skins.size());
    // The mate's avatarNum is 0, and the tick marks the card with that index.
    EXPECT_TRUE(cards()[0]->tick->gameObject()->activeSelf());
    // Too few coins: the buy button does nothing.
    EXPECT_FALSE(cards()[1]->buySkinBtn->interactable);
    Press(cards()[1]->buySkinBtn);
    EXPECT_FALSE(skins[1].babyBought);
    EXPECT_EQ(mate->avatarNum, 0);

    Money().SetMoney(skins[1].price + 5);
    // The coins were changed behind the menu's back, so it is opened for the mate again to bring
    // the buy buttons up to date.
    Screen()->ChangeSkinFor(mate);
    StepFrames(2);
    Press(cards()[1]->buySkinBtn);
    EXPECT_TRUE(skins[1].babyBought);
    // Price + 5 less the price leaves 5, so the skin was paid for once.
    EXPECT_EQ(Money().Money(), 5);
    EXPECT_EQ(mate->avatarNum, 1);
    EXPECT_TRUE(cards()[1]->tick->gameObject()->activeSelf());

    // The baby's menu: no price, chosen with a click.
    Click(Screen()->closeChangeSkinMenu.get());
    StepFrames(2);
    Press(RowOf(baby)->changeSkinBtn);
    EXPECT_FALSE(cards()[1]->buySkinBtn->gameObject()->activeSelf());
    EXPECT_FALSE(cards()[1]->priceText->gameObject()->activeSelf());
    // A skin already bought is put on through the card's other button, and the 5 coins checked
    // below stay untouched.
    Press(cards()[1]->currentSkinBtn);
    EXPECT_EQ(baby->avatarNum, 1);
    EXPECT_EQ(Money().Money(), 5);
}

}  // namespace
