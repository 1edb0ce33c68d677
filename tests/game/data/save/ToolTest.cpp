// mossgrove-save write and check, run as a user runs them.
#include <gtest/gtest.h>

#include <fstream>

#include "SaveFiles.h"
#include "SaveFixture.h"
#include "game/data/save/DataFolderLock.h"

namespace savetest {
namespace {

// Runs the command line tool on the files that the booted game of SaveTest writes, so the tests
// judge it by its exit status, its output and the files it leaves.
class SaveTool : public SaveTest {
protected:
    // Puts SAVE_TOOL in front of the arguments. The input reaches the tool when a test names "-"
    // as the file to read.
    RunResult Tool(const std::vector<std::string>& args, const std::string& input = "") {
        std::vector<std::string> command{SAVE_TOOL};
        command.insert(command.end(), args.begin(), args.end());
        return savetest::Run(command, input);
    }
};

TEST_F(SaveTool, WriteOfDumpGivesBackTheSameBytes) {
    Boot();
    // The order matters: the first pass saves the data as booted, and the second scrambles that
    // same data before saving it again.
    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "a game in progress" : "first start");
        if (scrambled) Scramble(data());
        ASSERT_TRUE(save().Save());
        const RunResult dump = Tool({"dump", savePath().string()});
        ASSERT_EQ(dump.status, 0) << dump.output;
        const fs::path json = dir / "save.json", rewritten = dir / "rewritten.dat";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // save.json before the tool opens it.
        std::ofstream(json) << dump.output;
        const RunResult write = Tool({"write", json.string(), rewritten.string()});
        ASSERT_EQ(write.status, 0) << write.output;
        EXPECT_EQ(ReadBytes(rewritten), ReadBytes(savePath()))
            << FirstDifference(ReadBytes(savePath()), ReadBytes(rewritten));

        // An edited value comes back as the game would have saved it.
        const RunResult piped = Tool({"write", "-", rewritten.string()}, dump.output);
        ASSERT_EQ(piped.status, 0) << piped.output;
        // The same dump given through "-" must lead to the same bytes as the dump read from a
        // file.
        EXPECT_EQ(ReadBytes(rewritten), ReadBytes(savePath()));
    }
}

// Spoils one spot of a good dump per case, so a refusal can be traced to that spot. A refusal
// means status 2, a message with the path of the field, and no output file.
TEST_F(SaveTool, WriteRefusesJsonThatIsNotASaveNamingTheField) {
    Boot();
    Scramble(data());
    ASSERT_TRUE(save().Save());
    const std::string json = Tool({"dump", savePath().string()}).output;
    // The first match of from is replaced by to, and message is a part of the output that must
    // then appear.
    struct Case {
        const char* what;
        std::string from, to, message;
    };
    // The from texts depend on what Scramble sets, such as food at -4. The number 4294967296 is 2
    // to the 32nd: it fits no 32-bit integer, and cut to 32 bits it would pass as 0.
    const std::vector<Case> cases = {
        {"not JSON", "[", "{{", "not JSON"},
        {"a misspelt member", "\"gold\"", "\"gould\"", "[3].gold: missing"},
        {"a value out of range", "\"food\":-4", "\"food\":4294967296", "[3].food: expected a 32-bit integer"},
        {"a string where a flag belongs", "\"homeTutorialFinished\":true", "\"homeTutorialFinished\":\"yes\"",
         "[5].homeTutorialFinished: expected true or false"},
        {"a handler", "\"XpChanged\":null", "\"XpChanged\":1", "[4].characters[0].XpChanged: expected null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the edits from adding up.
        std::string edited = json;
        const auto at = edited.find(c.from);
        // If the dump no longer holds the text, the test stops here with the case's name;
        // otherwise replace would throw for a position past the end.
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, c.from.size(), c.to);
        const fs::path out = dir / "out.dat";
        const RunResult r = Tool({"write", "-", out.string()}, edited);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(SaveTool, CheckPassesWhatTheGameLoadsAndGivesTheReasonOtherwise) {
    Boot();
    Scramble(data());
    ASSERT_TRUE(save().Save());
    const RunResult ok = Tool({"check", savePath().string()});
    EXPECT_EQ(ok.status, 0) << ok.output;

    // From here on this local hides the fixture's save(), so saving again further down would need
    // another name.
    Bytes save = ReadBytes(savePath());
    const fs::path cut = dir / "cut.dat", foreign = dir / "foreign.dat", missing = dir / "missing.dat";
    WriteBytes(cut, Bytes(save.begin(), save.begin() + std::ptrdiff_t(save.size() / 2)));
    // A valid stream of another program: the records' class renamed.
    const std::string from = "Mossgrove.Data.MoneySaveData", to = "Mossgrove.Data.PurseSaveData";
    std::string text(save.begin(), save.end());
    // Both names have the same length, so lengths and offsets within the stream stay right and the
    // class name is what differs.
    text.replace(text.find(from), from.size(), to);
    WriteBytes(foreign, Bytes(text.begin(), text.end()));
    for (const auto& [file, reason] :
         {std::pair{cut, std::string("")}, std::pair{foreign, std::string("not a save of this game")},
          std::pair{missing, std::string("cannot open")}}) {
        SCOPED_TRACE(file.filename().string());
        const RunResult r = Tool({"check", file.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.output.starts_with("mossgrove-save: " + file.string() + ": ")) << r.output;
        EXPECT_NE(r.output.find(reason), std::string::npos) << r.output;
    }
}

TEST_F(SaveTool, ListShowsTheBackupsAndRestoreMakesOneTheSave) {
    Boot();
    const std::string file = savePath().string();
    const RunResult none = Tool({"list", file});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.output.find("No backups"), std::string::npos) << none.output;

    // Each save after the first keeps the one before it as a backup: 10, 20 and 30 coins become
    // backups 1, 2 and 3, and 40 is the save itself.
    for (int coins : {10, 20, 30, 40}) {
        data().moneyData->SetMoney(coins);
        ASSERT_TRUE(save().Save());
    }
    fs::path damaged;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() == "tovel.dat.backup-1") damaged = e.path();
    // Stops before the write below if the backup was not found, as the path would be empty.
    ASSERT_FALSE(damaged.empty());
    WriteBytes(damaged, Bytes{'x', 'y'});
    // The game's data folder when no file is named.
    const RunResult list = savetest::Run({"env", "MOSSGROVE_DATA_DIR=" + dir.string(), SAVE_TOOL, "list"});
    ASSERT_EQ(list.status, 0) << list.output;
    std::vector<std::string> lines;
    // Collects the text before each newline; a last line without one would be missed and fail the
    // count below.
    for (std::size_t at = 0, end; (end = list.output.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(list.output.substr(at, end - at));
    // The damaged backup keeps its place in the list.
    ASSERT_EQ(lines.size(), 3u) << list.output;
    // The list numbers run from the newest, against the numbers in the file names: number 1 is
    // backup-3 and number 3 is backup-1.
    EXPECT_TRUE(lines[0].starts_with("1  ")) << lines[0];
    EXPECT_NE(lines[0].find("level 1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" 30 coins  tovel.dat.backup-3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" 20 coins  tovel.dat.backup-2"), std::string::npos) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("3  ")) << lines[2];
    EXPECT_NE(lines[2].find("does not read"), std::string::npos) << lines[2];

    // Number 2 of the list is the backup with 20 coins.
    const RunResult restore = Tool({"restore", "2", file});
    ASSERT_EQ(restore.status, 0) << restore.output;
    Restart();
    // The data held 40 before the restart, so 20 shows that the restored file was read.
    EXPECT_EQ(data().moneyData->Money(), 20);
    const RunResult after = Tool({"list", file});
    EXPECT_NE(after.output.find("1  "), std::string::npos);
    EXPECT_NE(after.output.find(" 40 coins  tovel.dat.backup-4"), std::string::npos)
        << "the replaced save is the newest backup\n"
        << after.output;

    struct Refused {
        std::vector<std::string> args;
        std::string message;
    };
    // The restore added backup-4 at the top, so the damaged backup-1 has moved from number 3 to
    // number 4. Number 9 is past the end.
    for (const Refused& r :
         {Refused{{"restore", "9", file}, "there is no number 9"},
          Refused{{"restore", "4", file}, "does not read"}, Refused{{"restore", "0", file}, "N"}}) {
        SCOPED_TRACE(r.args[1]);
        // Taken anew per case, to show that a refused restore leaves the save as it was.
        const Bytes before = ReadBytes(savePath());
        const RunResult refused = Tool(r.args);
        EXPECT_NE(refused.status, 0);
        EXPECT_NE(refused.output.find(r.message), std::string::npos) << refused.output;
        EXPECT_EQ(ReadBytes(savePath()), before);
    }
}

TEST_F(SaveTool, RestoreIsRefusedWhileTheGameHoldsTheFolder) {
    Boot();
    // Two saves are the least that give a backup: 10 coins in the backup, 20 in the save.
    for (int coins : {10, 20}) {
        data().moneyData->SetMoney(coins);
        ASSERT_TRUE(save().Save());
    }
    const std::string file = savePath().string();
    const Bytes before = ReadBytes(savePath());
    {
        // This process stands for the running game.
        Mossgrove::Data::Save::DataFolderLock game;
        std::string why;
        ASSERT_TRUE(game.Acquire(dir.string(), &why)) << why;
        const RunResult refused = Tool({"restore", "1", file});
        // Status 3 tells a held folder apart from the status 2 of an unreadable file.
        EXPECT_EQ(refused.status, 3);
        EXPECT_NE(refused.output.find("the game is running"), std::string::npos) << refused.output;
        // The refusal gives the process id of the holder, which is this test.
        EXPECT_NE(refused.output.find(std::to_string(getpid())), std::string::npos) << refused.output;
        EXPECT_EQ(ReadBytes(savePath()), before);
    }
    // Closed: the lock is gone and the restore goes ahead.
    const RunResult restore = Tool({"restore", "1", file});
    EXPECT_EQ(restore.status, 0) << restore.output;
    // The save has gone from 20 coins back to 10, so its bytes must differ.
    EXPECT_NE(ReadBytes(savePath()), before);
}

}  // namespace
}  // namespace savetest
