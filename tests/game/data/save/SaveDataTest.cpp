// The save component as the game uses it: load on wake, save on demand and on quit, defaults
// for a first start or an unreadable file, and saves that survive being cut short.
#include <gtest/gtest.h>

#include <functional>

#include <random>

#include "SaveFiles.h"
#include "SaveFixture.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/ClassBuilder.h"
#include "engine/serialization/nrbf/Reader.h"
#include "engine/serialization/nrbf/SerializationError.h"
#include "engine/serialization/nrbf/Writer.h"
#include "game/data/save/SaveRecords.h"
#include "game/data/save/SaveSchema.h"

namespace savetest {
namespace {

using namespace Mossgrove;
using Skills::SkillData;

// Returns void because ASSERT_EQ needs it. A failed ASSERT leaves only this function, and the
// calling test carries on.
void ExpectDefaults(const GameData& d) {
    for (const auto& u : *d.upgradeData) EXPECT_EQ(u.currentUpgradeLevel, 0) << u.name;
    const auto& c = *d.customiztionData;
    EXPECT_TRUE(c.firstLaunch);
    EXPECT_TRUE(c.showTutorial);
    // Item 0 of each kind is the free one and the only one owned at the start. The skins carry a
    // second flag for the baby, with the same rule.
    for (std::size_t i = 0; i < c.skins.size(); ++i) {
        EXPECT_EQ(c.skins[i].bought, i == 0) << "skin " << i;
        EXPECT_EQ(c.skins[i].babyBought, i == 0) << "skin " << i;
    }
    for (std::size_t i = 0; i < c.magic.size(); ++i) EXPECT_EQ(c.magic[i].bought, i == 0) << "magic " << i;
    for (std::size_t i = 0; i < c.hats.size(); ++i) EXPECT_EQ(c.hats[i].bought, i == 0) << "hat " << i;
    EXPECT_EQ(c.skinCurrentIndex, 0);
    EXPECT_EQ(c.hatCurrentIndex, 0);
    EXPECT_EQ(c.magicCurrentIndex, 0);
    // One value per phenotype field, in index order. The loop below runs to COUNT, not to the
    // length of this array, so a field added to Phenotype needs a value here too.
    const int shape[] = {30, 100, 0, 0, 100, 0, 69, 60, 0, 87, 0, 100, 0, 0};
    for (std::size_t k = 0; k < Menu::Customization::Phenotype::COUNT; ++k)
        EXPECT_EQ(c.phenotype[k], shape[k]) << k;
    EXPECT_EQ(d.moneyData->Money(), 0);
    EXPECT_EQ(d.moneyData->Food(), 0);
    for (const auto& l : d.levelData->levels) EXPECT_EQ(l->startedTimes, 0);
    // Fatal, because the next line takes element 0.
    ASSERT_EQ(d.skillData->characters->Count(), 1);
    const auto& p = *(*d.skillData->characters)[0];
    EXPECT_EQ(p.name, "Player");
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.currentXp, 0);
    EXPECT_EQ(p.skillPointsAvailable + p.skillLifePoints + p.skillEnergyPoints + p.skillAttackPoints, 0);
    EXPECT_EQ(p.charType, SkillData::CharType::Player);
    EXPECT_EQ(p.gender, SkillData::Gender::Male);
    EXPECT_EQ(p.avatarNum, 0);
    EXPECT_FALSE(d.homeData->homeTutorialFinished);
    for (const auto& i : d.homeData->improvements) EXPECT_FALSE(i.bought);
    EXPECT_FALSE(d.achievementData->achievementTutorialFinished);
    for (const auto& a : d.achievementData->achievements) {
        EXPECT_EQ(a->achievementVal, 0);
        EXPECT_FALSE(a->acquired);
        EXPECT_FALSE(a->completed);
    }
}

TEST_F(SaveTest, FirstStartWithoutAFileInstallsTheDefaultsSilently) {
    // Capturing starts before Boot, since the load happens while the game boots and its lines
    // would otherwise be missed.
    enginetest::LogCapture log;
    Boot();
    ExpectDefaults(data());
    // The message is built only on failure, when there is a first line for front() to return.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_FALSE(fs::exists(savePath()));

    Scramble(data());  // a run in progress: a later load without a file resets everything
    save().Load();
    ExpectDefaults(data());
}

TEST_F(SaveTest, SaveThenLoadOnTheNextStartRestoresEveryValue) {
    Boot();
    Scramble(data());
    // Describe turns the state into text, which outlives the restart that replaces the objects
    // behind data().
    const std::string before = Describe(data());
    enginetest::LogCapture log;
    ASSERT_TRUE(save().Save());
    // Compares the whole log, so a second line from the save would fail as well.
    EXPECT_EQ(log.lines, std::vector<std::string>{"<b>File saved at: </b>" + dir.string() + "/tovel.dat"});
    EXPECT_FALSE(fs::exists(dir / "tovel.dat.tmp"));

    // The log capture is still running, so it also collects the line of the load that this restart
    // does.
    Restart();
    EXPECT_EQ(Describe(data()), before);
    EXPECT_TRUE(log.Contains("<b>Load File:</b> " + dir.string() + "/tovel.dat"));

    // Saving the loaded state again writes the very same bytes.
    const Bytes first = ReadBytes(savePath());
    ASSERT_TRUE(save().Save());
    EXPECT_EQ(ReadBytes(savePath()), first);
}

TEST_F(SaveTest, QuittingSavesAndOnlyTheFirstSaveComponentLoads) {
    Boot();
    Scramble(data());
    const std::string state = Describe(data());
    // Nothing calls Save in this test: the file can only come from quitting.
    engine_.Quit();
    ASSERT_TRUE(fs::exists(savePath()));

    // The registry's scene loaded again: its duplicate registry and save component must not
    // load over the running game.
    data().moneyData->SetMoney(5);
    // Built inactive and switched on once both components are in place, so that neither starts
    // working before the other is there.
    auto* again = engine::GameObject::Create("Registry");
    again->SetActive(false);
    again->AddComponent<GameData>();
    again->AddComponent<SaveData>();
    again->SetActive(true);
    Step();
    // The file still holds the scrambled balance, so a load by the duplicate would have replaced
    // the 5.
    EXPECT_EQ(data().moneyData->Money(), 5);

    // Never saved, so the restart has to bring back the state at the time of quitting. That also
    // shows that neither the duplicate nor the restart wrote over the file.
    data().moneyData->SetMoney(98765);
    Restart();
    EXPECT_EQ(Describe(data()), state);
}

TEST_F(SaveTest, LoadedCharactersAreANewListWithoutHandlers) {
    Boot();
    Scramble(data());
    ASSERT_TRUE(save().Save());

    // Holding the old list here keeps it and its handlers alive after the load puts another in its
    // place; otherwise there would be nothing left to compare with.
    auto oldList = data().skillData->characters;
    int oldAdded = 0, levelUps = 0, xps = 0, points = 0;
    oldList->Added.Add([&] { ++oldAdded; });
    for (auto& c : *oldList) {
        c->LevelChanged.Add([&](int) { ++levelUps; });
        c->XpChanged.Add([&] { ++xps; });
        c->SkillPointsChanged.Add([&] { ++points; });
    }

    save().Load();
    auto newList = data().skillData->characters;
    // Code that subscribed to the old list or its characters hears nothing from the new ones, so
    // it has to subscribe again after a load.
    ASSERT_NE(newList, oldList);
    ASSERT_EQ(newList->Count(), 5);
    EXPECT_EQ(newList->Added.Count(), 0u);
    for (int i = 0; i < newList->Count(); ++i) {
        auto& c = *(*newList)[i];
        EXPECT_NE(&c, (*oldList)[i].get()) << "the records are copies, not the old objects";
        EXPECT_EQ(c.name, (*oldList)[i]->name);
        EXPECT_EQ(c.LevelChanged.Count() + c.XpChanged.Count() + c.SkillPointsChanged.Count(), 0u);
        // Changes a new character, and the Add below changes the new list. The counters at the end
        // stay at 0 only if no old handler is attached to either.
        c.AddXp(100000);
    }
    newList->Add(std::make_shared<SkillData::CharacterSkills>("Kit", SkillData::CharType::Baby,
                                                              SkillData::Gender::Male));
    EXPECT_EQ(oldAdded, 0);
    EXPECT_EQ(levelUps + xps + points, 0);
}

// Writes a file that is a valid stream but not this game's save, or not a stream at all.
struct BadFile {
    const char* name;
    // Gets the bytes of a good save and returns the bytes to put in its place. Some cases cut or
    // edit the good save, others ignore it and build their own.
    std::function<Bytes(const Bytes& goodSave)> make;
    bool serializationError;  // the reader itself refuses it: its message is the log line
};

// The game's save read back, changed, and written again.
Bytes Mutated(const Bytes& good, const std::function<void(engine::nrbf::ClassObject& root)>& change) {
    // The objects are edited in memory and written out again, so the result is still a well-formed
    // stream. The reader accepts it, and only the game's own check of the records can turn it
    // down.
    engine::nrbf::Value root = engine::nrbf::Reader::Read(good);
    change(*root.GetObject()->AsClass());
    return engine::nrbf::Writer::Write(root);
}

// A .NET List keeps its elements in the array _items, which may have more slots than the list has
// entries, so i must be a filled slot holding a class object. Works for the root list of records
// and for the characters list inside record 4.
engine::nrbf::ClassObject& Items(engine::nrbf::ClassObject& list, std::size_t i) {
    return *list.Find("_items")->GetObject()->AsArray()->elements[i].GetObject()->AsClass();
}

// Layouts are shared between objects of one class: give this object its own before editing.
engine::nrbf::ClassLayout& OwnLayout(engine::nrbf::ClassObject& object) {
    // The reference returned stays valid as long as the object keeps this layout. Calling this
    // twice on one object makes a second copy, and the object then no longer uses the first.
    auto copy = std::make_shared<engine::nrbf::ClassLayout>(*object.layout);
    object.layout = copy;
    return *copy;
}

// Type and value change together, so that the stream stays consistent and the load has to notice
// the type itself. The index found in the shared layout also fits the copy, and TypeOf has to look
// at the value before it is moved away.
void Replace(engine::nrbf::ClassObject& object, const std::string& member, engine::nrbf::Value value) {
    const std::size_t i = object.layout->IndexOf(member);
    OwnLayout(object).memberTypes[i] = engine::nrbf::TypeOf(value);
    object.values[i] = std::move(value);
}

const std::vector<BadFile>& BadFiles() {
    // Built once, on the first call, and shared by reference afterwards.
    static const std::vector<BadFile> cases = {
        {"random bytes",
         [](const Bytes&) {
             // A fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 rng(7);
             Bytes b(4096);
             for (auto& x : b) x = static_cast<std::uint8_t>(rng());
             return b;
         },
         true},
        {"empty file", [](const Bytes&) { return Bytes{}; }, true},
        {"cut after the header", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + 17); }, true},
        {"cut in the middle", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + g.size() / 2); },
         true},
        {"last byte missing", [](const Bytes& g) { return Bytes(g.begin(), g.end() - 1); }, true},
        {"a string as the root",
         [](const Bytes&) {
             // Well formed, but the root is a single object with one string member instead of a
             // list.
             return engine::nrbf::Writer::Write(
                 engine::nrbf::ClassBuilder("System.Version", "").String("text", "hello").Build());
         },
         false},
        {"a list of another type",
         [](const Bytes&) {
             // A list like the save's root, but of integers, so the element type has to be looked
             // at and not only the list around it.
             return engine::nrbf::Writer::Write(engine::nrbf::MakeList(
                 engine::nrbf::MemberType::Primitive(engine::nrbf::PrimitiveType::Int32),
                 {engine::nrbf::Value::Int32(1)}));
         },
         false},
        {"six records",
         [](const Bytes& g) {
             // Only the count changes; the array behind it keeps its elements. The load has to go
             // by _size.
             return Mutated(g, [](auto& root) { *root.Find("_size") = engine::nrbf::Value::Int32(6); });
         },
         false},
        {"a record of an unknown class",
         [](const Bytes& g) {
             // Only the class name is changed. The members of record 3 are still right, so nothing
             // but the name gives it away.
             return Mutated(
                 g, [](auto& root) { OwnLayout(Items(root, 3)).name = "Mossgrove.Data.WalletSaveData"; });
         },
         false},
        {"records out of order",
         [](const Bytes& g) {
             return Mutated(g, [](auto& root) {
                 // Each record is intact by itself. Swapping the first and the third shows that a
                 // record's place counts, and not just that it is present.
                 auto& items = root.Find("_items")->GetObject()->AsArray()->elements;
                 std::swap(items[0], items[2]);
             });
         },
         false},
        {"gold of the wrong type",
         [](const Bytes& g) {
             return Mutated(g, [](auto& root) {
                 // A 5 would fit the game's gold, but it is stored as a 64-bit integer: the stored
                 // type decides, not the value.
                 Replace(Items(root, 3), "gold", engine::nrbf::Value::Of(std::int64_t{5}));
             });
         },
         false},
        {"a missing member",
         [](const Bytes& g) {
             return Mutated(g, [](auto& root) {
                 auto& home = Items(root, 5);
                 auto& layout = OwnLayout(home);
                 // Names, types and values are parallel lists, so the last entry has to leave all
                 // three or the stream could not be written consistently.
                 layout.memberNames.pop_back();
                 layout.memberTypes.pop_back();
                 home.values.pop_back();
             });
         },
         false},
        {"an int array where bools belong",
         [](const Bytes& g) {
             return Mutated(g, [](auto& root) {
                 // The ones could pass for true, but the element type differs from the bool array
                 // that belongs there.
                 const std::int32_t ones[] = {1, 1};
                 Replace(Items(root, 5), "boughtImprovements", engine::nrbf::MakeInt32Array(ones));
             });
         },
         false},
        {"a character's type as a plain integer",
         [](const Bytes& g) {
             return Mutated(g, [](auto& root) {
                 // Record 4 holds a list of its own, so Items serves a second time to reach its
                 // first character. The enum member is then replaced by a bare Int32.
                 auto& list = *Items(root, 4).Find("characters")->GetObject()->AsClass();
                 Replace(Items(list, 0), "charType", engine::nrbf::Value::Int32(0));
             });
         },
         false},
    };
    return cases;
}

TEST_F(SaveTest, AFileTheGameCannotReadGivesDefaultsAndOneLogLine) {
    Boot();
    Scramble(data());
    ASSERT_TRUE(save().Save());
    const Bytes good = ReadBytes(savePath());
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        const Bytes bytes = bad.make(good);
        WriteBytes(savePath(), bytes);
        // The bytes go through the reader alone first. Its message, empty when it accepts them,
        // tells which of the two log lines to expect below, and the ASSERT stops the test if a
        // case is marked with the wrong kind of refusal.
        std::string readerMessage;
        try {
            engine::nrbf::Reader::Read(bytes);
        } catch (const engine::nrbf::SerializationError& e) {
            readerMessage = e.what();
        }
        ASSERT_EQ(!readerMessage.empty(), bad.serializationError) << readerMessage;

        // Scrambled again for each case, because the load before it left the defaults in place and
        // a load that did nothing would pass.
        Scramble(data());
        enginetest::LogCapture log;
        save().Load();
        ExpectDefaults(data());
        // The load line and one line with the reason.
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[0], "<b>Load File:</b> " + savePath().string());
        if (bad.serializationError)
            EXPECT_NE(log.lines[1].find(readerMessage), std::string::npos) << log.lines[1];
        else
            EXPECT_NE(log.lines[1].find("not this game's"), std::string::npos) << log.lines[1];
        // Moved aside before anything can be written over it, and the line says where.
        EXPECT_FALSE(fs::exists(savePath()));
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("tovel.dat.damaged-")) kept.push_back(e.path());
        // Exactly one is expected, which is why each case removes its kept file at the end: the
        // next case would otherwise count two.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), bytes);
        EXPECT_NE(log.lines[1].find("kept as " + kept[0].string()), std::string::npos) << log.lines[1];
        fs::remove(kept[0]);
    }
}

TEST_F(SaveTest, AnUnreadableFileGivesDefaultsAndOneLogLine) {
    Boot();
    // A directory at the save's path passes a check for existence but gives no bytes, so the
    // failure comes from reading and not from the contents.
    fs::create_directories(savePath());  // exists, but cannot be read as a file
    Scramble(data());
    enginetest::LogCapture log;
    save().Load();
    ExpectDefaults(data());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SaveTest, AFileLargerThanASaveCanBeIsRefusedByItsSize) {
    Boot();
    ASSERT_TRUE(save().Save());
    // Sparse: its size says 16 MiB and a byte, though hardly any of it is on disk.
    fs::resize_file(savePath(), engine::nrbf::Reader::kMaxStreamBytes + 1);
    Scramble(data());
    enginetest::LogCapture log;
    save().Load();
    // The limit is 16 * 1024 * 1024 = 16777216 bytes, so this file is over it by the smallest step
    // possible.
    ExpectDefaults(data());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find(savePath().string() + ": the file is 16777217 bytes, more than the 16 MiB"),
              std::string::npos)
        << log.lines[1];
    // Refused unread and kept aside whole, like any other file that is not a save.
    EXPECT_FALSE(fs::exists(savePath()));
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("tovel.dat.damaged-")) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::file_size(kept[0]), engine::nrbf::Reader::kMaxStreamBytes + 1);
}

TEST_F(SaveTest, AWornItemThatIsNotBoughtFallsBackToTheFreeOne) {
    using Mossgrove::Data::CustomizationSaveData;
    // damage edits the decoded records, and the three numbers are the items worn after the load.
    // Only the damaged kind may fall back: clearing the flag of hat 2 gives 1, 0, 1, with skin and
    // sign as saved.
    struct Case {
        const char* name;
        std::function<void(CustomizationSaveData&)> damage;
        int skin, hat, magic;  // worn after loading
    };
    // Scrambled: skins 1 and 3 bought (wearing 1), hats 1 and 2 (wearing 2), signs 1 and 2 (wearing 1).
    const Case cases[] = {
        {"as saved", [](CustomizationSaveData&) {}, 1, 2, 1},
        {"skin not bought", [](CustomizationSaveData& c) { c.skinCurrentIndex = 2; }, 0, 2, 1},
        {"hat bought flag cleared", [](CustomizationSaveData& c) { c.boughtHats[2] = false; }, 1, 0, 1},
        {"sign past the catalogue", [](CustomizationSaveData& c) { c.magicCurrentIndex = 3; }, 1, 2, 0},
        {"negative skin", [](CustomizationSaveData& c) { c.skinCurrentIndex = -1; }, 0, 2, 1},
    };
    Boot();
    Scramble(data());
    ASSERT_TRUE(save().Save());
    const Bytes good = ReadBytes(savePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoded afresh from the good save for each case, so one case's damage does not carry
        // over into the next. Written back through ToBytes, the file is valid, and only the worn
        // items are wrong.
        auto records = Mossgrove::Data::SaveRecords::FromBytes(good);
        c.damage(records.customization);
        WriteBytes(savePath(), records.ToBytes());
        save().Load();
        const auto& looks = *data().customiztionData;
        EXPECT_EQ(looks.skinCurrentIndex, c.skin);
        EXPECT_EQ(looks.hatCurrentIndex, c.hat);
        EXPECT_EQ(looks.magicCurrentIndex, c.magic);
        // Whatever is worn is owned; item 0 is free, so falling back to it makes it owned.
        EXPECT_TRUE(looks.skins[std::size_t(looks.skinCurrentIndex)].bought);
        EXPECT_TRUE(looks.hats[std::size_t(looks.hatCurrentIndex)].bought);
        EXPECT_TRUE(looks.magic[std::size_t(looks.magicCurrentIndex)].bought);
        EXPECT_FALSE(looks.skins[2].bought) << "nothing but item 0 is given away";
    }
}

TEST_F(SaveTest, AnOlderSaveLeavesWhatTheGrownCatalogueAddedAlone) {
    Boot();
    Scramble(data());
    ASSERT_TRUE(save().Save());

    // The same catalogue with entries added at the end of each list, so the saved entries keep
    // their indices.
    const Catalogue grown = Catalogue().Grown();
    Restart(grown);
    // Taken after the restart, which replaces the objects that an earlier reference would point
    // to.
    auto& d = data();
    // The saved entries are back...
    EXPECT_EQ(d.upgradeData->elements[0].currentUpgradeLevel, 1);
    EXPECT_TRUE(d.customiztionData->magic[2].bought);
    EXPECT_EQ(d.levelData->levels[2]->startedTimes, 8);
    EXPECT_EQ(d.achievementData->achievements[0]->achievementVal, 9);
    // ...and every added entry keeps its authored value.
    EXPECT_EQ(d.upgradeData->elements[5].currentUpgradeLevel, 9);
    EXPECT_TRUE(d.customiztionData->skins[4].bought);
    EXPECT_TRUE(d.customiztionData->skins[4].babyBought);
    EXPECT_TRUE(d.customiztionData->magic[3].bought);
    EXPECT_TRUE(d.customiztionData->hats[4].bought);
    EXPECT_EQ(d.levelData->levels[3]->startedTimes, 9);
    EXPECT_TRUE(d.homeData->improvements[5].bought);
    EXPECT_EQ(d.achievementData->achievements[3]->achievementVal, 9);
    EXPECT_TRUE(d.achievementData->achievements[3]->completed);

    // A save from the grown game loaded by a smaller catalogue reads what fits.
    d.customiztionData->skinCurrentIndex = 4;
    d.customiztionData->hatCurrentIndex = 4;
    ASSERT_TRUE(save().Save());
    Restart();
    EXPECT_EQ(data().upgradeData->Count(), 5);
    EXPECT_EQ(data().customiztionData->skinCurrentIndex, 0) << "outside the catalogue: the free item";
    EXPECT_EQ(data().customiztionData->hatCurrentIndex, 0);
    EXPECT_EQ(data().customiztionData->magicCurrentIndex, 1);
}

TEST_F(SaveTest, ClearDataDeletesTheFileAndTheSettingsAndResetsEverything) {
    Boot();
    Scramble(data());
    ASSERT_TRUE(save().Save());
    engine::PlayerPrefs::SetInt("sndState", 1);
    engine::PlayerPrefs::SetInt("indQual", 2);
    engine::PlayerPrefs::SetString("freePrize", "12345");

    save().ClearData();
    EXPECT_FALSE(fs::exists(savePath()));
    ExpectDefaults(data());
    engine::PlayerPrefs::Reload();  // what the next start finds
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("sndState"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("indQual"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("freePrize"));

    // Saving now writes the cleared state. The scrambled values after it are never saved, so the
    // restart has to read the defaults back from this file.
    ASSERT_TRUE(save().Save());
    Scramble(data());
    Restart();
    ExpectDefaults(data());
}

TEST_F(SaveTest, ASaveCutShortAtAnyPointLeavesThePreviousSaveLoadable) {
    Boot();
    Scramble(data());
    ASSERT_TRUE(save().Save());
    const Bytes previous = ReadBytes(savePath());
    const std::string previousState = Describe(data());

    data().moneyData->SetMoney(1);  // the progress the failing save tries to write
    ASSERT_TRUE(save().Save());
    // The bytes that an undisturbed save of this progress gives, kept for the cuts and the last
    // comparison. The previous save is then put back on disk behind the game's back.
    const Bytes next = ReadBytes(savePath());
    WriteBytes(savePath(), previous);
    data().moneyData->SetMoney(1);

    // Every point where the write can fail: each chunk and the final flush. Until the very end
    // the new bytes go to a file beside the save, which stays the previous one throughout.
    std::vector<std::size_t> points;
    // A trial run: the hook notes each offset it is called with and returns true to let the write
    // go on, so this save succeeds and points ends up with one entry per place to fail.
    engine::SetAtomicWriteFaultHook([&](std::size_t offset) {
        points.push_back(offset);
        EXPECT_EQ(ReadBytes(savePath()), previous) << "written in place at byte " << offset;
        return true;
    });
    ASSERT_TRUE(save().Save());
    // The trial save went through, so the previous file has to be put back before the failures
    // begin.
    WriteBytes(savePath(), previous);
    ASSERT_GE(points.size(), 2u);

    for (std::size_t failAt = 0; failAt < points.size(); ++failAt) {
        SCOPED_TRACE(failAt);
        std::size_t call = 0;
        // Returns false on call number failAt only: with failAt 1 the first call passes and the
        // second fails. Together the rounds fail once at each point found above.
        engine::SetAtomicWriteFaultHook([&](std::size_t) { return call++ != failAt; });
        enginetest::LogCapture log;
        EXPECT_FALSE(save().Save());
        EXPECT_TRUE(log.Contains("Save failed, the previous save is kept"));
        EXPECT_EQ(ReadBytes(savePath()), previous);
        EXPECT_FALSE(fs::exists(dir / "tovel.dat.tmp"));
    }
    // The last hook refers to call and failAt, which no longer exist here, so it has to go before
    // anything saves again.
    engine::SetAtomicWriteFaultHook(nullptr);

    // A crash instead leaves the new file cut short beside the old one: the next start ignores it.
    for (std::size_t cut = 0; cut < next.size(); cut += next.size() / 5) {
        SCOPED_TRACE(cut);
        WriteBytes(dir / "tovel.dat.tmp", Bytes(next.begin(), next.begin() + std::ptrdiff_t(cut)));
        Restart();
        EXPECT_EQ(Describe(data()), previousState);
    }
    // The restarts loaded the previous balance, so the progress is made once more before saving.
    // The bytes then have to equal those of the undisturbed save.
    data().moneyData->SetMoney(1);
    ASSERT_TRUE(save().Save());  // the leftover is simply replaced
    EXPECT_EQ(ReadBytes(savePath()), next);
}

}  // namespace
}  // namespace savetest
