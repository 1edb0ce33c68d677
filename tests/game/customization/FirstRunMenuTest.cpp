// The first-run menu: it holds the game until the animal has a name and a sex.
#include "LooksFixture.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/skills/SkillData.h"

namespace lookstest {

using Mossgrove::Skills::SkillData;

// Adds the first-run menu to the dressed player and shop menu of the base fixture. The menu is not
// built in the constructor, so a test can set firstLaunch before calling Open.
class FirstRunTest : public LooksTest {
protected:
    // Builds a new menu at each call and points run at it, so a test may open several in turn. The
    // frames let it decide from firstLaunch whether to show itself before the test looks.
    void Open() {
        run = Looks::CustomizationPrefabs::BuildFirstRun(menu, player, time, nullptr).menu;
        StepFrames(3);
    }
    std::string Shown() { return run->textMessage->textUI->text; }
    static std::string T(const char* key) { return engine::Localization::GetTextByKey(key); }
    Looks::CustomizationSexAndName* run = nullptr;
};

TEST_F(FirstRunTest, AFreshGameOpensTheMenuAndHoldsTheGame) {
    Open();
    EXPECT_TRUE(run->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_EQ(run->input->characterLimit, Looks::CustomizationSexAndName::NAME_LIMIT);
}

TEST_F(FirstRunTest, ALaterStartLeavesTheMenuShut) {
    custom().firstLaunch = false;
    Open();
    EXPECT_FALSE(run->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(FirstRunTest, ANameOfTwoCharactersAndASexAreNeeded) {
    struct Case {
        const char* name;
        bool chooseSex;
        std::string refusal;  // empty: accepted
    };
    // The messages are joined without a separator, the name's first, when both answers are
    // missing. The one-letter name is refused while the single animal character passes, since
    // length is counted in 16-bit units: 1 against 2.
    const Case cases[] = {
        {"A", true, T("charNameTooShort")},
        {"", false, T("charNameTooShort") + T("alsoNeedToChooseSex")},
        {"Ab", false, T("chooseMaleFemale")},
        {"\xF0\x9F\xA6\x8A", true, ""},  // one character beyond the basic plane is two units
        {"Ab", true, ""},
    };
    for (const Case& c : cases) {
        // An accepted case clears this flag, and the next menu would then stay shut.
        custom().firstLaunch = true;
        Open();
        run->input->SetText(c.name);
        // The first case presses female, yet the second is still asked for a sex, so a choice made
        // in one menu does not count in the next.
        if (c.chooseSex) Press(run->female.get());
        Press(run->startGame.get());
        if (c.refusal.empty()) {
            EXPECT_FALSE(run->IsOpen()) << c.name;
            EXPECT_FALSE(custom().firstLaunch) << c.name;
            EXPECT_EQ(engine::Time::timeScale, 1.f) << c.name;
            EXPECT_EQ(data->skillData->GetPlayerStats()->Name(), c.name);
        } else {
            EXPECT_TRUE(run->IsOpen()) << c.name;
            EXPECT_EQ(Shown(), c.refusal) << c.name;
            // A refused menu stays open, so it is put away by hand before the next case builds its
            // own.
            run->customizationMenu->SetActive(false);
        }
    }
}

TEST_F(FirstRunTest, TheLastSexPressedIsTheOneChosen) {
    Open();
    // Pressing both buttons shows that the second replaces the first: the stored gender changes,
    // the chosen button is opaque and the other falls to half opacity.
    Press(run->male.get());
    Press(run->female.get());
    EXPECT_EQ(data->skillData->GetPlayerStats()->gender, SkillData::Gender::Female);
    EXPECT_EQ(run->female->GetComponent<engine::Image>()->color.a, 1.f);
    EXPECT_EQ(run->male->GetComponent<engine::Image>()->color.a, 0.5f);
}

TEST_F(FirstRunTest, ANameStopsAtTwentyFiveCharacters) {
    Open();
    run->input->SetText(std::string(30, 'x'));
    // Of 30 characters 25 are kept. The start button is never pressed here, so the name reaches
    // the player's stats as soon as the field changes.
    EXPECT_EQ(data->skillData->GetPlayerStats()->Name(), std::string(25, 'x'));
}

}  // namespace lookstest
