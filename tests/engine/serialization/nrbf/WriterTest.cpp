/*
 * Builds NRBF object graphs with the helper functions and ClassBuilder, then checks the values
 * themselves, the error text of Write, or what Read returns for the written bytes. Some tests edit
 * an object's values after Build: Value handles share their object, so the change shows in every
 * graph that holds it. That is how cycles are made here, and they are cut again before the test
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/serialization/nrbf/InteropCases.h"
#include "engine/serialization/nrbf/Nrbf.h"

namespace nrbf_test {
namespace {

using namespace engine::nrbf;

TEST(Builders, ListGrowsLikeAddingOneByOne) {
    struct Case {
        int count;
        std::size_t capacity;
    };
    // Capacity goes 0, 4, 8, 16, 32: it doubles only when an item arrives at a full list. Eight
    // items still fit in 8, the ninth makes it 16.
    for (Case c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{7, 8}, Case{8, 8}, Case{9, 16},
                   Case{17, 32}}) {
        SCOPED_TRACE(c.count);
        std::vector<Value> items;
        for (int i = 0; i < c.count; ++i) items.push_back(Value::String("x"));
        const Value list = MakeList(MemberType::String(), items);
        const ClassObject& l = list.AsClass();
        EXPECT_TRUE(l.IsGenericList());
        const auto& slots = l.Get("_items").AsArray().elements;
        EXPECT_EQ(slots.size(), c.capacity);
        EXPECT_EQ(l.Get("_size").AsInt32(), c.count);
        EXPECT_EQ(l.Get("_version").AsInt32(), c.count);
        for (std::size_t i = std::size_t(c.count); i < slots.size(); ++i) EXPECT_TRUE(slots[i].IsNull());
    }
}

TEST(Builders, NameGenericTypesWithQualifiedArguments) {
    const Value list = MakeList(MemberType::Class("Game.Item", kLibrary), {});
    EXPECT_EQ(list.AsClass().Name(), "System.Collections.Generic.List`1[[Game.Item, " + kLibrary + "]]");
    // Member 0 holds the backing array, so its type is the item's name with [] added, in the same
    // library.
    EXPECT_EQ(list.AsClass().MemberTypeAt(0), MemberType::Class("Game.Item[]", kLibrary));
    EXPECT_EQ(GenericTypeName("System.Action`1", {MemberType::Primitive(PrimitiveType::Int32)}),
              "System.Action`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    const Value kind = MakeEnum("Game.Kind", kLibrary, 2);
    EXPECT_TRUE(kind.AsClass().IsEnum());
    EXPECT_EQ(TypeOf(kind), MemberType::Class("Game.Kind", kLibrary));
}

TEST(Writer, RejectsGraphsTheFormatCannotHold) {
    // Turns the outcome of Write into text; "no error" makes a comparison fail readably when a bad
    // graph is accepted.
    auto message = [](const Value& root) -> std::string {
        try {
            Write(root);
        } catch (const SerializationError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message(Value::Int32(3)), "the root must be an object, not Int32");
    // Build does not check values against declared types; the mismatch surfaces in Write.
    const Value mistyped =
        ClassBuilder("Game.Money", kLibrary)
            .Add("gold", MemberType::Primitive(PrimitiveType::Int32), Value::String("many"))
            .Build();
    EXPECT_EQ(message(mistyped), "class Game.Money, member 'gold': declared Int32 but holds a string");
    const Value badArray = MakeArray(MemberType::Primitive(PrimitiveType::Boolean), {Value::Int32(1)});
    EXPECT_EQ(message(badArray), "an array of Boolean holds Int32");

    // A struct that contains itself would be written inline forever.
    Value loop = ClassBuilder("Game.Loop", kLibrary)
                     .ValueType()
                     .Null("self", MemberType::Class("Game.Loop", kLibrary))
                     .Build();
    loop.GetObject()->AsClass()->values[0] = loop;
    EXPECT_NE(message(loop).find("value types nested deeper than"), std::string::npos);
    loop.GetObject()->AsClass()->values[0] = Value::Null();  // break the cycle for the leak checker
}

TEST(Writer, WritesCyclesThatTheReaderRefuses) {
    // .NET graphs may be cyclic; this reader accepts only trees and shared subgraphs.
    Value a =
        ClassBuilder("Game.Node", kLibrary).Null("next", MemberType::Class("Game.Node", kLibrary)).Build();
    Value b = ClassBuilder("Game.Node", kLibrary).Add("next", a).Build();
    a.GetObject()->AsClass()->values[0] = b;
    // The nodes are not marked ValueType, so the cycle a, b, a can be written by reference and
    // Write ends.
    const auto bytes = Write(a);
    // The bytes are already filled, so cutting the cycle here does not change what Read sees.
    a.GetObject()->AsClass()->values[0] = Value::Null();
    EXPECT_THROW(Read(bytes), SerializationError);
}

TEST(Writer, SharesAnObjectReferencedTwice) {
    const Value shared = ClassBuilder("Game.Item", kLibrary).Int32("id", 1).Build();
    const Value root = ClassBuilder("Game.Pair", kLibrary).Add("a", shared).Add("b", shared).Build();
    const Value back = Read(Write(root));
    // Compares object identity: two equal copies with id 1 would fail.
    EXPECT_EQ(back.AsClass().Get("a").GetObject(), back.AsClass().Get("b").GetObject());
}

}  // namespace
}  // namespace nrbf_test
