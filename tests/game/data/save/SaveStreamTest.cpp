// The records written and read straight to bytes must be the generic path's bytes and records
// exactly: the same stream for every shape of save, and for a damaged one either the same
// records or the same refusal.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/serialization/nrbf/Reader.h"
#include "engine/serialization/nrbf/SerializationError.h"
#include "engine/serialization/nrbf/Writer.h"
#include "game/data/save/SaveRecords.h"
#include "game/data/save/SaveSchema.h"
#include "game/data/save/SaveStream.h"

namespace savetest {
namespace {

using namespace Mossgrove;
using Data::SaveRecords;
using Data::SaveStream;
using Skills::SkillData;
using Bytes = std::vector<std::uint8_t>;

// One size and naming pattern of save, from which Make builds its records. An empty names list
// leaves the default name in place and also avoids a division by zero in the cycling.
struct Shape {
    const char* name;
    int characters;
    int achievements;
    std::vector<std::optional<std::string>> names;  // cycled over the characters
    int arrays;                                     // entries in each flag and counter array
};

// Fills the records from indices alone, so the same shape gives the same records on every call.
// The values reach for the edges: negative numbers, the largest 32-bit gold, and flag patterns
// that differ between most arrays, so that mixed-up arrays change the bytes. For i = 0, 1, 2 the
// upgrade levels are -1, 2 and 5.
SaveRecords Make(const Shape& s) {
    SaveRecords r;
    for (int i = 0; i < s.arrays; ++i) {
        r.upgrades.currentUpgradeLevel.push_back(i * 3 - 1);
        r.levels.startedLevels.push_back(1000 * i);
        r.customization.boughtMagic.push_back(i % 2 == 0);
        r.customization.boughtSkins.push_back(i % 3 == 0);
        r.customization.boughtHats.push_back(i % 2 == 1);
        r.customization.babyBoughtSkins.push_back(true);
        r.home.boughtImprovements.push_back(i % 4 == 1);
    }
    r.customization.firstLaunch = true;
    r.customization.skinCurrentIndex = -7;
    r.customization.hatCurrentIndex = 2;
    for (std::size_t f = 0; f < Menu::Customization::Phenotype::FIELDS.size(); ++f)
        r.customization.phenotype.*Menu::Customization::Phenotype::FIELDS[f].member = int(f) * 7;
    r.money.gold = 2147483647;
    r.money.food = -1;
    r.home.homeTutorialFinished = true;
    for (int i = 0; i < s.characters; ++i) {
        auto c = std::make_shared<SkillData::CharacterSkills>();
        // With two names and five characters the order is 0, 1, 0, 1, 0, so a repeated name occurs
        // within one save.
        if (!s.names.empty()) c->name = s.names[std::size_t(i) % s.names.size()];
        c->level = i + 1;
        c->currentXp = 10 * i;
        c->skillAttackPoints = i % 3;
        c->charType = SkillData::CharType(i % 3);
        c->gender = SkillData::Gender(i % 2);
        c->avatarNum = i;
        r.skills.characters.push_back(c);
    }
    for (int i = 0; i < s.achievements; ++i)
        r.achievements.achieveSavings.push_back({i % 2 == 0, i * 11, i % 3 == 0});
    return r;
}

// The reference encoding: records become a generic value tree, which the general writer turns into
// bytes.
Bytes Generic(const SaveRecords& r) {
    return engine::nrbf::Writer::Write(r.ToValue());
}

// Lengths are stored seven bits to a byte, so 300 = 2 * 128 + 44 needs a second byte. Must stay
// above kShapes, which copies it during initialization.
const std::string kLong(300, 'x');  // a length of two bytes
const Shape kShapes[] = {
    {"nothing at all", 0, 0, {}, 0},
    {"one character, one achievement", 1, 1, {"Fox"}, 1},
    {"a full list of four", 4, 4, {"Лиса", "🦊"}, 5},
    {"five, three slots free", 5, 3, {std::nullopt, "Kit"}, 12},
    {"every name null", 3, 2, {std::nullopt}, 3},
    {"nine, a long and an empty name", 9, 17, {kLong, ""}, 200},
    {"three hundred characters", 300, 1, {"a"}, 2},
};

// Checks both directions against the generic code. Records that were read are compared by encoding
// them again, so a field that is lost or changed alters the bytes.
TEST(SaveStream, WritesTheGenericWritersBytesAndReadsThemBack) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const SaveRecords records = Make(s);
        const Bytes bytes = SaveStream::Write(records);
        ASSERT_EQ(bytes, Generic(records));
        SaveRecords read;
        ASSERT_TRUE(SaveStream::TryRead(bytes, read));
        EXPECT_EQ(Generic(read), bytes);
        // The generic reader sees the same records in the same bytes.
        EXPECT_EQ(Generic(SaveRecords::FromValue(engine::nrbf::Reader::Read(bytes))), bytes);
        // Guards the indexing below. Comparing the optional names directly keeps null and empty
        // apart and names the character that differs.
        ASSERT_EQ(read.skills.characters.size(), records.skills.characters.size());
        for (std::size_t i = 0; i < read.skills.characters.size(); ++i)
            EXPECT_EQ(read.skills.characters[i]->name, records.skills.characters[i]->name) << i;
    }
}

// What the generic path makes of the bytes: its records' bytes, or its error.
std::string GenericOutcome(const Bytes& bytes) {
    // Only these two error types count as a refusal; any other exception escapes and fails the
    // test.
    try {
        const Bytes out = Generic(SaveRecords::FromValue(engine::nrbf::Reader::Read(bytes)));
        return std::string(out.begin(), out.end());
    } catch (const engine::nrbf::SerializationError& e) {
        return std::string("error: ") + e.what();
    } catch (const Data::Save::SaveSchemaError& e) {
        return std::string("error: ") + e.what();
    }
}

// The same for SaveRecords::FromBytes, the entry point under test. Both functions encode with the
// generic writer, so a mismatch comes from reading, and error texts have to agree as well.
std::string Outcome(const Bytes& bytes) {
    try {
        const Bytes out = Generic(SaveRecords::FromBytes(bytes));
        return std::string(out.begin(), out.end());
    } catch (const engine::nrbf::SerializationError& e) {
        return std::string("error: ") + e.what();
    } catch (const Data::Save::SaveSchemaError& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(SaveStream, ADamagedSaveReadsAsTheGenericReaderReadsIt) {
    // Five characters with some null names and arrays of 12 give a stream with many kinds of
    // record to damage.
    const Bytes good = SaveStream::Write(Make(kShapes[3]));
    std::size_t readStraight = 0;
    for (std::size_t i = 0; i < good.size(); ++i)
        for (const int delta : {1, 0x80, 0xff}) {
            // The sum wraps at 256: adding 1 steps up, 0x80 flips the top bit and 0xff steps down.
            // A byte of 5 becomes 6, 0x85 and 4, so no delta leaves it unchanged.
            Bytes damaged = good;
            damaged[i] = static_cast<std::uint8_t>(damaged[i] + delta);
            SaveRecords ignored;
            // Adds one when TryRead accepts the damaged bytes. The outcomes are compared either
            // way, so accepting is allowed only with the generic result.
            readStraight += SaveStream::TryRead(damaged, ignored);
            ASSERT_EQ(Outcome(damaged), GenericOutcome(damaged)) << "byte " << i << " + " << delta;
        }
    // Values change without changing the shape: those saves still take the straight path.
    EXPECT_GT(readStraight, good.size() / 4);
    // Every proper prefix, from no bytes to one short of the whole, has to be refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(n));
        SaveRecords ignored;
        EXPECT_FALSE(SaveStream::TryRead(cut, ignored)) << n;
    }
    // A single trailing byte is refused too, so TryRead accepts this save only when nothing
    // follows its end.
    Bytes longer = good;
    longer.push_back(0);
    SaveRecords ignored;
    EXPECT_FALSE(SaveStream::TryRead(longer, ignored));
}

}  // namespace
}  // namespace savetest
