/*
 * Builds in memory the value graphs that the interop tests write out and compare with Mono's
 * files. Small helpers make the recurring records, the case functions assemble them with
 * ClassBuilder, MakeArray and MakeList, and InteropCases() lists those functions by name. The
 * order in which members are added, and the places where one Value is used more than once, show up
 * in the written bytes, so neither can be changed here without the Mono side changing too.
 */
#include "engine/serialization/nrbf/InteropCases.h"

#include <limits>

namespace nrbf_test {

using namespace engine::nrbf;

namespace {

// Names an element class from the same library the class builders use, so that the declared type
// of an array or list agrees with the items put into it.
MemberType Cls(const std::string& name) {
    return MemberType::Class(name, kLibrary);
}

// Several fields are worked out from a few arguments to give varied numbers: points 2 and level 6
// give life 3, energy 0, attack 3 and 240 XP. A name of nullopt is written as null, which is not
// the same as an empty string.
Value Character(std::optional<std::string> name, int points, int level, int type, int gender, int avatar) {
    // The three delegate members are null but still need their full types, because a class record
    // lists the type of each member whatever its value.
    return ClassBuilder("Mossgrove.Skills.SkillData+CharacterSkills", kLibrary)
        .Null("LevelChanged", MemberType::SystemClass(GenericTypeName(
                                  "System.Action`1", {MemberType::Primitive(PrimitiveType::Int32)})))
        .Null("XpChanged", MemberType::SystemClass("System.Action"))
        .Null("SkillPointsChanged", MemberType::SystemClass("System.Action"))
        .String("name", std::move(name))
        .Int32("skillPointsAvailable", points)
        .Int32("skillLifePoints", level / 2)
        .Int32("skillEnergyPoints", level % 3)
        .Int32("skillAttackPoints", points + 1)
        .Int32("level", level)
        .Int32("currentXp", level * 40)
        .Add("charType", MakeEnum("Mossgrove.Skills.SkillData+CharType", kLibrary, type))
        .Add("gender", MakeEnum("Mossgrove.Skills.SkillData+Gender", kLibrary, gender))
        .Int32("avatarNum", avatar)
        .Build();
}

// The + in the class name is how .NET writes a nested type; a dot there would name a different
// class.
Value AchieveSave(bool acquired, int value, bool completed) {
    return ClassBuilder("Mossgrove.Data.AchievementSaveData+AchieveSave", kLibrary)
        .Bool("acquired", acquired)
        .Int32("value", value)
        .Bool("completed", completed)
        .Build();
}

Value Texts() {
    // The same Value goes into two members and one list slot, so the text should be stored once
    // and referred to from the other places.
    Value shared = Value::String("ssshared");
    std::string zhe;
    // Each letter takes two bytes in UTF-8, so the text is 600 bytes long. Lengths are stored
    // seven bits to a byte, so this one needs two bytes, D8 04, as 600 = 4 * 128 + 88.
    for (int i = 0; i < 300; ++i) zhe += "Ж";
    // Covers null, empty, non-ASCII and control characters. The list has a lone null and then a
    // run of two at its end, which the format stores with different records.
    return ClassBuilder("Mossgrove.Data.Interop.Texts", kLibrary)
        .String("nullText", std::nullopt)
        .String("empty", "")
        .String("ascii", "plain")
        .String("cyrillic", "Привет, мир")
        .String("emoji", "🦊🌲")
        .String("escapes", "quote \" backslash \\ tab \t line \n bell \a")
        .String("longText", zhe)
        .Add("shared", MemberType::String(), shared)
        .Add("sharedAgain", MemberType::String(), shared)
        .Add("list", MakeArray(MemberType::String(), {Value::String("a"), Value::Null(), shared,
                                                      Value::String("b"), Value::Null(), Value::Null()}))
        .Build();
}

Value Item(int id, std::optional<std::string> tag) {
    return ClassBuilder("Mossgrove.Data.Interop.Item", kLibrary)
        .Int32("id", id)
        .String("tag", std::move(tag))
        .Build();
}

Value Arrays() {
    Value a = Item(1, "a"), b = Item(2, std::nullopt), c = Item(3, "c");
    // The slots not filled below stay null and form runs of three lengths: one at index 1, three
    // at 3 to 5, and 302 at 7 to 308. The last is too long for a one-byte count and needs the
    // record with a 32-bit one.
    std::vector<Value> items(310);
    items[0] = a;
    items[2] = b;
    // The same object as slot 0, so it must come out as a reference and not as a second copy; the
    // mixed array below uses it once more.
    items[6] = a;
    items[309] = c;
    std::vector<Value> numbers;
    // A List<T> is serialised with its whole backing array, spare slots included. Seventeen is one
    // past 16, the point where a list filled by Add doubles its array to 32 slots.
    for (int i = 0; i < 17; ++i) numbers.push_back(Value::Int32(i * i));
    Value emptyList = MakeList(Cls("Mossgrove.Data.Interop.Item"), {});
    // MakeList gives this list an empty array of its own, so its first field, _items, is then
    // pointed at the first list's array. Otherwise two arrays would be written where Mono writes
    // one and a reference to it.
    Value otherEmptyList = MakeList(Cls("Mossgrove.Data.Interop.Item"), {});
    // List<T> shares one static empty array among all empty lists of a T.
    otherEmptyList.GetObject()->AsClass()->values[0] = emptyList.AsClass().Get("_items");
    const std::int32_t ints[] = {1, -2, std::numeric_limits<std::int32_t>::max()};
    // Empty arrays of several element types are here because an array's record depends on its
    // element type even with nothing in it. The chars end with 0xd83e and 0xdd8a, the two
    // surrogate halves of U+1F98A, which have no UTF-8 form on their own and can only be encoded
    // as a pair.
    return ClassBuilder("Mossgrove.Data.Interop.Arrays", kLibrary)
        .Add("ints", MakeInt32Array(ints))
        .Add("bools", MakeBoolArray({true, false, true}))
        .Add("emptyInts", MakeInt32Array({}))
        .Add("emptyBools", MakeBoolArray({}))
        .Add("emptyStrings", MakeArray(MemberType::String(), {}))
        .Add("emptyItems", MakeArray(Cls("Mossgrove.Data.Interop.Item"), {}))
        .Add("items", MakeArray(Cls("Mossgrove.Data.Interop.Item"), items))
        .Add("mixed", MakeArray(MemberType::Object(),
                                {Value::Int32(1), Value::String("s"), Value::Null(), Value::Bool(true), a,
                                 Value::Of(2.5), Value::Of(std::int64_t{7})}))
        .Add("jagged",
             MakeArray(MemberType::PrimitiveArray(PrimitiveType::Int32),
                       {MakeInt32Array(std::vector<std::int32_t>{1, 2}), Value::Null(), MakeInt32Array({})}))
        .Add("emptyList", emptyList)
        .Add("otherEmptyList", otherEmptyList)
        .Add("numbers", MakeList(MemberType::Primitive(PrimitiveType::Int32), numbers))
        .Add("bytes", MakeArray(MemberType::Primitive(PrimitiveType::Byte),
                                {Value::Of(std::uint8_t{0}), Value::Of(std::uint8_t{255}),
                                 Value::Of(std::uint8_t{16})}))
        .Add("chars", MakeArray(MemberType::Primitive(PrimitiveType::Char),
                                {Value::Of(Char{0x416}), Value::Of(Char{'x'}), Value::Of(Char{0xd83e}),
                                 Value::Of(Char{0xdd8a})}))
        .Add("doubles",
             MakeArray(MemberType::Primitive(PrimitiveType::Double), {Value::Of(0.1), Value::Of(-1e300)}))
        .Build();
}

// The members overlap on purpose: first, all, again, last and lastAgain hold 29 uses of just 20
// items, so the file must contain 20 objects and references for the rest.
Value Crowd() {
    std::vector<Value> all;
    for (int i = 0; i < 20; ++i) all.push_back(Item(i, "item " + std::to_string(i)));
    std::vector<Value> again;
    // Takes items from the vector above instead of calling Item again; new ones with equal fields
    // would be separate objects and change the bytes.
    for (int i : {3, 3, 0, 19, 4, 3}) again.push_back(all[std::size_t(i)]);
    return ClassBuilder("Mossgrove.Data.Interop.Crowd", kLibrary)
        .Add("first", all[0])
        .Add("all", MakeArray(Cls("Mossgrove.Data.Interop.Item"), all))
        .Add("again", MakeList(Cls("Mossgrove.Data.Interop.Item"), again))
        .Add("last", all[19])
        .Add("lastAgain", all[19])
        .Build();
}

// Uses limits and awkward values to show up mistakes in width, sign or byte order. The TimeSpan
// counts ticks of 100 ns, so 54,000,000,000 is 5400 seconds, or an hour and a half. The DateTime
// is given as its raw 64 bits, with the kind in the top two bits above the ticks. The boxed
// members are declared as Object, so the type of the value has to be stored along with it.
Value Primitives() {
    return ClassBuilder("Mossgrove.Data.Interop.AllPrimitives", kLibrary)
        .Bool("b", true)
        .Add("by", Value::Of(std::uint8_t{200}))
        .Add("sb", Value::Of(std::int8_t{-100}))
        .Add("s", Value::Of(std::int16_t{-30000}))
        .Add("us", Value::Of(std::uint16_t{60000}))
        .Int32("i", std::numeric_limits<std::int32_t>::min())
        .Add("ui", Value::Of(std::numeric_limits<std::uint32_t>::max()))
        .Add("l", Value::Of(std::numeric_limits<std::int64_t>::max()))
        .Add("ul", Value::Of(std::numeric_limits<std::uint64_t>::max()))
        .Add("f", Value::Of(0.1f))
        .Add("d", Value::Of(-1.5e-300))
        .Add("c", Value::Of(Char{'q'}))
        .Add("cyrillicChar", Value::Of(Char{0x416}))
        .Add("m", Value::Of(Decimal{"12345.678"}))
        .Add("ts", Value::Of(TimeSpan{54'000'000'000}))
        .Add("dt", Value::Of(DateTime{5250201404427387904ull}))
        .Add("boxedInt", MemberType::Object(), Value::Int32(42))
        .Add("boxedString", MemberType::Object(), Value::String("boxed"))
        .Null("boxedNull", MemberType::Object())
        .Build();
}

// Marked as a struct, unlike Item. Shapes uses it as a plain member, as array elements and boxed
// in an Object member, with a new Value for each since structs are not shared by reference.
Value Point(int x, std::optional<std::string> label) {
    return ClassBuilder("Mossgrove.Data.Interop.Point", kLibrary)
        .ValueType()
        .Int32("x", x)
        .String("label", std::move(label))
        .Build();
}

Value Deeper(bool flag) {
    return ClassBuilder("Mossgrove.Data.Interop.Outer+Inner+Deeper", kLibrary).Bool("flag", flag).Build();
}

Value Shapes() {
    // Deeper occurs twice in this graph, inside Inner and again as a direct member. They are two
    // objects of one class, so the second can point back to the class description already written.
    Value inner = ClassBuilder("Mossgrove.Data.Interop.Outer+Inner", kLibrary)
                      .Int32("depth", 2)
                      .Add("deeper", Deeper(true))
                      .Build();
    // The two enum members share one type, with a positive and a negative value, so the number
    // must be stored as signed.
    return ClassBuilder("Mossgrove.Data.Interop.Shapes", kLibrary)
        .Add("point", Point(3, "p"))
        .Add("points",
             MakeArray(Cls("Mossgrove.Data.Interop.Point"), {Point(1, std::nullopt), Point(2, "two")}))
        .Add("boxedPoint", MemberType::Object(), Point(9, "boxed"))
        .Add("kind", MakeEnum("Mossgrove.Data.Interop.Kind", kLibrary, 5))
        .Add("otherKind", MakeEnum("Mossgrove.Data.Interop.Kind", kLibrary, -2))
        .Add("outer", ClassBuilder("Mossgrove.Data.Interop.Outer", kLibrary).Add("inner", inner).Build())
        .Add("deeper", Deeper(false))
        .Build();
}

// The root of a file need not be a class instance; here the whole graph is one string.
Value RootString() {
    return Value::String("just text");
}

// An array as the root, with a run of two nulls between values of different types.
Value RootObjects() {
    return MakeArray(MemberType::Object(), {Value::Int32(7), Value::Null(), Value::Null(), Value::String("x"),
                                            Item(1, std::nullopt)});
}

// An empty list as the root, with the same element type as SaveGraph, so the type must be named
// though no item carries it.
Value EmptyList() {
    return MakeList(Cls("Mossgrove.Data.ISavable"), {});
}

}  // namespace

Value SaveGraph() {
    // Among the five names are Cyrillic, an emoji, a null and an empty string, so the name field
    // is tried in each of these forms inside a realistic save.
    std::vector<Value> characters = {Character("Player", 2, 6, 0, 0, 0), Character("Лиса", 0, 4, 1, 1, 2),
                                     Character("🦊 Kit", 1, 1, 2, 0, 3),
                                     Character(std::nullopt, 0, 1, 2, 1, 1), Character("", 0, 2, 2, 0, 4)};
    ClassBuilder phenotype("Mossgrove.Menu.Customization.CustomizationData+Phenotype", kLibrary);
    int gene = 1;
    // The genes get 1 to 14 in this order, from eyes = 1 to tail = 14; as no two are equal,
    // swapped members cannot go unnoticed.
    for (const char* name : {"eyes", "head1", "head2", "head3", "ears", "bellyThin", "bellyFat", "neckThick",
                             "neckThin", "armsThick", "armsThin", "legsThick", "legsThin", "tail"})
        phenotype.Int32(name, gene++);
    const std::int32_t upgrades[] = {0, 2, 5, 1};
    const std::int32_t levels[] = {3, 1, 0, 0, 7};
    std::vector<Value> records = {
        ClassBuilder("Mossgrove.Data.UpgradeSaveData", kLibrary)
            .Add("currentUpgradeLevel", MakeInt32Array(upgrades))
            .Build(),
        ClassBuilder("Mossgrove.Data.CustomizationSaveData", kLibrary)
            .Bool("firstLaunch", false)
            .Bool("showTutorial", true)
            .Add("boughtMagic", MakeBoolArray({true, false, false}))
            .Add("boughtSkins", MakeBoolArray({true, true, false, false, false}))
            .Add("boughtHats", MakeBoolArray({true, false}))
            .Add("babyBoughtSkins", MakeBoolArray({true, false, false, false, false}))
            .Add("phenotype", phenotype.Build())
            .Int32("magicCurrentIndex", 0)
            .Int32("skinCurrentIndex", 1)
            .Int32("hatCurrentIndex", 0)
            .Build(),
        ClassBuilder("Mossgrove.Data.Levels.LevelSaveData", kLibrary)
            .Add("startedLevels", MakeInt32Array(levels))
            .Build(),
        ClassBuilder("Mossgrove.Data.MoneySaveData", kLibrary).Int32("gold", 1250).Int32("food", 37).Build(),
        ClassBuilder("Mossgrove.Skills.SkillSaveData", kLibrary)
            .Add("characters", MakeList(Cls("Mossgrove.Skills.SkillData+CharacterSkills"), characters))
            .Build(),
        ClassBuilder("Mossgrove.Data.HomeSaveData", kLibrary)
            .Bool("homeTutorialFinished", true)
            .Add("boughtImprovements", MakeBoolArray({true, false, true}))
            .Build(),
        ClassBuilder("Mossgrove.Data.AchievementSaveData", kLibrary)
            .Bool("achievementTutorFinished", false)
            .Add("achieveSavings", MakeArray(Cls("Mossgrove.Data.AchievementSaveData+AchieveSave"),
                                             {AchieveSave(true, 10, true), AchieveSave(false, 3, false),
                                              AchieveSave(false, 0, false), AchieveSave(true, 250, false)}))
            .Build(),
    };
    // The list is declared by ISavable while its records are of seven different classes, so each
    // one has to bring its own class description.
    return MakeList(Cls("Mossgrove.Data.ISavable"), records);
}

// The table is made on the first call, so it is ready whenever test registration in another file
// asks for it. It holds function pointers, and a graph is built only when a test calls build().
// Names become both file names and test name suffixes, so they must be unique and keep to letters,
// digits and underscores.
const std::vector<InteropCase>& InteropCases() {
    static const std::vector<InteropCase> cases = {
        {"save", SaveGraph},         {"texts", Texts},
        {"arrays", Arrays},          {"crowd", Crowd},
        {"primitives", Primitives},  {"shapes", Shapes},
        {"root_string", RootString}, {"root_objects", RootObjects},
        {"empty_list", EmptyList},
    };
    return cases;
}

}  // namespace nrbf_test
