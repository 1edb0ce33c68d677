// Start-up and the main menu: the first scene leaves the registry behind and goes on to the
// menu; the menu restarts time, opens and closes its settings, and play goes to the game
// through the loading screen.
#include <fstream>
#include "SceneFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Image.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/levels/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "game/links/ShareRefs.h"
#include "game/menu/Menu.h"
#include "game/menu/NavigationController.h"
#include "game/prize/FreePrizeManager.h"
#include "game/settings/SoundSettings.h"
#include "game/trace/TraceRecorder.h"

using namespace engine;
using Mossgrove::Scenes::GameScenes;

namespace {

// Opens the start-up and menu scenes and works their buttons, checking what is on screen together
// with what is left in the shared data. The tests open a scene, let a few frames run so its
// components wake, find those components by type and click the buttons they refer to. The data
// registry lives outside the menu scene, so money and saves are reached through
// GameData::Instance() once a scene has made it. Some effects are checked straight after a click
// and others after a step, and that difference is part of what is tested.
class MenuSceneTest : public SceneFixture {};

TEST_F(MenuSceneTest, BootLeavesOneRegistryWithTheSaveAfterItAndOpensTheMenu) {
    Open(GameScenes::BOOT, 3);
    EXPECT_EQ(ActiveScene(), GameScenes::MENU);
    auto* data = Mossgrove::Data::GameData::Instance();
    ASSERT_NE(data, nullptr);
    auto components = data->gameObject()->AllComponents();
    // The registry first: the save component finds it when it wakes.
    std::vector<Component*> own;
    // The transform is a component too; leaving it out makes index 0 and 1 the first two
    // components that were added.
    for (Component* c : components)
        if (c != data->gameObject()->transform()) own.push_back(c);
    ASSERT_GE(own.size(), 2u);
    EXPECT_EQ(dynamic_cast<Mossgrove::Data::GameData*>(own[0]), data);
    EXPECT_NE(dynamic_cast<Mossgrove::Data::SaveData*>(own[1]), nullptr);
    EXPECT_EQ(data->saveData.get(), own[1]);
    // An object of this kind is kept when another scene loads, which is what lets the registry
    // outlive the start-up scene.
    EXPECT_EQ(data->gameObject()->scene()->kind(), Scene::Kind::DontDestroyOnLoad);
    // Coming back to the menu does not make a second one.
    Open(GameScenes::MENU, 3);
    EXPECT_EQ(FindObjectsOfType<Mossgrove::Data::GameData>().size(), 1u);
}

TEST_F(MenuSceneTest, MenuRestartsTimeLeftStoppedByAPausedGame) {
    // Set before the menu opens, because the fixture starts with time running and the menu would
    // otherwise have nothing to restart.
    Time::timeScale = 0.f;
    Open(GameScenes::MENU, 2);
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(MenuSceneTest, SettingsOpenAndCloseAndTheSoundRowSwitchesSoundOff) {
    Open(GameScenes::MENU, 3);
    auto* menu = FindObjectOfType<Mossgrove::Menu::Menu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->settingsObject.get(), nullptr);
    EXPECT_FALSE(menu->settingsObject->activeSelf());
    Click(menu->settings.get());
    StepFrames(2);
    EXPECT_TRUE(menu->settingsObject->activeSelf());
    auto* sound = FindObjectOfType<Mossgrove::Settings::SoundSettings>();
    ASSERT_NE(sound, nullptr);
    // The right arrow moves the row to off and the left arrow back to on; the listener's volume
    // shows that the setting reached the audio and not just the label.
    Click(sound->moveRightButton.get());
    Step();
    EXPECT_EQ(AudioListener::volume, 0.f);
    Click(sound->moveLeftButton.get());
    Step();
    EXPECT_EQ(AudioListener::volume, 1.f);
    Click(menu->closeSettings.get());
    Step();
    EXPECT_FALSE(menu->settingsObject->activeSelf());
}

TEST_F(MenuSceneTest, PlayShowsTheLoadingScreenAndThenTheGame) {
    Open(GameScenes::MENU, 3);
    auto* menu = FindObjectOfType<Mossgrove::Menu::Menu>();
    ASSERT_NE(menu, nullptr);
    Mossgrove::Levels::SceneLoader* loader = menu->loader.get();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->loading->activeSelf());
    Click(menu->playButton.get());
    // Checked before a step, so the loading screen must appear within the click itself, ahead of
    // the loading.
    EXPECT_TRUE(loader->loading->activeInHierarchy());
    float last = -1.f;
    bool grew = false;
    // The bar is read before each step while the menu is still the active scene, since it goes
    // away with the menu. Thirty steps is the limit.
    for (int i = 0; i < 30 && ActiveScene() == GameScenes::MENU; ++i) {
        if (Image* bar = loader->loadingProgress.get()) {
            grew = grew || bar->fillAmount > last;
            last = bar->fillAmount;
        }
        Step();
    }
    EXPECT_TRUE(grew);
    EXPECT_EQ(ActiveScene(), GameScenes::GAME);
    // Gives the new scene a frame to wake, after which its game state has set the shared instance.
    Step();
    EXPECT_NE(Mossgrove::Game::GameState::instance.get(), nullptr);
}

TEST_F(MenuSceneTest, TheSettingsReplaceTheMainPanelAndClosingGoesBackToIt) {
    Open(GameScenes::MENU, 3);
    auto* menu = FindObjectOfType<Mossgrove::Menu::Menu>();
    ASSERT_NE(menu, nullptr);
    // The main panel is reached as the play button's parent, so putting another object between the
    // two changes what is tested here.
    GameObject* mainPanel = menu->playButton->transform()->parent()->gameObject();
    EXPECT_TRUE(mainPanel->activeInHierarchy());
    Click(menu->settings.get());
    Step();
    EXPECT_FALSE(mainPanel->activeInHierarchy());
    EXPECT_TRUE(menu->settingsObject->activeSelf());
    Click(menu->closeSettings.get());
    Step();
    EXPECT_TRUE(mainPanel->activeInHierarchy());
    EXPECT_FALSE(menu->settingsObject->activeSelf());
    // One entry is left, the panel that was open at first: closing has to take the settings off
    // the stack, not push the main panel a second time.
    EXPECT_EQ(Mossgrove::Menu::NavigationController::elementCallStack.size(), 1u);
}

TEST_F(MenuSceneTest, TheFreePrizeIsReadyOnAFreshInstallPaysSavesAndIsTraced) {
    // Opened before the scene, so that nothing the menu does is missed. The file lies in the
    // test's own folder.
    ASSERT_TRUE(Mossgrove::Trace::TraceRecorder::Open((dir / "trace.jsonl").string()));
    Open(GameScenes::MENU, 3);
    auto* prize = FindObjectOfType<Mossgrove::Prize::FreePrizeManager>();
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->getRewardButton->IsInteractable());
    EXPECT_EQ(prize->timeRewardText->text, "");
    auto money = Mossgrove::Data::GameData::Instance()->moneyData;
    // The prize is drawn at random, so the test works with the difference. The amount won must be
    // from 20 to 59 and must match the text, the trace and the save.
    const int before = money->Money();
    Click(prize->getRewardButton.get());
    Step();
    EXPECT_TRUE(prize->rewardObject->activeInHierarchy());
    const int won = money->Money() - before;
    EXPECT_GE(won, 20);
    EXPECT_LE(won, 59);
    EXPECT_EQ(prize->prizeText->text, std::to_string(won));
    EXPECT_FALSE(prize->getRewardButton->IsInteractable());
    Click(prize->closePrizeMenuButton.get());
    Step();
    EXPECT_FALSE(prize->rewardObject->activeInHierarchy());
    Seconds(2.f);
    // After two seconds the countdown has dropped just below the hour, so its text starts with 59.
    EXPECT_EQ(prize->timeRewardText->text.substr(0, 3), "59:");

    // Closed before reading, so the file holds its lines in full when it is parsed.
    Mossgrove::Trace::TraceRecorder::Close();
    std::ifstream in(dir / "trace.jsonl");
    int prizes = 0;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "prize") {
            ++prizes;
            EXPECT_EQ(j["coins"], won);
        }
    }
    EXPECT_EQ(prizes, 1);
    // The prize was saved with the game.
    money->SetMoney(0);
    // The money was set to 0 in memory without saving, so the right sum can come only from the
    // file. Without that, the check would pass even if the prize had not been saved.
    Mossgrove::Data::GameData::Instance()->saveData->Load();
    EXPECT_EQ(money->Money(), before + won);
}

TEST_F(MenuSceneTest, TheShareRowSharesTheStorePageWithTheTitleEscaped) {
    // Keeps a browser from opening during the test; the addresses are still put on the list that
    // is read below.
    Application::SetOpenUrlEnabled(false);
    Open(GameScenes::MENU, 3);
    auto* share = FindObjectOfType<Mossgrove::Utilites::ShareRefs>();
    ASSERT_NE(share, nullptr);
    // The list belongs to the application and may already hold entries, so the test looks for one
    // more and not for exactly one.
    const std::size_t before = Application::openedUrls().size();
    Click(share->vkButton.get());
    ASSERT_EQ(Application::openedUrls().size(), before + 1);
    const std::string url = Application::openedUrls().back();
    EXPECT_TRUE(Application::IsWebAddress(url)) << url;
    EXPECT_NE(url.find("?url=https://"), std::string::npos) << url;
    // Spaces must arrive as %20, as a bare space would not be valid inside an address.
    EXPECT_NE(url.find("&description=Live%20the%20life"), std::string::npos) << url;
}

}  // namespace
