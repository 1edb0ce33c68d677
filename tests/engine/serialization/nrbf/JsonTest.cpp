/*
 * Turns object graphs into JSON with ToJson and compares the dumped text as a whole, so member
 * order and number format count as much as the values. Graphs come from a stored stream or are put
 * together in code with the builder helpers. The last test covers graphs that ToJson must refuse
 * with a SerializationError, either because their fields contradict each other or because the
 * output would grow past a budget.
 */
#include <gtest/gtest.h>

#include "engine/serialization/nrbf/InteropCases.h"
#include "engine/serialization/nrbf/Nrbf.h"
#include "engine/serialization/nrbf/TestFiles.h"

namespace nrbf_test {
namespace {

using namespace engine::nrbf;

TEST(Json, ShowsASaveTheWayMonoSeesIt) {
    // fixtures/save.json is the peer's reflection-based view of the graph it wrote.
    const auto expected = nlohmann::ordered_json::parse(ReadText(FixturesDir() / "save.json"));
    // One line tests the reader and ToJson together on stored bytes, the other the graph built in
    // code, so a failure in just one of them tells which side is off.
    EXPECT_EQ(ToJson(Read(ReadBytes(FixturesDir() / "save.bin"))).dump(), expected.dump());
    EXPECT_EQ(ToJson(SaveGraph()).dump(), expected.dump());
}

TEST(Json, ShowsEachKindOfValue) {
    const Value root = ClassBuilder("Game.All", kLibrary)
                           .Add("list", MakeList(MemberType::Primitive(PrimitiveType::Int32),
                                                 {Value::Int32(1), Value::Int32(2), Value::Int32(3)}))
                           .Add("kind", MakeEnum("Game.Kind", kLibrary, 2))
                           .Null("callback", MemberType::SystemClass("System.Action"))
                           .String("name", "Лиса")
                           .Add("letter", Value::Of(Char{0x416}))
                           .Add("price", Value::Of(Decimal{"1.50"}))
                           .Add("wait", Value::Of(TimeSpan{600'000'000}))
                           .Add("small", Value::Of(std::int8_t{-3}))
                           .Add("flags", MakeBoolArray({true, false}))
                           .Build();
    // The decimal is shown as a string, which keeps its trailing zero, while the time span appears
    // as its raw tick count and the enum as its number.
    EXPECT_EQ(ToJson(root).dump(),
              R"({"class":"Game.All","list":[1,2,3],"kind":2,"callback":null,"name":"Лиса","letter":"Ж",)"
              R"("price":"1.50","wait":600000000,"small":-3,"flags":[true,false]})");
}

TEST(Json, RejectsWhatCannotBeShown) {
    Value list = MakeList(MemberType::String(), {Value::String("a")});
    list.GetObject()->AsClass()->values[1] = Value::Int32(5);  // _size beyond the 4 slots
    EXPECT_THROW(ToJson(list), SerializationError);

    // Forty levels of two references each would expand to 2^40 values; the budget stops it.
    Value level = Value::String("leaf");
    // Both members get the same object, so memory grows by one object per level while the JSON
    // would double.
    for (int i = 0; i < 40; ++i)
        level = ClassBuilder("Game.Twice", kLibrary).Add("a", level).Add("b", level).Build();
    EXPECT_THROW(ToJson(level, 10000), SerializationError);
    EXPECT_NO_THROW(ToJson(Value::String("small"), 1));
}

}  // namespace
}  // namespace nrbf_test
