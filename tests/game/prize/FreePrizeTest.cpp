// The hourly free prize: ready on the first start, filling over the hour, a clock set back,
// what a prize pays and how its moment is stored.
#include <gtest/gtest.h>

#include <set>

#include "EngineTest.h"
#include "TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/prize/FreePrizeManager.h"

using namespace engine;
using Mossgrove::Prize::FreePrizeManager;
using namespace std::chrono;

namespace {

// Runs the panel against a hand-moved clock and preferences kept in a temporary folder, so no real
// time or stored prize gets in.
class FreePrizeTest : public enginetest::EngineTest {
protected:
    FreePrizeTest() {
        Application::SetDataPath(folder.path.string());
        PlayerPrefs::Reload();
        // The lambda reads now at each call, so a test moves the clock just by changing that
        // field.
        FreePrizeManager::clock = [this] { return now; };
        data = GameObject::Create("Registry")->AddComponent<Mossgrove::Data::GameData>();
    }
    ~FreePrizeTest() override {
        // The clock is static and its lambda holds this, so it must go before the fixture does.
        // The data path is likewise reset here, while the temporary folder still exists, because
        // members are destroyed after this body.
        FreePrizeManager::clock = nullptr;
        Application::SetDataPath("");
        PlayerPrefs::Reload();
    }
    static GameObject* Ui(const char* name) { return GameObject::Create(name); }
    // A panel as the menu wires it, woken and through its first frame.
    void MakePanel() {
        auto* go = Ui("Free Prize");
        // The object stays inactive while its references are filled in, so the component wakes
        // with all of them set. A test that needs a stored prize on the first display stores it
        // before calling MakePanel.
        go->SetActive(false);
        prize = go->AddComponent<FreePrizeManager>();
        prize->imageBackground.Reset(Ui("Back")->AddComponent<Image>());
        prize->freePrizeIcon.Reset(Ui("Icon")->AddComponent<Image>());
        prize->timeRewardText.Reset(Ui("Time")->AddComponent<Text>());
        prize->getRewardButton.Reset(Ui("Collect")->AddComponent<Button>());
        prize->closePrizeMenuButton.Reset(Ui("Close")->AddComponent<Button>());
        prize->prizeText.Reset(Ui("Won")->AddComponent<Text>());
        GameObject* won = Ui("Prize Window");
        won->SetActive(false);
        prize->rewardObject.Reset(won);
        go->SetActive(true);
        Step(1.f / 60.f);
    }
    void LastPrizeAgo(double secondsAgo) {
        // Stores an absolute moment counted back from now, so moving the clock afterwards changes
        // how long ago it was.
        FreePrizeManager::SetLastReward(now -
                                        duration_cast<system_clock::duration>(duration<double>(secondsAgo)));
    }
    int Money() const { return data->moneyData->Money(); }

    enginetest::TempDir folder{"mossgrove-prize"};
    // On a whole second, as stored moments are whole milliseconds.
    system_clock::time_point now = system_clock::time_point(seconds(1'800'000'000));
    Mossgrove::Data::GameData* data = nullptr;
    FreePrizeManager* prize = nullptr;
};

TEST_F(FreePrizeTest, FirstStartWithNothingStoredIsReadyAtOnce) {
    MakePanel();
    EXPECT_TRUE(prize->getRewardButton->interactable);
    EXPECT_FLOAT_EQ(prize->freePrizeIcon->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(prize->imageBackground->fillAmount, 1.f);
    EXPECT_EQ(prize->timeRewardText->text, "");
}

TEST_F(FreePrizeTest, TheIconFillsOverTheHourAndTheButtonWakesAtItsEnd) {
    struct Case {
        double ago;
        float fill;
        const char* countdown;
        bool ready;
    };
    // What is left is shown in whole seconds: 55 s into the hour leaves 3545 s, which is 59:05,
    // and the fill is 55 / 3600 = 0.0153. At 3599.5 s the half second left rounds down to nothing,
    // yet the button stays off until the full 3600.
    const Case cases[] = {
        {0., 0.f, "60:00", false},
        {55., 55.f / 3600.f, "59:05", false},
        {3570., 0.9917f, "0:30", false},
        {3599.5, 0.99986f, "", false},  // under a second left: nothing to count, not ready yet
        {3600., 1.f, "", true},
        {7200., 1.f, "", true},
    };
    MakePanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ago);
        LastPrizeAgo(c.ago);
        // Refreshing by hand avoids waiting for the panel's own one-second timer.
        prize->Refresh();
        EXPECT_NEAR(prize->freePrizeIcon->fillAmount, c.fill, 5e-5f);
        EXPECT_EQ(prize->timeRewardText->text, c.countdown);
        EXPECT_EQ(prize->getRewardButton->interactable, c.ready);
    }
}

TEST_F(FreePrizeTest, TheTimerLooksAgainEverySecondAndFreezesWithTime) {
    LastPrizeAgo(3570.);
    MakePanel();
    EXPECT_EQ(prize->timeRewardText->text, "0:30");
    Time::timeScale = 0.f;  // a paused game: the panel waits
    // The clock reaches the full hour here, but with time stopped the two steps below do not run
    // the timer, so the old text stays. One step at normal speed then catches up.
    now += seconds(30);
    Step(1.f);
    Step(1.f);
    EXPECT_EQ(prize->timeRewardText->text, "0:30");
    Time::timeScale = 1.f;
    Step(1.f);
    EXPECT_TRUE(prize->getRewardButton->interactable);
    EXPECT_EQ(prize->timeRewardText->text, "");
}

TEST_F(FreePrizeTest, AClockSetBackBeforeTheLastPrizeStartsTheHourFromNow) {
    LastPrizeAgo(600.);
    MakePanel();
    const std::string shown = prize->timeRewardText->text;
    // The stored prize now lies 1 h 50 min in the future. The panel replaces it with the present
    // moment, so the wait is a full hour again and never more.
    now -= hours(2);  // the device clock goes back
    Step(1.f);
    EXPECT_EQ(FreePrizeManager::LastReward(), now);
    EXPECT_FALSE(prize->getRewardButton->interactable);
    EXPECT_EQ(prize->timeRewardText->text, shown);  // left as it was
    now += seconds(1);
    Step(1.f);
    // The text still read 50:00 from before the change; one second into the new hour it becomes
    // 59:59.
    EXPECT_EQ(prize->timeRewardText->text, "59:59");
}

TEST_F(FreePrizeTest, CollectingPaysOnceShowsThePrizeAndStartsANewHour) {
    MakePanel();
    std::vector<int> paid;
    FreePrizeManager::PrizeCollected.Add([&](int coins) { paid.push_back(coins); });
    const int before = Money();
    prize->getRewardButton->onClick.Invoke();
    prize->getRewardButton->onClick.Invoke();  // a second press in the same frame
    // The event is static and the listener holds a local vector by reference. It is cleared before
    // the ASSERT, which would leave the test early on failure.
    FreePrizeManager::PrizeCollected.Clear();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(Money(), before + paid[0]);
    EXPECT_EQ(prize->prizeText->text, std::to_string(paid[0]));
    EXPECT_TRUE(prize->rewardObject->activeSelf());
    EXPECT_EQ(FreePrizeManager::LastReward(), now);
    EXPECT_FALSE(prize->getRewardButton->interactable);
    prize->closePrizeMenuButton->onClick.Invoke();
    EXPECT_FALSE(prize->rewardObject->activeSelf());
}

TEST_F(FreePrizeTest, APrizeIsAlwaysTwentyToFiftyNine) {
    MakePanel();
    // A fixed seed makes the draws repeat from run to run.
    Random::InitState(11);
    std::set<int> seen;
    FreePrizeManager::PrizeCollected.Add([&](int coins) { seen.insert(coins); });
    for (int i = 0; i < 3000; ++i) {
        // Puts the last prize exactly one hour back on each pass, because the prize just paid
        // started a new hour.
        LastPrizeAgo(3600.);
        prize->ShowPrize();
    }
    FreePrizeManager::PrizeCollected.Clear();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*seen.begin(), 20);
    EXPECT_EQ(*seen.rbegin(), 59);
    // 20 to 59 inclusive is 40 values, so 3000 draws give about 75 for each and a missing one
    // would point to a wrong range.
    EXPECT_EQ(seen.size(), 40u);
}

TEST_F(FreePrizeTest, TheStoredMomentReadsBackExactlyAcrossARestart) {
    // 1234567 ms is not a whole number of seconds, so a loss of the millisecond part would show.
    const auto when = now - milliseconds(1234567);
    FreePrizeManager::SetLastReward(when);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Reloading drops the values in memory, so the moment has to come from the saved file.
    PlayerPrefs::Reload();
    EXPECT_EQ(FreePrizeManager::LastReward(), when);
    EXPECT_EQ(FreePrizeManager::Parse(FreePrizeManager::Format(when)), when);
    const auto before1970 = system_clock::time_point(milliseconds(-5));
    EXPECT_EQ(FreePrizeManager::Parse(FreePrizeManager::Format(before1970)), before1970);
}

TEST_F(FreePrizeTest, AnUnreadableStoredMomentIsNamedAndThePrizeIsReady) {
    for (const char* stored :
         {"", "yesterday", "12:30", "1700000000000x", " 17", "99999999999999999999999"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetString(FreePrizeManager::PREFS_KEY, stored);
        enginetest::LogCapture log;
        // The fallback is exactly one hour ago, the first moment at which a prize is ready. Partly
        // numeric text such as "1700000000000x" is refused as a whole, and the 23-digit number is
        // too large for a 64-bit count.
        EXPECT_EQ(FreePrizeManager::LastReward(), now - hours(1));
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines[0].find("freePrize"), std::string::npos);
    }
}

}  // namespace
