// The last five good saves kept beside the save file, and what a damaged save falls back to.
#include <gtest/gtest.h>

#include <algorithm>

#include "SaveFiles.h"
#include "SaveFixture.h"
#include "engine/platform/AtomicFile.h"
#include "game/data/save/SaveBackups.h"

namespace savetest {
namespace {

using Mossgrove::Data::Save::BackupInfo;
using Mossgrove::Data::Save::SaveBackups;

class Backups : public SaveTest {
protected:
    // Saves once per coin balance, in order: each save keeps the one before it.
    void SaveEach(std::initializer_list<int> balances) {
        for (int coins : balances) {
            data().moneyData->SetMoney(coins);
            ASSERT_TRUE(save().Save());
        }
    }
    std::vector<BackupInfo> List() const { return SaveBackups(savePath().string()).List(); }
    std::vector<int> Coins() const {
        std::vector<int> coins;
        for (const BackupInfo& b : List()) coins.push_back(b.readable ? b.coins : -1);
        return coins;
    }
    std::vector<fs::path> Damaged() const {
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) kept.push_back(e.path());
        std::sort(kept.begin(), kept.end());
        return kept;
    }
};

TEST_F(Backups, EachSaveKeepsThePreviousOneAndOnlyTheLastFiveStay) {
    Boot();
    SaveEach({10});
    EXPECT_TRUE(List().empty()) << "the first save has nothing before it";
    SaveEach({20, 30, 40});
    EXPECT_EQ(Coins(), (std::vector<int>{30, 20, 10}));
    SaveEach({50, 60, 70, 80});
    // Newest first; 10 and 20 were dropped, oldest first.
    EXPECT_EQ(Coins(), (std::vector<int>{70, 60, 50, 40, 30}));
    const auto list = List();
    EXPECT_EQ(list.front().number, 7);
    EXPECT_EQ(list.back().number, 3);
    for (const BackupInfo& b : list) {
        EXPECT_TRUE(b.readable) << b.path << ": " << b.error;
        EXPECT_EQ(b.level, 1);
        EXPECT_GT(b.time, 0);
    }
    // A backup is its own file: the next save leaves it as it was.
    const Bytes newest = ReadBytes(list.front().path);
    SaveEach({90});
    EXPECT_EQ(ReadBytes(List()[1].path), newest);
    Restart();
    EXPECT_EQ(data().moneyData->Money(), 90);
}

TEST_F(Backups, SavingAGameThatDidNotChangeKeepsNoCopyOfIt) {
    // A minute at the menu saves again and again: the backups must still hold five other games.
    Boot();
    SaveEach({10, 20, 30});
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(save().Save());
    EXPECT_EQ(Coins(), (std::vector<int>{20, 10}));
    Restart();  // the same holds for the file as loaded
    ASSERT_TRUE(save().Save());
    EXPECT_EQ(Coins(), (std::vector<int>{20, 10}));
    SaveEach({40});
    EXPECT_EQ(Coins(), (std::vector<int>{30, 20, 10}));
}

TEST_F(Backups, AFailedSaveKeepsNoBackupAndLosesNone) {
    Boot();
    SaveEach({10, 20, 30, 40, 50, 60});
    const auto before = Coins();
    const Bytes main = ReadBytes(savePath());
    engine::SetAtomicWriteFaultHook([](std::size_t) { return false; });
    data().moneyData->SetMoney(70);
    EXPECT_FALSE(save().Save());
    engine::SetAtomicWriteFaultHook(nullptr);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(ReadBytes(savePath()), main);
}

// The save file damaged, and perhaps some of the newest backups too: the newest backup that reads
// is loaded, the player is told once, and every damaged file is kept under a name of its own.
TEST_F(Backups, ADamagedSaveLoadsTheNewestBackupThatReads) {
    struct Case {
        const char* what;
        int damagedBackups;  // the newest ones
        int expected;        // coins after the next start; 0: the defaults
    };
    const Case cases[] = {
        {"only the save", 0, 40},
        {"the save and the newest backup", 1, 30},
        {"the save and every backup", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (registry) {
            engine::Destroy(registry.get());
            Step();
        }
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        Boot();
        const std::string defaults = Describe(data());
        Scramble(data());
        SaveEach({10, 15, 20, 30, 40, 50});
        std::vector<Bytes> damaged{Bytes{'n', 'o', 'p', 'e'}};
        WriteBytes(savePath(), damaged[0]);
        const auto list = List();
        for (int i = 0; i < c.damagedBackups; ++i) {
            Bytes bytes = ReadBytes(list[i].path);
            bytes.resize(bytes.size() / 2);  // cut short
            WriteBytes(list[i].path, bytes);
            damaged.push_back(bytes);
        }
        ASSERT_FALSE(Mossgrove::Data::SaveData::TakeRestoredNotice());

        enginetest::LogCapture log;
        Restart();
        if (c.expected == 0) {
            EXPECT_EQ(Describe(data()), defaults);
            EXPECT_FALSE(Mossgrove::Data::SaveData::TakeRestoredNotice());
            EXPECT_TRUE(log.Contains("starting afresh"));
        } else {
            EXPECT_EQ(data().moneyData->Money(), c.expected);
            EXPECT_EQ(data().upgradeData->begin()->currentUpgradeLevel, 1)
                << "the whole game, not only coins";
            const auto notice = Mossgrove::Data::SaveData::TakeRestoredNotice();
            ASSERT_TRUE(notice);
            EXPECT_EQ(*notice, list[static_cast<std::size_t>(c.damagedBackups)].time);
            EXPECT_FALSE(Mossgrove::Data::SaveData::TakeRestoredNotice()) << "told once";
        }
        // Nothing is lost: each damaged file is kept whole, none is written over by the next save.
        ASSERT_TRUE(save().Save());
        std::vector<Bytes> kept;
        for (const fs::path& p : Damaged()) kept.push_back(ReadBytes(p));
        ASSERT_EQ(kept.size(), damaged.size());
        for (const Bytes& d : damaged)
            EXPECT_NE(std::find(kept.begin(), kept.end(), d), kept.end()) << d.size() << " bytes not kept";
        EXPECT_EQ(List().size(), static_cast<std::size_t>(5 - c.damagedBackups));
        Restart();
        EXPECT_FALSE(Mossgrove::Data::SaveData::TakeRestoredNotice()) << "the saved game reads again";
    }
}

TEST_F(Backups, BackupsWithoutTheSaveFileLoadTheNewestQuietly) {
    // What a save cut short on a disk without hard links leaves: the file is only a backup yet.
    Boot();
    SaveEach({10, 20});
    fs::remove(savePath());
    Restart();
    EXPECT_EQ(data().moneyData->Money(), 10);
    EXPECT_FALSE(Mossgrove::Data::SaveData::TakeRestoredNotice());
}

TEST_F(Backups, ARestoredBackupBecomesTheGameAndTheReplacedGameABackup) {
    Boot();
    SaveEach({10, 20, 30, 40, 50, 60});
    const auto list = List();
    ASSERT_EQ(list.size(), 5u);
    const BackupInfo oldest = list.back();
    ASSERT_EQ(oldest.coins, 10);
    std::string error;
    ASSERT_TRUE(save().RestoreBackup(oldest.path, &error)) << error;
    EXPECT_EQ(data().moneyData->Money(), 10);
    EXPECT_EQ(Coins(), (std::vector<int>{60, 50, 40, 30, 20})) << "undoable: the game it replaced is kept";
    Restart();
    EXPECT_EQ(data().moneyData->Money(), 10);

    // A backup that does not read changes nothing.
    const std::string newest = List().front().path;
    WriteBytes(newest, Bytes{1, 2, 3});
    EXPECT_FALSE(save().RestoreBackup(newest, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(data().moneyData->Money(), 10);
    EXPECT_EQ(ReadBytes(newest), (Bytes{1, 2, 3}));
}

TEST_F(Backups, ASaveFileReplacedWhileTheGameRunsIsKeptOnlyIfItReads) {
    Boot();
    SaveEach({10, 20});
    WriteBytes(savePath(), Bytes{'x'});  // someone else's file, not a save
    SaveEach({30});
    EXPECT_EQ(Coins(), (std::vector<int>{10})) << "a damaged file takes no backup's place";
    ASSERT_EQ(Damaged().size(), 1u);
    EXPECT_EQ(ReadBytes(Damaged()[0]), Bytes{'x'});
}

TEST_F(Backups, ClearingTheDataClearsTheBackups) {
    Boot();
    SaveEach({10, 20, 30});
    save().ClearData();
    EXPECT_TRUE(List().empty());
    Restart();
    EXPECT_EQ(data().moneyData->Money(), 0);
}

}  // namespace
}  // namespace savetest
