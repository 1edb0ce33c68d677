// The settings row "Restore a backup" in the real menu: the list of kept saves, the question
// before one is brought back, and the game starting over from the menu with it.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/SaveAlert.h"
#include "game/menu/Menu.h"
#include "game/menu/settings/RestoreBackupList.h"

namespace {

using namespace engine;
using Mossgrove::Data::GameData;
using Mossgrove::Menu::Settings::RestoreBackupList;

// Makes a known row of saves, then walks through the restore list the way a player would, from the
// settings to the question and its answer. Saving turns the previous save into a backup, so what
// the list shows follows from the order of the saves. A restore starts the menu scene over, which
// makes pointers into the old menu useless, so the list has to be opened and found again
// afterwards. The amounts of money tell the saves apart.
class RestoreBackupTest : public SceneFixture {
protected:
    static Button* Named(const std::string& name) {
        // Takes the first button with this name. With none found the result is null, which Click
        // reports as a failure.
        for (Button* b : FindObjectsOfType<Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    // The menu's settings, then the row's button: the list as the player first sees it.
    RestoreBackupList* OpenList() {
        auto* menu = FindObjectOfType<Mossgrove::Menu::Menu>();
        if (!menu) return nullptr;
        Click(menu->settings.get());
        StepFrames(2);
        Click(Named("Restore Backup Button"));
        StepFrames(2);
        // Null when the window did not open, so the callers assert on the result before using it.
        return FindObjectOfType<RestoreBackupList>();
    }
};

TEST_F(RestoreBackupTest, ABackupChosenFromTheSettingsComesBackAfterTheQuestion) {
    Open(Mossgrove::Scenes::GameScenes::MENU);
    GameData& data = *GameData::Instance();
    // After the loop 140 is the current save, and 130, 120 and 110 are backups along with the one
    // from the menu's start, which makes four.
    for (int coins : {110, 120, 130, 140}) {
        data.moneyData->SetMoney(coins);
        ASSERT_TRUE(data.saveData->Save());
    }
    RestoreBackupList* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->shown().size(), 4u) << "the saves before the last, and the one the menu made";
    EXPECT_EQ(list->shown()[0].coins, 130);
    EXPECT_NE(list->rows[0].label->text.find("130 coins"), std::string::npos) << list->rows[0].label->text;
    EXPECT_FALSE(list->rows[4].root->activeSelf()) << "no sixth row to show";
    EXPECT_FALSE(list->confirm->activeSelf());

    // The question first; "Cancel" changes nothing.
    Click(list->rows[1].restore.get());
    Step();
    ASSERT_TRUE(list->confirm->activeSelf());
    EXPECT_NE(list->question->text.find("120 coins"), std::string::npos) << list->question->text;
    Click(list->no.get());
    Step();
    EXPECT_FALSE(list->confirm->activeSelf());
    // The list is newest first, so row 1 is the 120 save; after "Cancel" the money must still be
    // 140.
    EXPECT_EQ(data.moneyData->Money(), 140);

    Click(list->rows[1].restore.get());
    Step();
    Click(list->yes.get());
    Seconds(2);
    EXPECT_EQ(data.moneyData->Money(), 120);
    EXPECT_EQ(ActiveScene(), Mossgrove::Scenes::GameScenes::MENU);
    // Passing true includes inactive objects. The window is closed by now, so a plain search would
    // not find it.
    EXPECT_EQ(FindObjectOfType<RestoreBackupList>(true)->gameObject()->activeInHierarchy(), false)
        << "the menu starts over, its windows closed";
    auto* alert = FindObjectOfType<Mossgrove::Game::SaveAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->showing());
    EXPECT_NE(alert->text->text.find("Restored the game of"), std::string::npos) << alert->text->text;

    // The game it replaced is the newest backup now.
    list = OpenList();
    ASSERT_NE(list, nullptr);
    // The replaced game was itself kept, so a restore can be undone by picking the first row.
    EXPECT_EQ(list->shown()[0].coins, 140);
}

TEST_F(RestoreBackupTest, WithoutBackupsTheListSaysWhyItIsEmpty) {
    Open(Mossgrove::Scenes::GameScenes::MENU);
    // Done after the menu has opened, because opening it saves and can leave a backup of its own.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".backup-") != std::string::npos)
            std::filesystem::remove(e.path());
    RestoreBackupList* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->shown().empty());
    EXPECT_TRUE(list->none->gameObject()->activeInHierarchy());
    for (const auto& row : list->rows) EXPECT_FALSE(row.root->activeSelf());
}

}  // namespace
