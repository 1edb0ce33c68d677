// The save file against .NET's own BinaryFormatter (Mono's): a save written by C# classes of the
// game's schema loads with every value, and the game's save reads back in C# with its values.
#include <gtest/gtest.h>

#include <fstream>

#include <fmt/format.h>

#include "SaveFiles.h"
#include "SaveFixture.h"

namespace savetest {
namespace {

using namespace Mossgrove;

// What the C# peer writes (peer/SaveGame.cs), in the form its `read` prints a save.
constexpr const char* kMonoSave = R"(records=7
upgrades.currentUpgradeLevel=1,2,0,4,3
customization.firstLaunch=false
customization.showTutorial=true
customization.boughtMagic=true,false,true
customization.boughtSkins=true,true,false,true
customization.boughtHats=true,false,false,true
customization.babyBoughtSkins=true,false,true,false
customization.phenotype=11,12,13,14,15,16,17,18,19,20,21,22,23,24
customization.magicCurrentIndex=2
customization.skinCurrentIndex=3
customization.hatCurrentIndex=3
levels.startedLevels=3,0,7
money.gold=12345
money.food=6
skills.characters=6
skills.characters[0]=Лиса,1,3,5,4,7,120,0,1,2,no handlers
skills.characters[1]=Mate,0,2,1,2,5,40,1,0,1,no handlers
skills.characters[2]=Kit one,2,0,0,3,3,10,2,1,3,no handlers
skills.characters[3]=Kit two,0,1,0,0,2,0,2,0,0,no handlers
skills.characters[4]=Kit three,0,0,0,0,1,77,2,0,2,no handlers
skills.characters[5]=<null>,0,1,2,0,2,15,2,1,1,no handlers
home.homeTutorialFinished=true
home.boughtImprovements=true,false,true,false,true
achievements.achievementTutorFinished=true
achievements.achieveSavings[0]=true,40,true
achievements.achieveSavings[1]=false,3,false
achievements.achieveSavings[2]=false,100,true
)";

// The comma goes in front of an element once out holds text, so none trails: 3, 0, 7 gives "3,0,7"
// and an empty range gives "". This relies on f returning some text for the first element, as the
// callers here do with numbers and true/false.
template <class Range, class F>
std::string Join(const Range& r, F f) {
    std::string out;
    for (const auto& x : r) out += (out.empty() ? "" : ",") + f(x);
    return out;
}
// std::to_string would print a bool as 1 or 0, while the peer prints words.
std::string B(bool b) {
    return b ? "true" : "false";
}

// The assets' saved values in the peer's form, read straight from the assets.
std::string PeerView(const GameData& d) {
    // The views are compared as one text, so keys, line order and the last newline must all match
    // what the peer prints. The 7 is fixed text, not counted from the assets.
    std::string o = "records=7\n";
    auto line = [&](const std::string& key, const std::string& value) { o += key + "=" + value + "\n"; };
    line("upgrades.currentUpgradeLevel",
         Join(*d.upgradeData, [](auto& u) { return std::to_string(u.currentUpgradeLevel); }));
    const auto& c = *d.customiztionData;
    line("customization.firstLaunch", B(c.firstLaunch));
    line("customization.showTutorial", B(c.showTutorial));
    line("customization.boughtMagic", Join(c.magic, [](auto& m) { return B(m.bought); }));
    line("customization.boughtSkins", Join(c.skins, [](auto& s) { return B(s.bought); }));
    line("customization.boughtHats", Join(c.hats, [](auto& h) { return B(h.bought); }));
    // One skin entry holds both flags, but the save keeps them as two arrays, hence a second pass
    // over the same skins.
    line("customization.babyBoughtSkins", Join(c.skins, [](auto& s) { return B(s.babyBought); }));
    // FIELDS gives each field's pointer to member, and its order is the order of the numbers.
    // kMonoSave uses 11 to 24, each once, so two swapped fields show up as two swapped numbers.
    line("customization.phenotype", Join(Menu::Customization::Phenotype::FIELDS,
                                         [&](auto& f) { return std::to_string(c.phenotype.*f.member); }));
    line("customization.magicCurrentIndex", std::to_string(c.magicCurrentIndex));
    line("customization.skinCurrentIndex", std::to_string(c.skinCurrentIndex));
    line("customization.hatCurrentIndex", std::to_string(c.hatCurrentIndex));
    line("levels.startedLevels",
         Join(d.levelData->levels, [](auto& l) { return std::to_string(l->startedTimes); }));
    line("money.gold", std::to_string(d.moneyData->Money()));
    line("money.food", std::to_string(d.moneyData->Food()));
    const auto& chars = *d.skillData->characters;
    line("skills.characters", std::to_string(chars.Count()));
    for (int i = 0; i < chars.Count(); ++i) {
        const auto& k = *chars[i];
        // "Лиса,1,3,5,4,7,120,0,1,2" reads as 1 free point, 3 life, 5 energy and 4 attack points,
        // level 7, 120 xp, then type, gender and avatar. An absent name prints as <null>, which
        // keeps it apart from an empty one. The enums are cast so that they print as numbers, and
        // "no handlers" is fixed text that is not looked up in the character.
        line(fmt::format("skills.characters[{}]", i),
             fmt::format("{},{},{},{},{},{},{},{},{},{},no handlers", k.name.value_or("<null>"),
                         k.skillPointsAvailable, k.skillLifePoints, k.skillEnergyPoints, k.skillAttackPoints,
                         k.level, k.currentXp, int(k.charType), int(k.gender), k.avatarNum));
    }
    line("home.homeTutorialFinished", B(d.homeData->homeTutorialFinished));
    line("home.boughtImprovements", Join(d.homeData->improvements, [](auto& i) { return B(i.bought); }));
    line("achievements.achievementTutorFinished", B(d.achievementData->achievementTutorialFinished));
    for (std::size_t i = 0; i < d.achievementData->achievements.size(); ++i) {
        const auto& a = *d.achievementData->achievements[i];
        line(fmt::format("achievements.achieveSavings[{}]", i),
             fmt::format("{},{},{}", B(a.acquired), a.achievementVal, B(a.completed)));
    }
    return o;
}

class MonoInterop : public SaveTest {
protected:
    void SetUp() override {
        // Without the peer the test fails with the reason instead of being skipped, and a fatal
        // failure in SetUp keeps the test body from running.
        if (std::string(SAVE_PEER_MISSING) != "") FAIL() << SAVE_PEER_MISSING;
    }
    RunResult Peer(const std::vector<std::string>& args) {
        std::vector<std::string> command{SAVE_MONO, SAVE_PEER};
        command.insert(command.end(), args.begin(), args.end());
        // Qualified because testing::Test has a member named Run, which an unqualified call would
        // find first.
        return savetest::Run(command);
    }
};

TEST_F(MonoInterop, ASaveWrittenByBinaryFormatterLoadsWithEveryValue) {
    Boot();
    const fs::path monoFile = dir / "mono.dat";
    const RunResult written = Peer({"write", monoFile.string()});
    ASSERT_EQ(written.status, 0) << written.output;
    // Copied in after Boot, so that only the restart below loads it. mono.dat itself stays as the
    // peer wrote it, for the byte comparison at the end.
    fs::copy_file(monoFile, savePath());

    enginetest::LogCapture log;
    Restart();
    EXPECT_EQ(log.lines.size(), 1u) << "only the load line: " << log.lines.back();
    EXPECT_EQ(PeerView(data()), kMonoSave);
    // Read without PeerView, so a mix-up in that function cannot hide one in the load. Skin 2 is a
    // place where the two flags differ, and character 0 has different life, energy and attack
    // points.
    EXPECT_EQ(data().customiztionData->skins[2].bought, false);
    EXPECT_EQ(data().customiztionData->skins[2].babyBought, true);
    EXPECT_EQ((*data().skillData->characters)[0]->skillAttackPoints, 4);

    // Saving those values again gives the bytes BinaryFormatter wrote for them.
    ASSERT_TRUE(save().Save());
    const Bytes mono = ReadBytes(monoFile), ours = ReadBytes(savePath());
    EXPECT_EQ(ours, mono) << FirstDifference(mono, ours);
}

TEST_F(MonoInterop, TheToolsDumpThenWriteGivesBackBinaryFormattersBytes) {
    Boot();
    const fs::path peerFile = dir / "mono.dat", json = dir / "mono.json", rewritten = dir / "rewritten.dat";
    ASSERT_EQ(Peer({"write", peerFile.string()}).status, 0);
    // Also the save of a real run, which BinaryFormatter wrote with one unnamed character.
    const fs::path realRun = fs::path(MOSSGROVE_DEFAULT_CONTENT_DIR).parent_path() /
                             "tests/engine/serialization/nrbf/fixtures/save.bin";
    for (const fs::path& monoFile : {peerFile, realRun}) {
        SCOPED_TRACE(monoFile.string());
        const RunResult dump = savetest::Run({SAVE_TOOL, "dump", monoFile.string()});
        ASSERT_EQ(dump.status, 0) << dump.output;
        EXPECT_NE(dump.output.find(R"("name":null)"), std::string::npos)
            << "the unnamed character stays unnamed";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(json) << dump.output;
        const RunResult write = savetest::Run({SAVE_TOOL, "write", json.string(), rewritten.string()});
        ASSERT_EQ(write.status, 0) << write.output;
        const Bytes mono = ReadBytes(monoFile), ours = ReadBytes(rewritten);
        EXPECT_EQ(ours, mono) << FirstDifference(mono, ours);
    }
}

TEST_F(MonoInterop, TheGamesSaveReadsInBinaryFormatterWithTheGamesValues) {
    Boot();
    // The first pass saves the untouched defaults, the second saves the scrambled values over the
    // same file.
    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "a game in progress" : "first start");
        if (scrambled) Scramble(data());
        ASSERT_TRUE(save().Save());
        const fs::path out = dir / "read.txt";
        const RunResult read = Peer({"read", savePath().string(), out.string()});
        ASSERT_EQ(read.status, 0) << read.output;
        // The expected text comes from the live assets that were just saved, so a value lost or
        // changed on the way into the file shows up as a differing line.
        EXPECT_EQ(ReadText(out), PeerView(data()));
    }
}

}  // namespace
}  // namespace savetest
