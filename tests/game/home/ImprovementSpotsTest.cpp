/*
 * Plays through the den's improvement spots: standing on one offers its improvement, the buy
 * button pays for it, and the spot swaps its fence for the model. A purchase is followed across
 * money, the record, the player's health, saving and the panel. The tests on the first visit's
 * message cover its delay, its closing by button or Escape, and how it holds back the offer. Each
 * test calls EnterHome first, as that finds the door and the controller which the other helpers
 * use.
 */
#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/home/HomeData.h"
#include "game/home/HomeFixture.h"

namespace {

using Mossgrove::Data::GameData;
using Mossgrove::Data::Home::Improvement;
using Mossgrove::Data::Home::ImprovementController;

class ImprovementSpotsTest : public HomeFixture {
protected:
    Mossgrove::Data::MoneyData& Money() { return *GameData::Instance()->moneyData; }
    // Returns a reference into the live list, so a test holding it sees bought change after a
    // purchase. An unknown name throws instead of returning something empty.
    Improvement& Record(const std::string& name) {
        for (Improvement& i : GameData::Instance()->homeData->improvements)
            if (i.name == name) return i;
        throw std::runtime_error("no improvement " + name);
    }
    std::string Message() const { return controller->message->textUI->text; }
    // Looks at the object's own active flag and not at its parents', unlike PanelShown; an empty
    // reference counts as not shown.
    bool Shows(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
};

TEST_F(ImprovementSpotsTest, BuyingWithExactlyThePriceLeavesNothingAndMakesThePlayerStrongerAtOnce) {
    EnterHome();
    Improvement& bed = Record("homeBed");
    auto* spot = Spot("homeBed");
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(Shows(spot->fenceModel));
    EXPECT_FALSE(Shows(spot->improvementModel));
    // The boundary case: the price must be affordable when it takes the last coin.
    Money().SetMoney(bed.price);
    const float healthBefore = player->MaxHealth();
    int raised = 0, saves = 0;
    // Both handlers write to locals of this test, so they are removed at its end, before those
    // locals go away.
    game->HomeImprovement.AddOwned(this, [&] { ++raised; });
    Mossgrove::Data::SaveData::Saved.AddOwned(this, [&](bool) { ++saves; });

    StepOnto(spot);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(controller->improvementPriceText->text, std::to_string(bed.price));
    EXPECT_EQ(controller->improvementNameText->text, engine::Localization::GetTextByKey("Buy") + " " +
                                                         engine::Localization::GetTextByKey("homeBed"));
    EXPECT_EQ(controller->improvementStatsText->text,
              engine::Localization::GetTextByKey("Life") + " +" + std::to_string(bed.improveValue));
    Click(controller->buyButton.get());
    Step();
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_TRUE(bed.bought);
    EXPECT_FLOAT_EQ(player->MaxHealth(), healthBefore + static_cast<float>(bed.improveValue));
    EXPECT_FLOAT_EQ(player->Health(), player->MaxHealth());  // refilled to the new maximum
    EXPECT_EQ(raised, 1);
    // At least one save, since other steps may save as well; the improvement event above must come
    // exactly once.
    EXPECT_GE(saves, 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Shows(spot->fenceModel));
    EXPECT_TRUE(Shows(spot->improvementModel));

    // Back on the bought spot: its bonus on the message line, no panel.
    StepOff();
    StepOnto(spot);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Message(), engine::Localization::GetTextByKey("homeBed") + " (" +
                             engine::Localization::GetTextByKey("Life") + " +" +
                             std::to_string(bed.improveValue) + ")");
    game->HomeImprovement.RemoveAll(this);
    Mossgrove::Data::SaveData::Saved.RemoveAll(this);
}

TEST_F(ImprovementSpotsTest, ACoinShortOnlySaysSoAndWalkingOffHidesThePanel) {
    EnterHome();
    Improvement& pond = Record("homePond");
    // The other side of the boundary, one coin below the price.
    Money().SetMoney(pond.price - 1);
    StepOnto(Spot("homePond"));
    ASSERT_TRUE(PanelShown());
    Click(controller->buyButton.get());
    Step();
    EXPECT_FALSE(pond.bought);
    EXPECT_EQ(Money().Money(), pond.price - 1);
    EXPECT_TRUE(PanelShown());  // the offer stands
    EXPECT_EQ(Message(), engine::Localization::GetTextByKey("NoMoneyToBuyImprovement") + " " +
                             engine::Localization::GetTextByKey("homePond"));
    EXPECT_TRUE(controller->message->objectToFade->activeSelf());

    StepOff();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(controller->Offered(), nullptr);
    // Calls the purchase directly, without the hidden button, so the controller itself has to
    // refuse.
    EXPECT_FALSE(controller->Purchase());  // nothing offered: nothing bought
    EXPECT_FALSE(pond.bought);
}

TEST_F(ImprovementSpotsTest, TheFirstVisitsMessageClosesOnlyAfterHalfASecondAndThenForGood) {
    // Set before entering, because the den must find the tutorial unfinished when the visit
    // begins.
    GameData::Instance()->homeData->homeTutorialFinished = false;
    EnterHome();
    engine::GameObject* message = controller->homeTutorMessage.get();
    ASSERT_NE(message, nullptr);
    int frames = 0;
    // Waits for the message but gives up after 200 frames, so a message that never comes fails the
    // test instead of hanging it.
    while (!message->activeSelf() && frames < 200) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(message->activeSelf());
    // These frames come on top of the half second that EnterHome has already run.
    EXPECT_GT(frames, 30);  // not at once: a moment after the den appears
    EXPECT_EQ(controller->homeTutorText->text, engine::Localization::GetTextByKey("tutHomeTutor"));
    // The first click comes about 0.4 s after the message appeared and is ignored; the second, at
    // about 0.6 s, is past the half second and closes it.
    Seconds(0.4f);
    controller->closeTutorButton->onClick.Invoke();  // within its first half second on screen
    EXPECT_TRUE(message->activeSelf());
    Seconds(0.2f);
    controller->closeTutorButton->onClick.Invoke();
    EXPECT_FALSE(message->activeSelf());
    EXPECT_TRUE(GameData::Instance()->homeData->homeTutorialFinished);

    // The next visit: no message.
    auto* exit = engine::FindObjectOfType<Mossgrove::Data::Home::OnLevelTeleportBack>();
    ASSERT_NE(exit, nullptr);
    // Out through the exit, then well clear of the door, so that walking in again loads the den
    // anew.
    MoveTo(exit->transform()->position() - engine::Vector3(0.f, 1.2f, 0.f));
    Seconds(0.5f);
    ASSERT_FALSE(HomeOpen());
    MoveTo(door->transform()->position() + door->transform()->forward() * 8.f +
           engine::Vector3(0.f, 0.5f, 0.f));
    Seconds(0.3f);
    // Also looks up the controller again; the earlier one belonged to the den that was closed.
    EnterHome();
    // Well beyond the delay after which a first visit shows its message.
    Seconds(2.f);
    EXPECT_FALSE(controller->homeTutorMessage->activeSelf());
}

TEST_F(ImprovementSpotsTest, EscapeClosesTheFirstVisitsMessageInsteadOfPausingBehindIt) {
    GameData::Instance()->homeData->homeTutorialFinished = false;
    EnterHome();
    engine::GameObject* message = controller->homeTutorMessage.get();
    // The loop ends at once on a missing message, and the assertion after it reports that case.
    for (int frames = 0; message && !message->activeSelf() && frames < 200; ++frames) Step();
    ASSERT_TRUE(message && message->activeSelf());
    // Past the half second in which the message refuses to close.
    Seconds(0.6f);
    // One key press must do one thing: close the message and not also open the pause window. The
    // second press finds no message and pauses.
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(message->activeSelf());
    auto pauseShown = [] {
        // A window that cannot be found counts as not shown.
        engine::GameObject* w = engine::GameObject::Find("Pause Window");
        return w && w->activeInHierarchy();
    };
    EXPECT_FALSE(pauseShown());
    Tap(engine::KeyCode::Escape);
    EXPECT_TRUE(pauseShown()) << "with the message gone Esc pauses";
}

TEST_F(ImprovementSpotsTest, TheBuyPanelWaitsWhileTheFirstVisitsMessageIsUp) {
    GameData::Instance()->homeData->homeTutorialFinished = false;
    EnterHome();
    engine::GameObject* message = controller->homeTutorMessage.get();
    ASSERT_NE(message, nullptr);
    StepOnto(Spot("homePond"));
    EXPECT_TRUE(PanelShown()) << "before the message comes the offer shows";
    for (int frames = 0; !message->activeSelf() && frames < 200; ++frames) Step();
    ASSERT_TRUE(message->activeSelf());
    EXPECT_FALSE(PanelShown()) << "the message hides the offer";
    // The panel is only hidden; the controller still knows the offer, which lets it return when
    // the message closes.
    EXPECT_NE(controller->Offered(), nullptr);  // kept, not dropped

    // Walking off and on again while the message is up still shows nothing under it.
    StepOff();
    StepOnto(Spot("homePond"));
    EXPECT_FALSE(PanelShown());
    // Waits the full closing delay, so the click below is certain to be accepted.
    Seconds(ImprovementController::TUTOR_CLOSE_AFTER);
    controller->closeTutorButton->onClick.Invoke();
    ASSERT_FALSE(message->activeSelf());
    EXPECT_TRUE(PanelShown()) << "closing the message brings the offer standing there";
    StepOff();
    EXPECT_FALSE(PanelShown());
}

TEST_F(ImprovementSpotsTest, ASpotNamingNoImprovementShowsNothingAndOffersNothing) {
    EnterHome();
    auto* spot = Spot("homeStump");
    ASSERT_NE(spot, nullptr);
    // A name with no record behind it, given to a spot that was set up properly before.
    spot->improvementName = "homeThrone";
    spot->Start();  // set up again under the unknown name
    // An unbought spot shows its fence and a bought one its model; with no record to tell which,
    // neither may appear.
    EXPECT_FALSE(Shows(spot->fenceModel));
    EXPECT_FALSE(Shows(spot->improvementModel));
    StepOnto(spot);
    EXPECT_FALSE(PanelShown());
}

}  // namespace
