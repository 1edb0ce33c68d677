#include "game/data/save/SaveStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/nrbf/Format.h"
#include "engine/serialization/nrbf/Object.h"
#include "game/data/save/SaveRecords.h"
#include "game/data/save/SaveSchema.h"

namespace Mossgrove::Data {

namespace {

using engine::nrbf::BinaryType;
using engine::nrbf::ClassLayout;
using engine::nrbf::MemberType;
using engine::nrbf::RecordType;
using Skills::SkillData;
using Bytes = std::vector<std::uint8_t>;

// The save's one library, stated right after the root list's id.
constexpr std::int32_t kLibraryId = 2;
// Ids as BinaryFormatter hands them out for a save: the root list, the library, the list's
// array, the seven records, then what the records hold in the order they are written.
constexpr std::int32_t kFirstRecordId = 4;
constexpr std::int32_t kUpgradeLevelsId = 11;
constexpr std::int32_t kBoughtMagicId = 12;  // then skins, hats, baby skins, the phenotype
constexpr std::int32_t kPhenotypeId = 16;
constexpr std::int32_t kStartedLevelsId = 17;
constexpr std::int32_t kCharacterListId = 18;
constexpr std::int32_t kImprovementsId = 19;
constexpr std::int32_t kAchieveArrayId = 20;
constexpr std::int32_t kCharacterArrayId = 21;
constexpr std::int32_t kFirstAchieveId = 22;

std::uint8_t Code(RecordType type) {
    return static_cast<std::uint8_t>(type);
}

// List<T> grown one Add at a time: 4, then doubling.
std::size_t Capacity(std::size_t count) {
    return count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count));
}

// A run of nulls in the shortest record that holds it, as the writer puts it and the reader
// expects it.
template <class IO>
void NullRecords(IO& io, std::size_t count) {
    if (count == 1) {
        io.U8(Code(RecordType::ObjectNull));
    } else if (count > 1 && count < 256) {
        io.U8(Code(RecordType::ObjectNullMultiple256));
        io.U8(static_cast<std::uint8_t>(count));
    } else if (count >= 256) {
        io.U8(Code(RecordType::ObjectNullMultiple));
        io.I32(static_cast<std::int32_t>(count));
    }
}

class Out {
public:
    // Appends to `bytes`, which is trimmed to what was written when the writer goes.
    explicit Out(Bytes& bytes) : bytes_(bytes), used_(bytes.size()) {}
    ~Out() { bytes_.resize(used_); }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    static constexpr bool kReading = false;

    void U8(std::uint8_t v) { *Room(1) = v; }
    void I32(std::int32_t v) { std::memcpy(Room(4), &v, 4); }
    void Raw(const Bytes& b) {
        if (!b.empty()) std::memcpy(Room(b.size()), b.data(), b.size());
    }
    void Str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        for (; length >= 0x80; length >>= 7) U8(static_cast<std::uint8_t>(length | 0x80));
        U8(static_cast<std::uint8_t>(length));
        if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
    }
    void Int(const std::int32_t& v) { I32(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void Count(std::size_t& n, std::size_t) { I32(static_cast<std::int32_t>(n)); }
    void Nulls(std::size_t count) { NullRecords(*this, count); }
    // Writes a null for a missing string; true when the string's record is to follow.
    bool Present(const std::optional<std::string>& s) {
        if (!s) U8(Code(RecordType::ObjectNull));
        return s.has_value();
    }
    void Text(const std::optional<std::string>& s) { Str(*s); }
    template <class E>
    void Enum(const E& e) {
        I32(static_cast<std::int32_t>(e));
    }

private:
    // Room for n more bytes; the vector grows in large steps, not per byte.
    std::uint8_t* Room(std::size_t n) {
        if (used_ + n > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, used_ + n + 4096));
        std::uint8_t* at = bytes_.data() + used_;
        used_ += n;
        return at;
    }

    Bytes& bytes_;
    std::size_t used_;
};

// Walks the bytes as Out writes them: every byte Out would write for the records read so far
// must be there, so a stream read in full is the very stream Write gives for them. The first
// mismatch stops it (reads after that give zeros and nothing past the end is touched).
class In {
public:
    explicit In(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    static constexpr bool kReading = true;

    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

    void U8(std::uint8_t v) {
        if (Take(1) && bytes_[at_ - 1] != v) ok_ = false;
    }
    void I32(std::int32_t v) {
        if (ReadI32() != v) ok_ = false;
    }
    void Raw(const Bytes& b) {
        if (Take(b.size()) && std::memcmp(bytes_.data() + at_ - b.size(), b.data(), b.size()) != 0)
            ok_ = false;
    }
    void Int(std::int32_t& v) { v = ReadI32(); }
    void Bool(bool& v) { v = ReadBool(); }
    void Bool(std::vector<bool>::reference v) { v = ReadBool(); }
    // A length that each entry of takes at least minBytes: longer than what is left is no save.
    void Count(std::size_t& n, std::size_t minBytes) {
        const std::int32_t v = ReadI32();
        if (v < 0 || std::size_t(v) > (bytes_.size() - at_) / minBytes) {
            ok_ = false;
            n = 0;
            return;
        }
        n = std::size_t(v);
    }
    void Nulls(std::size_t count) { NullRecords(*this, count); }
    bool Present(std::optional<std::string>& s) {
        if (!ok_ || at_ >= bytes_.size()) {
            ok_ = false;
            return false;
        }
        if (bytes_[at_] == Code(RecordType::ObjectNull)) {
            ++at_;
            s.reset();
            return false;
        }
        return true;
    }
    void Text(std::optional<std::string>& s) {
        std::uint32_t length = 0;
        int groups = 0;
        for (;; ++groups) {
            if (groups == 5 || !Take(1)) {
                ok_ = false;
                return;
            }
            const std::uint8_t b = bytes_[at_ - 1];
            length |= std::uint32_t(b & 0x7f) << (7 * groups);
            if (!(b & 0x80)) break;
        }
        // Only the shortest form of the length is the one Write gives.
        if (groups != 0 && (bytes_[at_ - 1] == 0 || groups == 4)) ok_ = false;
        if (!Take(length)) return;
        s.emplace(reinterpret_cast<const char*>(bytes_.data() + at_ - length), length);
    }
    template <class E>
    void Enum(E& e) {
        e = static_cast<E>(ReadI32());
    }

private:
    bool Take(std::size_t n) {
        if (!ok_ || n > bytes_.size() - at_) return ok_ = false;
        at_ += n;
        return true;
    }
    std::int32_t ReadI32() {
        if (!Take(4)) return 0;
        std::int32_t v;
        std::memcpy(&v, bytes_.data() + at_ - 4, 4);
        return v;
    }
    bool ReadBool() {
        if (!Take(1)) return false;
        const std::uint8_t b = bytes_[at_ - 1];
        if (b > 1) ok_ = false;  // any other byte reads as true, but Write gives 1
        return b == 1;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void AppendTypeInfo(Out& o, const MemberType& t) {
    switch (t.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            o.U8(static_cast<std::uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass:
            o.Str(t.className);
            break;
        case BinaryType::Class:
            o.Str(t.className);
            o.I32(kLibraryId);
            break;
        default:
            break;
    }
}

// The bytes `write` gives an Out; the Out is gone (and the bytes trimmed) before they return.
template <class F>
Bytes Written(F&& write) {
    Bytes b;
    {
        Out o(b);
        write(o);
    }
    return b;
}

// A class record after its object id: name, members, their types, the library.
Bytes LayoutBytes(const ClassLayout& l) {
    return Written([&](Out& o) {
        o.Str(l.name);
        o.I32(static_cast<std::int32_t>(l.memberNames.size()));
        for (const std::string& name : l.memberNames) o.Str(name);
        for (const MemberType& t : l.memberTypes) o.U8(static_cast<std::uint8_t>(t.binaryType));
        for (const MemberType& t : l.memberTypes) AppendTypeInfo(o, t);
        if (!l.library.empty()) o.I32(kLibraryId);
    });
}

// A full class record: its record type, its id and its layout.
Bytes ClassRecord(std::int32_t id, const ClassLayout& l) {
    return Written([&](Out& o) {
        o.U8(Code(l.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                    : RecordType::ClassWithMembersAndTypes));
        o.I32(id);
        o.Raw(LayoutBytes(l));
    });
}

// The element type of a single-dimension array of class objects, as its record states it.
Bytes ArrayElementType(const MemberType& element) {
    return Written([&](Out& o) {
        o.U8(static_cast<std::uint8_t>(element.binaryType));
        AppendTypeInfo(o, element);
    });
}

Bytes References(std::int32_t first, std::int32_t last) {
    return Written([&](Out& o) {
        for (std::int32_t id = first; id <= last; ++id) {
            o.U8(Code(RecordType::MemberReference));
            o.I32(id);
        }
    });
}

// What every save states the same way, built once from the records' own object graph.
struct Pieces {
    Bytes prefix;  // header, library, the root list and its array up to the first record
    Bytes upgrade, customization, customizationArrays, levels, money, skills, home, homeArray, achievements,
        achieveArray;
    Bytes phenotype, characterList;
    Bytes achieveElement, characterElement;          // array element types
    Bytes achieveLayout, characterLayout;            // after the id
    Bytes charTypeLayout, genderLayout, noHandlers;  // the three null callbacks
};

const ClassLayout& LayoutOf(const engine::nrbf::Value& v) {
    return *v.AsClass().layout;
}

Pieces Build() {
    SaveRecords sample;
    sample.skills.characters.push_back(std::make_shared<SkillData::CharacterSkills>());
    sample.achievements.achieveSavings.emplace_back();
    const engine::nrbf::Value root = sample.ToValue();
    const engine::nrbf::ClassObject& list = root.AsClass();
    const engine::nrbf::ArrayObject& items = list.Get("_items").AsArray();
    auto record = [&](std::size_t i) -> const engine::nrbf::ClassObject& {
        return items.elements[i].AsClass();
    };

    Pieces p;
    {
        Out o(p.prefix);
        o.U8(Code(RecordType::SerializedStreamHeader));
        o.I32(1);   // the root list
        o.I32(-1);  // no header object
        o.I32(1);
        o.I32(0);
        o.U8(Code(RecordType::BinaryLibrary));
        o.I32(kLibraryId);
        o.Str(Save::ASSEMBLY_NAME);
        o.Raw(ClassRecord(1, *list.layout));
        o.Raw(References(3, 3));
        o.I32(static_cast<std::int32_t>(SaveRecords::COUNT));  // _size
        o.I32(static_cast<std::int32_t>(SaveRecords::COUNT));  // _version: one change per Add
        o.U8(Code(RecordType::BinaryArray));
        o.I32(3);
        o.U8(static_cast<std::uint8_t>(engine::nrbf::BinaryArrayType::Single));
        o.I32(1);  // rank
        o.I32(static_cast<std::int32_t>(Capacity(SaveRecords::COUNT)));
        o.Raw(ArrayElementType(items.elementType));
        o.Raw(References(kFirstRecordId, kFirstRecordId + SaveRecords::COUNT - 1));
        o.Nulls(Capacity(SaveRecords::COUNT) - SaveRecords::COUNT);
    }
    auto head = [&](std::size_t i, std::int32_t reference) {
        Bytes b = ClassRecord(kFirstRecordId + std::int32_t(i), *record(i).layout);
        if (reference) Out(b).Raw(References(reference, reference));
        return b;
    };
    p.upgrade = head(0, kUpgradeLevelsId);
    p.customization = head(1, 0);
    p.customizationArrays = References(kBoughtMagicId, kPhenotypeId);
    p.levels = head(2, kStartedLevelsId);
    p.money = head(3, 0);
    p.skills = head(4, kCharacterListId);
    p.home = head(5, 0);
    p.homeArray = References(kImprovementsId, kImprovementsId);
    p.achievements = head(6, 0);
    p.achieveArray = References(kAchieveArrayId, kAchieveArrayId);
    p.phenotype = ClassRecord(kPhenotypeId, LayoutOf(record(1).Get("phenotype")));

    const engine::nrbf::ClassObject& characters = record(4).Get("characters").AsClass();
    p.characterList = ClassRecord(kCharacterListId, *characters.layout);
    Out(p.characterList).Raw(References(kCharacterArrayId, kCharacterArrayId));
    const engine::nrbf::ArrayObject& characterArray = characters.Get("_items").AsArray();
    p.characterElement = ArrayElementType(characterArray.elementType);
    const engine::nrbf::ClassObject& character = characterArray.elements[0].AsClass();
    p.characterLayout = LayoutBytes(*character.layout);
    p.charTypeLayout = LayoutBytes(LayoutOf(character.Get("charType")));
    p.genderLayout = LayoutBytes(LayoutOf(character.Get("gender")));
    p.noHandlers.assign(3, Code(RecordType::ObjectNull));

    const engine::nrbf::ArrayObject& achieve = record(6).Get("achieveSavings").AsArray();
    p.achieveElement = ArrayElementType(achieve.elementType);
    p.achieveLayout = LayoutBytes(LayoutOf(achieve.elements[0]));
    return p;
}

const Pieces& Shared() {
    static const Pieces pieces = Build();
    return pieces;
}

template <class IO, class Vector>
void Ints(IO& io, std::int32_t id, Vector& values) {
    io.U8(Code(RecordType::ArraySinglePrimitive));
    io.I32(id);
    std::size_t n = values.size();
    io.Count(n, 4);
    if constexpr (IO::kReading) values.resize(n);
    io.U8(static_cast<std::uint8_t>(engine::nrbf::PrimitiveType::Int32));
    for (auto& v : values) io.Int(v);
}

template <class IO, class Vector>
void Bools(IO& io, std::int32_t id, Vector& values) {
    io.U8(Code(RecordType::ArraySinglePrimitive));
    io.I32(id);
    std::size_t n = values.size();
    io.Count(n, 1);
    if constexpr (IO::kReading) values.resize(n);
    io.U8(static_cast<std::uint8_t>(engine::nrbf::PrimitiveType::Boolean));
    for (std::size_t i = 0; i < n; ++i) {
        if constexpr (IO::kReading)
            io.Bool(values[i]);
        else
            io.Bool(bool(values[i]));
    }
}

// A class object: in full the first time its class appears, then by the first one's id.
template <class IO>
void Object(IO& io, std::int32_t id, std::int32_t first, const Bytes& layout) {
    if (id == first) {
        io.U8(Code(RecordType::ClassWithMembersAndTypes));
        io.I32(id);
        io.Raw(layout);
    } else {
        io.U8(Code(RecordType::ClassWithId));
        io.I32(id);
        io.I32(first);
    }
}

// One walk for both directions, in the order BinaryFormatter writes a save: each record,
// then the objects they refer to, breadth first; strings and enumeration values inline.
template <class IO, class Records>
void Walk(IO& io, Records& r) {
    const Pieces& p = Shared();
    io.Raw(p.prefix);
    io.Raw(p.upgrade);
    io.Raw(p.customization);
    io.Bool(r.customization.firstLaunch);
    io.Bool(r.customization.showTutorial);
    io.Raw(p.customizationArrays);
    io.Int(r.customization.magicCurrentIndex);
    io.Int(r.customization.skinCurrentIndex);
    io.Int(r.customization.hatCurrentIndex);
    io.Raw(p.levels);
    io.Raw(p.money);
    io.Int(r.money.gold);
    io.Int(r.money.food);
    io.Raw(p.skills);
    io.Raw(p.home);
    io.Bool(r.home.homeTutorialFinished);
    io.Raw(p.homeArray);
    io.Raw(p.achievements);
    io.Bool(r.achievements.achievementTutorFinished);
    io.Raw(p.achieveArray);

    Ints(io, kUpgradeLevelsId, r.upgrades.currentUpgradeLevel);
    Bools(io, kBoughtMagicId, r.customization.boughtMagic);
    Bools(io, kBoughtMagicId + 1, r.customization.boughtSkins);
    Bools(io, kBoughtMagicId + 2, r.customization.boughtHats);
    Bools(io, kBoughtMagicId + 3, r.customization.babyBoughtSkins);
    io.Raw(p.phenotype);
    for (const auto& f : Menu::Customization::Phenotype::FIELDS) io.Int(r.customization.phenotype.*f.member);
    Ints(io, kStartedLevelsId, r.levels.startedLevels);

    auto& characters = r.skills.characters;
    std::size_t count = characters.size();
    io.Raw(p.characterList);
    io.Count(count, 40);  // a reference and a character of at least 35 bytes each
    io.I32(static_cast<std::int32_t>(count));
    if constexpr (IO::kReading) {
        characters.resize(count);
        for (auto& c : characters) c = std::make_shared<SkillData::CharacterSkills>();
    }
    Bools(io, kImprovementsId, r.home.boughtImprovements);

    auto& achieve = r.achievements.achieveSavings;
    std::size_t achieveCount = achieve.size();
    io.U8(Code(RecordType::BinaryArray));
    io.I32(kAchieveArrayId);
    io.U8(static_cast<std::uint8_t>(engine::nrbf::BinaryArrayType::Single));
    io.I32(1);
    io.Count(achieveCount, 20);  // a reference and an object of at least 15 bytes each
    if constexpr (IO::kReading) achieve.resize(achieveCount);
    io.Raw(p.achieveElement);
    std::int32_t next = kFirstAchieveId;
    for (std::size_t i = 0; i < achieveCount; ++i) {
        io.U8(Code(RecordType::MemberReference));
        io.I32(next++);
    }

    const std::size_t capacity = Capacity(count);
    io.U8(Code(RecordType::BinaryArray));
    io.I32(kCharacterArrayId);
    io.U8(static_cast<std::uint8_t>(engine::nrbf::BinaryArrayType::Single));
    io.I32(1);
    io.I32(static_cast<std::int32_t>(capacity));
    io.Raw(p.characterElement);
    const std::int32_t firstCharacter = next;
    for (std::size_t i = 0; i < count; ++i) {
        io.U8(Code(RecordType::MemberReference));
        io.I32(next++);
    }
    io.Nulls(capacity - count);

    for (std::size_t i = 0; i < achieveCount; ++i) {
        Object(io, kFirstAchieveId + std::int32_t(i), kFirstAchieveId, p.achieveLayout);
        io.Bool(achieve[i].acquired);
        io.Int(achieve[i].value);
        io.Bool(achieve[i].completed);
    }

    std::int32_t charTypeId = 0, genderId = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto& c = *characters[i];
        Object(io, firstCharacter + std::int32_t(i), firstCharacter, p.characterLayout);
        io.Raw(p.noHandlers);
        if (io.Present(c.name)) {
            io.U8(Code(RecordType::BinaryObjectString));
            io.I32(next++);
            io.Text(c.name);
        }
        io.Int(c.skillPointsAvailable);
        io.Int(c.skillLifePoints);
        io.Int(c.skillEnergyPoints);
        io.Int(c.skillAttackPoints);
        io.Int(c.level);
        io.Int(c.currentXp);
        // Enumeration values are value types: negative ids, from the same count.
        const std::int32_t typeId = -(next++);
        if (i == 0) charTypeId = typeId;
        Object(io, typeId, charTypeId, p.charTypeLayout);
        io.Enum(c.charType);
        const std::int32_t sexId = -(next++);
        if (i == 0) genderId = sexId;
        Object(io, sexId, genderId, p.genderLayout);
        io.Enum(c.gender);
        io.Int(c.avatarNum);
    }
    io.U8(Code(RecordType::MessageEnd));
}

}  // namespace

std::vector<std::uint8_t> SaveStream::Write(const SaveRecords& records) {
    Bytes bytes;
    {
        Out out(bytes);
        Walk(out, records);
    }
    return bytes;
}

bool SaveStream::TryRead(std::span<const std::uint8_t> bytes, SaveRecords& out) {
    In in(bytes);
    SaveRecords records;
    Walk(in, records);
    if (!in.AtEnd()) return false;
    out = std::move(records);
    return true;
}

}  // namespace Mossgrove::Data
