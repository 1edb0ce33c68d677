// The quest loop: a giver's trigger opens a proposal that pauses the game; an accepted quest hides
// the other givers and refuses new proposals; its end brings back only the givers out of the
// player's sight; the quest-won window pays with the economy bonus and doubles once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/RewardVideoButton.h"
#include "game/data/ContentError.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentNode.h"
#include "game/data/save/SaveFixture.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateFinish.h"
#include "game/flow/GameTimeController.h"
#include "game/levels/LevelData.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestGiver.h"
#include "game/quests/QuestLoseGUIController.h"
#include "game/quests/QuestPrefabs.h"
#include "game/scenes/UiKit.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrades/UpgradeInfo.h"

namespace {

using namespace Mossgrove;
using Data::Levels::QuestController;
using Data::Levels::QuestGiver;
using Data::Levels::QuestGUIController;
using engine::GameObject;
using engine::Vector3;

// Supplies a lose message, so a test can tell a loss that shows it from one that ends without a
// window.
class RaceLikeLevel : public savetest::QuestLevel {
public:
    std::string GetLoseMessage() const override { return "Too slow"; }
};

// Wires a quest controller, its windows, the game state and a player by hand, with two levels to
// offer. Tests enter a trigger by calling its handler, press buttons by invoking their click
// events, and end a quest by raising an event of the game state. Reports, arrow calls and
// interstitials are recorded in fields.
class QuestsTest : public savetest::SaveTest {
protected:
    QuestsTest() {
        Boot();
        // Replaces the real interstitial with a counter. The hook is static, so the destructor
        // clears it again.
        Game::GameState::interstitialMobileAd = [this](Game::GameState&) { ++ads; };
        time = GameObject::Create("Game Time")->AddComponent<Game::GameTimeController>();
        state = GameObject::Create("GameState")->AddComponent<Game::GameState>();
        playerGo = GameObject::Create("Player");
        // The givers accept this tag only; a collider on an untagged object is turned away.
        playerGo->tag = "Player";
        playerBody = playerGo->AddComponent<engine::SphereCollider>();

        levels = std::make_shared<Data::Levels::LevelData>();
        // Two levels are the least that can show an offer moving on to another one. The index ends
        // up in the description, which the reports repeat.
        for (int i = 0; i < 2; ++i) {
            auto level = std::make_shared<RaceLikeLevel>();
            level->description = "quest.test." + std::to_string(i);
            level->reward = 100;
            level->xpReward = 1;
            levels->levels.push_back(level);
        }

        engine::Transform* canvas = Scenes::UiKit::Canvas("Quest Canvas", 40)->transform();
        gui = GameObject::Create("Quest GUI")->AddComponent<QuestGUIController>();
        gui->timeController.Reset(time);
        gui->missionText.Reset(Scenes::UiKit::Label(canvas, "Mission", "", 20, {300.f, 30.f}));
        proposal = Scenes::UiKit::Window(canvas, "Proposal", {400.f, 300.f}, "");
        proposal->SetActive(false);
        gui->questProposalWindow.Reset(proposal);
        gui->questText.Reset(Scenes::UiKit::Label(canvas, "Text", "", 20, {300.f, 30.f}));
        accept = Scenes::UiKit::Button(canvas, "Accept", "", {100.f, 40.f});
        cancel = Scenes::UiKit::Button(canvas, "Cancel", "", {100.f, 40.f});
        gui->acceptButton.Reset(accept);
        gui->cancelButton.Reset(cancel);
        gui->giverAvatar.Reset(canvas->gameObject()->AddComponent<engine::RawImage>());
        gui->winMenu.Reset(BuildWinWindow(canvas));
        lose = GameObject::Create("Quest Lost")->AddComponent<Data::Levels::QuestLoseGUIController>();
        lose->gameTime.Reset(time);
        GameObject* lostWindow = Scenes::UiKit::Window(canvas, "Lost", {400.f, 300.f}, "");
        lostWindow->SetActive(false);
        lose->loseGUIwindow.Reset(lostWindow);
        lose->loseText.Reset(Scenes::UiKit::Label(canvas, "Lost Text", "", 20, {300.f, 30.f}));
        lose->continueButton.Reset(Scenes::UiKit::Button(canvas, "Lost Continue", "", {100.f, 40.f}));
        gui->loseGUIController.Reset(lose);

        controller = GameObject::Create("Quests")->AddComponent<QuestController>();
        controller->questGUI.Reset(gui);
        controller->levels = levels;
        controller->player.Reset(playerGo->transform());
        // Always takes the first candidate instead of a random one, so the order of offers is
        // fixed: level 0, then level 1.
        controller->pick = [](int) { return 0; };
        // Counters stand in for the arrow, so no arrow object is needed.
        controller->arrowEnable = [this](auto) { ++arrowShown; };
        controller->arrowDisable = [this] { ++arrowHidden; };
        // The event is static; registering under this lets the destructor remove just this
        // fixture's listener.
        QuestController::Reported.AddOwned(this, [this](const Data::Levels::Level& l, const std::string& r) {
            reports.push_back(l.description + " " + r);
        });
        // Runs a first frame after the wiring, so the components start with their references set.
        Step();
    }
    ~QuestsTest() override {
        QuestController::Reported.RemoveAll(this);
        Game::GameState::interstitialMobileAd = nullptr;
        // A test may end while a window still holds the game paused, which would freeze the next
        // one.
        engine::Time::timeScale = 1.f;
    }

    Game::GameStateFinish* BuildWinWindow(engine::Transform* canvas) {
        GameObject* window = Scenes::UiKit::Window(canvas, "Quest Won", {400.f, 300.f}, "");
        window->SetActive(false);
        // The component sits on its own active object, so it keeps running while the window it
        // controls is hidden.
        auto* win = GameObject::Create("Finish")->AddComponent<Game::GameStateFinish>();
        win->winMenu.Reset(window);
        win->time.Reset(time);
        win->moneyText.Reset(Scenes::UiKit::Label(canvas, "Money", "", 20, {100.f, 30.f}));
        win->xpText.Reset(Scenes::UiKit::Label(canvas, "Xp", "", 20, {100.f, 30.f}));
        win->resumeButton.Reset(Scenes::UiKit::Button(canvas, "Resume", "", {100.f, 40.f}));
        engine::Button* twice = Scenes::UiKit::Button(canvas, "Double", "", {100.f, 40.f});
        // The video button shares an object with the plain button, so hiding that object after the
        // doubling takes both away.
        auto* video = twice->gameObject()->AddComponent<Ad::RewardVideoButton>();
        video->button.Reset(twice);
        win->doubleRewardButton.Reset(video);
        win->star1.Reset(Scenes::UiKit::Image(canvas, "Star 1", {50.f, 50.f}, engine::Color::white()));
        win->star3.Reset(Scenes::UiKit::Image(canvas, "Star 3", {50.f, 50.f}, engine::Color::white()));
        return win;
    }

    QuestGiver* AddGiver(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        // The trigger is real, but the tests do not rely on physics to fire it. What matters is
        // that a giver can switch it off during a quest.
        auto* trigger = go->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        GameObject* marker = GameObject::Create(name + " Marker");
        marker->transform()->SetParent(go->transform(), false);
        auto* giver = go->AddComponent<QuestGiver>();
        giver->questGiverTrigger.Reset(trigger);
        giver->billBoard.Reset(marker);
        giver->giverGuyTransform.Reset(go->transform());
        giver->questController.Reset(controller);
        // The controller hides and brings back the givers in this list, so one left out of it
        // would stay untouched by a running quest.
        controller->questGivers.emplace_back(giver);
        return giver;
    }
    // Adding 0.5 before the cut rounds to the nearest frame at 60 a second: 1.1 s is 66 frames.
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60.f + 0.5f)); }
    int Money() { return data().moneyData->Money(); }
    // Writes the level straight into the upgrade, with no purchase and no cost.
    void SetEconomy(int level) {
        data().upgradeData->GetUpgradeByName("economyUpgrName")->currentUpgradeLevel = level;
    }
    // Calls the handler directly, so it works wherever the player stands and can be repeated
    // without leaving the trigger first.
    void WalkInto(QuestGiver* g) { g->OnTriggerEnter(*playerBody); }

    Game::GameTimeController* time = nullptr;
    Game::GameState* state = nullptr;
    GameObject* playerGo = nullptr;
    engine::SphereCollider* playerBody = nullptr;
    std::shared_ptr<Data::Levels::LevelData> levels;
    QuestGUIController* gui = nullptr;
    GameObject* proposal = nullptr;
    engine::Button* accept = nullptr;
    engine::Button* cancel = nullptr;
    QuestController* controller = nullptr;
    Data::Levels::QuestLoseGUIController* lose = nullptr;
    std::vector<std::string> reports;
    int arrowShown = 0, arrowHidden = 0;
    int ads = 0;
};

TEST_F(QuestsTest, AProposalPausesAndAnAnimalStillInTheTriggerGetsNoNewOneUntilASecondAfterClosing) {
    QuestGiver* giver = AddGiver("Giver", Vector3(0.f));
    Step();
    WalkInto(giver);
    ASSERT_TRUE(gui->ProposalOpen());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // An offer counts as a start as soon as the window opens, before any answer.
    EXPECT_EQ(levels->levels[0]->startedTimes, 1);

    // Paused, the cooldown stands still however long the window stays open.
    Seconds(3.f);
    cancel->onClick.Invoke();
    EXPECT_FALSE(gui->ProposalOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // Refused twice: at once, and after 0.5 s. At 0.5 + 0.6 = 1.1 s the one-second cooldown is
    // over and the next proposal opens.
    WalkInto(giver);
    Seconds(0.5f);
    WalkInto(giver);
    EXPECT_FALSE(gui->ProposalOpen());
    Seconds(0.6f);
    WalkInto(giver);
    EXPECT_TRUE(gui->ProposalOpen());
    // The declined level was counted: the next offer is the other one.
    EXPECT_EQ(reports, (std::vector<std::string>{"quest.test.0 offered", "quest.test.0 declined",
                                                 "quest.test.1 offered"}));
    // Someone else walking in is no player.
    cancel->onClick.Invoke();
    // Waits out the cooldown, so the refusal below can only come from the collider not being the
    // player's.
    Seconds(1.1f);
    auto* wolf = GameObject::Create("Wolf")->AddComponent<engine::SphereCollider>();
    giver->OnTriggerEnter(*wolf);
    EXPECT_FALSE(gui->ProposalOpen());
}

TEST_F(QuestsTest, ARunningQuestRefusesProposalsAndHidesTheOtherGivers) {
    QuestGiver* mine = AddGiver("Mine", Vector3(0.f));
    QuestGiver* other = AddGiver("Other", Vector3(60.f, 0.f, 0.f));
    Step();
    WalkInto(mine);
    accept->onClick.Invoke();
    ASSERT_EQ(controller->currentQuest, levels->levels[0].get());
    EXPECT_TRUE(gui->MissionShown());
    EXPECT_FALSE(gui->ProposalOpen());
    // The giver of the running quest stays in the world and merely stops working, with its trigger
    // and marker off, while the others vanish as whole objects.
    EXPECT_TRUE(mine->gameObject()->activeSelf());
    EXPECT_FALSE(mine->Active());
    EXPECT_FALSE(mine->questGiverTrigger->enabled());
    EXPECT_FALSE(mine->billBoard->activeSelf());
    EXPECT_FALSE(other->gameObject()->activeSelf());

    // Goes past the hidden giver's trigger to the controller itself, which must refuse on its own.
    // The refused level is not counted as started either.
    controller->PlayerNearQuestGiver(*other);
    EXPECT_FALSE(gui->ProposalOpen());
    EXPECT_EQ(levels->levels[1]->startedTimes, 0);
    EXPECT_EQ(controller->currentQuest, levels->levels[0].get());
    // A level without templates starts with no objects and no arrow.
    EXPECT_TRUE(controller->instantiatedQuestObjects.empty());
    EXPECT_EQ(arrowShown, 0);
}

TEST_F(QuestsTest, AfterAQuestOnlyTheGiversOutOfSightComeBack) {
    QuestGiver* mine = AddGiver("Mine", Vector3(0.f));
    QuestGiver* near = AddGiver("Near", Vector3(20.f, 0.f, 0.f));
    QuestGiver* far = AddGiver("Far", Vector3(45.f, 0.f, 0.f));
    Step();
    WalkInto(mine);
    accept->onClick.Invoke();
    // The player's death ends it silently.
    state->Dead.Invoke();
    EXPECT_EQ(controller->currentQuest, nullptr);
    EXPECT_FALSE(gui->MissionShown());
    EXPECT_EQ(arrowHidden, 1);
    EXPECT_TRUE(mine->gameObject()->activeSelf());
    EXPECT_TRUE(mine->Active());
    EXPECT_TRUE(mine->questGiverTrigger->enabled());
    // The player stands at the origin. The giver 45 away returns, while the one 20 away stays
    // hidden so that it does not appear in plain view.
    EXPECT_TRUE(far->gameObject()->activeSelf());
    EXPECT_FALSE(near->gameObject()->activeSelf());
    EXPECT_EQ(reports.back(), "quest.test.0 lost");
    EXPECT_FALSE(lose->IsOpen());

    // The next quest, ended with the player far from the hidden giver, brings it back.
    Seconds(1.1f);
    // From x = -40 the hidden giver at x = 20 is 60 away, beyond the distance at which it stayed
    // hidden before.
    playerGo->transform()->SetPosition(Vector3(-40.f, 0.f, 0.f));
    WalkInto(mine);
    accept->onClick.Invoke();
    state->Dead.Invoke();
    EXPECT_TRUE(near->gameObject()->activeSelf());
}

TEST_F(QuestsTest, TheRewardGrowsFivePercentPerEconomyLevelRoundedDown) {
    struct Case {
        int reward, economy, paid;
    };
    // 30 at level 3 gives 30 * 1.15 = 34.5 and pays 34. 100 at level 3 must pay 115 exactly; a
    // floating-point product just below it would be cut to 114.
    for (const Case& c :
         {Case{100, 0, 100}, Case{100, 2, 110}, Case{100, 3, 115}, Case{30, 3, 34}, Case{0, 5, 0}})
        EXPECT_EQ(Game::GameStateFinish::RewardWithBonus(c.reward, c.economy), c.paid)
            << c.reward << " at economy " << c.economy;
}

TEST_F(QuestsTest, AWonQuestPaysOnceWithTheBonusAndAWatchedVideoDoublesItOnce) {
    SetEconomy(2);
    QuestGiver* giver = AddGiver("Giver", Vector3(0.f));
    Step();
    WalkInto(giver);
    accept->onClick.Invoke();
    const int before = Money();
    int saves = 0;
    // Counts successful saves around the win alone. The listener holds a local by reference, so it
    // is removed straight after the event, before an ASSERT can leave the test.
    Data::SaveData::Saved.AddOwned(this, [&saves](bool ok) { saves += ok ? 1 : 0; });
    state->Win.Invoke();
    Data::SaveData::Saved.RemoveAll(this);
    Game::GameStateFinish* win = gui->winMenu.get();
    ASSERT_TRUE(win->IsOpen());
    EXPECT_FALSE(gui->MissionShown());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // 100 with two levels of 5 percent is 110.
    EXPECT_EQ(Money(), before + 110);
    EXPECT_EQ(win->moneyText->text, "110");
    EXPECT_EQ(saves, 1);

    // Stands for a watched video. The first call pays another 110 and shows 220; the second
    // changes nothing.
    win->Reward();
    win->Reward();
    EXPECT_EQ(Money(), before + 220);
    EXPECT_EQ(win->moneyText->text, "220");
    EXPECT_EQ(win->xpText->text, "2");
    EXPECT_FALSE(win->doubleRewardButton->gameObject()->activeSelf());

    // The stars fly in on real time while the game stands still; the interstitial comes at 3 s.
    const int adsAtWin = ads;
    // The steps still pass real time although the time scale is 0. After 1 s the first star has
    // not begun to move: it has its start scale and is fully transparent.
    Seconds(1.f);
    EXPECT_FLOAT_EQ(win->star1->transform()->localScale().x, Game::GameStateFinish::STAR_START_SCALE);
    EXPECT_FLOAT_EQ(win->star1->color.a, 0.f);
    // 1 + 1.9 = 2.9 s falls just short of the 3 s mark, and the next 0.2 s passes it.
    Seconds(1.9f);
    EXPECT_EQ(ads, adsAtWin);
    Seconds(0.2f);
    EXPECT_EQ(ads, adsAtWin + 1);
    // Under the warning before that interstitial the resume button does not answer.
    auto* adBreak = GameObject::Create("Ad Break")->AddComponent<Ad::AdBreakScreen>();
    state->adBreak.Reset(adBreak);
    ASSERT_TRUE(adBreak->Show({}));
    Step();
    EXPECT_FALSE(win->resumeButton->IsInteractable());
    // The warning ends within these 3 s, which gives the button back. They also bring the time
    // since the win to about 6 s, by which the last star has landed.
    Seconds(3.f);
    EXPECT_TRUE(win->resumeButton->IsInteractable());
    EXPECT_FLOAT_EQ(win->star3->color.a, 1.f);
    EXPECT_FLOAT_EQ(win->star3->transform()->localScale().x, 1.f);
    win->resumeButton->onClick.Invoke();
    EXPECT_FALSE(win->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // The quest is closed by the resume button, so the window can stay open over a quest that has
    // already been won.
    EXPECT_EQ(controller->currentQuest, nullptr);
    EXPECT_EQ(reports.back(), "quest.test.0 won");
}

TEST_F(QuestsTest, ThePortraitIsANewTwoHundredFiftySixSquareImageAndTheCameraIsLeftOff) {
    auto* cam = GameObject::Create("Giver Camera")->AddComponent<engine::Camera>();
    // The camera starts switched off, as it has to be found afterwards.
    cam->SetEnabled(false);
    auto first = QuestGUIController::SetupAvatar(cam);
    auto second = QuestGUIController::SetupAvatar(cam);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 256);
    EXPECT_EQ(first->height(), 256);
    EXPECT_FALSE(first->mipmaps());
    // Each call makes its own texture, so a later portrait does not overwrite an earlier one still
    // on show.
    EXPECT_NE(first, second);
    EXPECT_FALSE(cam->enabled());
    // A target left in place would keep the camera tied to the portrait after it was taken.
    EXPECT_EQ(cam->targetTexture, nullptr);
}

TEST_F(QuestsTest, AQuestLostWithAMessageShowsItPausedAndContinueResumes) {
    QuestGiver* giver = AddGiver("Giver", Vector3(0.f));
    // To the side of the giver, so that the expected facing is exactly along x.
    playerGo->transform()->SetPosition(Vector3(2.f, 0.f, 0.f));
    Step();
    WalkInto(giver);
    // The figure turned to the player, upright.
    const Vector3 facing = giver->giverGuyTransform->forward();
    EXPECT_NEAR(facing.x, 1.f, 1e-4f);
    EXPECT_NEAR(facing.y, 0.f, 1e-4f);
    accept->onClick.Invoke();
    state->Lose.Invoke();
    ASSERT_TRUE(lose->IsOpen());
    EXPECT_EQ(lose->loseText->text, "Too slow");
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // The quest is already over while the message is still open; the continue button only closes
    // the window and lets time run again.
    EXPECT_EQ(controller->currentQuest, nullptr);
    EXPECT_FALSE(gui->MissionShown());
    lose->continueButton->onClick.Invoke();
    EXPECT_FALSE(lose->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(QuestsTest, TheProposalCannotBeAnsweredUnderTheWarningBeforeAnInterstitial) {
    auto* adBreak = GameObject::Create("Ad Break")->AddComponent<Ad::AdBreakScreen>();
    state->adBreak.Reset(adBreak);
    QuestGiver* giver = AddGiver("Giver", Vector3(0.f));
    Step();
    WalkInto(giver);
    ASSERT_TRUE(adBreak->Show({}));
    Step();
    EXPECT_FALSE(accept->IsInteractable());
    EXPECT_FALSE(cancel->IsInteractable());
    // Outlasts the warning, which the check below confirms.
    Seconds(3.f);
    ASSERT_FALSE(adBreak->running());
    // Two things held the game paused. The end of the warning must release its own hold and leave
    // the one of the proposal, which ends with the answer.
    EXPECT_EQ(engine::Time::timeScale, 0.f);  // the window still holds the game
    EXPECT_TRUE(accept->IsInteractable());
    accept->onClick.Invoke();
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST(QuestGiverContent, TheShippedGiversLoadAndBadEntriesNameTheirField) {
    // Reads the real content file, so a mistake in the shipped quests fails here.
    const auto shipped = Data::Levels::QuestPrefabs::FromContent(
        Data::ContentLoader::Open(Data::Levels::QuestPrefabs::QUESTS_FILE));
    EXPECT_GE(shipped.size(), 4u);
    struct Case {
        const char* json;
        const char* field;
    };
    // Each entry with a giver has one fault, so the field named in the error can be told for
    // certain: a bearing of 400, a distance of 2, a robe of two numbers, or no name.
    const Case cases[] = {
        {R"({"givers": []})", "givers"},
        {R"({"givers": [{"name": "A", "bearing": 400, "distance": 20, "robe": [1, 1, 1]}]})", "bearing"},
        {R"({"givers": [{"name": "A", "bearing": 0, "distance": 2, "robe": [1, 1, 1]}]})", "distance"},
        {R"({"givers": [{"name": "A", "bearing": 0, "distance": 20, "robe": [1, 1]}]})", "robe"},
        {R"({"givers": [{"bearing": 0, "distance": 20, "robe": [1, 1, 1]}]})", "name"},
    };
    for (const Case& c : cases) {
        // Caught by hand and not with EXPECT_THROW, because the message has to name both the file
        // and the field.
        try {
            Data::Levels::QuestPrefabs::FromContent(Data::ContentNode::Parse("quests.json", c.json));
            // Reached only when the bad entry was accepted without an exception.
            ADD_FAILURE() << c.json << " was taken";
        } catch (const Data::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("quests.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

}  // namespace
