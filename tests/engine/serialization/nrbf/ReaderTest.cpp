/*
 * Feeds streams to Read and checks the graph, mostly through its JSON, or the text of the error.
 * Valid streams come first and show that different records for the same content give the same
 * graph. A table of malformed streams follows, each paired with a part of the message it must
 * cause. The last tests damage stored files or use random bytes, where only the kind of outcome
 * matters. Hand-made input is assembled with StreamBytes, so the calls in a chain follow the byte
 * order of the stream.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/serialization/nrbf/Nrbf.h"
#include "engine/serialization/nrbf/StreamBytes.h"
#include "engine/serialization/nrbf/TestFiles.h"

namespace nrbf_test {
namespace {

using namespace engine::nrbf;

// An error from Read is not caught here, so a stream that should be valid fails its test by the
// exception.
std::string ReadJson(const std::vector<std::uint8_t>& bytes) {
    return ToJson(Read(bytes)).dump();
}

// ---- record variants that .NET writers produce besides the ones our writer picks

TEST(Reader, ArrayRecordVariantsReadAlike) {
    // The same three-slot object array as ArraySingleObject and as BinaryArray, with a boxed
    // Int32, a string and nulls written one by one, as a 256-run and as a 32-bit run.
    auto objects = [](bool binaryArray, int nullRecord) {
        StreamBytes s;
        s.Header();
        if (binaryArray)
            s.U8(7).I32(1).U8(0).I32(1).I32(3).U8(2);
        else
            s.U8(16).I32(1).I32(3);
        // The boxed integer is record type 8 followed by primitive type 8 for Int32, then its
        // value. The string record carries its own object id, 2.
        s.U8(8).U8(8).I32(-5).U8(6).I32(2).Str("s");
        // Two of the three slots are filled by now, so each variant stands for exactly one null.
        // Record 13 has a one-byte count and record 14 a four-byte count.
        if (nullRecord == 10) s.U8(10);
        if (nullRecord == 13) s.U8(13).U8(1);
        if (nullRecord == 14) s.U8(14).I32(1);
        return s.End().bytes;
    };
    const std::string expected = R"([-5,"s",null])";
    for (bool binaryArray : {false, true})
        for (int nullRecord : {10, 13, 14}) {
            SCOPED_TRACE(testing::Message()
                         << "BinaryArray " << binaryArray << ", null record " << nullRecord);
            EXPECT_EQ(ReadJson(objects(binaryArray, nullRecord)), expected);
        }
    // Primitive elements as ArraySinglePrimitive and as a BinaryArray of Int32.
    auto ints = StreamBytes().Header().U8(15).I32(1).I32(2).U8(8).I32(4).I32(-4).End().bytes;
    // Array kind 0, rank 1, length 2 and element kind 0 for primitive come before the Int32 type.
    // In both forms the values follow bare, without a record for each element.
    auto binaryInts =
        StreamBytes().Header().U8(7).I32(1).U8(0).I32(1).I32(2).U8(0).U8(8).I32(4).I32(-4).End().bytes;
    EXPECT_EQ(ReadJson(ints), "[4,-4]");
    EXPECT_EQ(ReadJson(binaryInts), "[4,-4]");
    auto strings = StreamBytes().Header().U8(17).I32(1).I32(2).U8(6).I32(2).Str("a").U8(10).End().bytes;
    EXPECT_EQ(ReadJson(strings), R"(["a",null])");
}

TEST(Reader, ResolvesForwardAndSharedReferencesAndReusedLayouts) {
    // root {a, b} both refer to object 3, written after the root; object 4 reuses its layout.
    StreamBytes s;
    s.Header().Library(2);
    // The three names are followed by three type bytes, 2 for Object, and then by the library id.
    s.U8(5).I32(1).Str("Root").I32(3).Str("a").Str("b").Str("c").U8(2).U8(2).U8(2).I32(2);
    // Neither object 3 nor object 4 has been read at this point, so the references can only be
    // resolved later.
    s.Ref(3).Ref(3).Ref(4);
    s.IntClass(3, "Point", {"x", "y"}, 2).I32(1).I32(2);
    // Object 4 names object 3 as the owner of its layout and therefore brings only its values, 5
    // and 6.
    s.U8(1).I32(4).I32(3).I32(5).I32(6);
    const Value root = Read(s.End().bytes);
    const ClassObject& c = root.AsClass();
    // Compares object identity, since the JSON below would look the same for two equal copies.
    EXPECT_EQ(c.Get("a").GetObject(), c.Get("b").GetObject())
        << "one object referenced twice stays one object";
    EXPECT_EQ(c.Library(), "Lib");
    EXPECT_EQ(ToJson(root).dump(),
              R"({"class":"Root","a":{"class":"Point","x":1,"y":2},"b":{"class":"Point","x":1,"y":2},)"
              R"("c":{"class":"Point","x":5,"y":6}})");
}

TEST(Reader, LibraryRecordsMayPrecedeNestedRecords) {
    // A library first named by a value-type element in the middle of an array.
    StreamBytes s;
    // Library records take up no slot: the null, the pair and the last null make up the length of
    // 3, although two libraries are written between them.
    s.Header().U8(16).I32(1).I32(3).U8(10);
    s.Library(5, "Late").IntClass(-2, "Pair", {"v"}, 5).I32(7);
    s.Library(6, "Later").U8(10);
    const Value root = Read(s.End().bytes);
    const ClassObject& pair = root.AsArray().elements[1].AsClass();
    EXPECT_EQ(pair.Library(), "Late");
    EXPECT_TRUE(pair.valueType) << "an inline record is a value type";
    EXPECT_EQ(ToJson(root).dump(), R"([null,{"class":"Pair","v":7},null])");
}

// ---- malformed input: one clear SerializationError each

struct BadStream {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    std::string name;
    // A function, so the stream is built when its test runs and not while the table is
    // initialised.
    std::function<std::vector<std::uint8_t>()> bytes;
    std::string message;  // part of the error message
};

// GoogleTest finds this by argument-dependent lookup and prints the case name with it instead of
// the raw bytes of the struct.
void PrintTo(const BadStream& b, std::ostream* out) {
    *out << b.name;
}

class MalformedStream : public ::testing::TestWithParam<BadStream> {};

TEST_P(MalformedStream, IsRejectedWithAClearError) {
    const auto bytes = GetParam().bytes();
    try {
        Read(bytes);
        // Reached only if Read returns normally. An exception of another type is not caught below
        // and fails the test too.
        FAIL() << "no error";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Builds a chain of `length` holders that reuse the layout of object 1, for the two ways depth can
// arise. Inline, each record sits inside the member of the one before, so the parser itself has to
// nest. With references the records lie side by side and only the finished graph is deep. The
// table expects a different message for each.
std::vector<std::uint8_t> Chain(int length, bool inlineRecords) {
    StreamBytes s;
    s.Header().Library(2);
    if (inlineRecords) {
        s.ObjectHolder(1, 2);
        // The ids run from -2 to -length, which together with object 1 makes `length` objects; the
        // null then closes the innermost member.
        for (int i = 2; i <= length; ++i) s.U8(1).I32(-i).I32(1);
        s.U8(10);
    } else {
        s.ObjectHolder(1, 2).Ref(3);
        // Id 2 belongs to the library, so the holders go on from 3. For length 200 the last one is
        // 201 and refers to 202, the string written after the loop.
        for (int i = 3; i <= length + 1; ++i) s.U8(1).I32(i).I32(1).Ref(i + 1);
        s.U8(6).I32(length + 2).Str("end");
    }
    return s.End().bytes;
}

// The header takes 1 + 4 * 4 = 17 bytes, which is why the unknown record 0x63 is reported at
// offset 17 as type 99. StringLongerThanStream leaves out End on purpose: with it, two bytes would
// be left instead of the one its message names.
const BadStream kBadStreams[] = {
    {"Empty", [] { return std::vector<std::uint8_t>{}; }, "stream is empty"},
    {"NotAStream",
     [] {
         // A stream has to begin with a 0 byte, the type of the header record. These four bytes
         // are also too few for a header, yet the message must name the wrong format and not a
         // truncation.
         return std::vector<std::uint8_t>{'<', 'x', 'm', 'l'};
     },
     "not an MS-NRBF stream"},
    {"WrongVersion", [] { return StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes; },
     "unsupported format version 2.0"},
    {"NoMessageEnd", [] { return StreamBytes().Header().U8(6).I32(1).Str("x").bytes; }, "truncated"},
    {"UnknownRecord", [] { return StreamBytes().Header().U8(0x63).bytes; },
     "offset 17: unknown record type 99"},
    {"ReferenceAtTopLevel", [] { return StreamBytes().Header().Ref(1).End().bytes; },
     "unexpected MemberReference record between objects"},
    {"SecondHeader", [] { return StreamBytes().Header().Header().bytes; }, "a second SerializedStreamHeader"},
    {"UntypedMembers", [] { return StreamBytes().Header().U8(3).I32(1).Str("C").I32(0).I32(2).End().bytes; },
     "members without types"},
    {"RootMissing", [] { return StreamBytes().Header(9).U8(6).I32(1).Str("x").End().bytes; },
     "root object id 9 is not in the stream"},
    {"DuplicateId",
     [] { return StreamBytes().Header().U8(6).I32(1).Str("x").U8(6).I32(1).Str("y").End().bytes; },
     "object id 1 is defined twice"},
    {"UnknownReference",
     [] { return StreamBytes().Header().Library(2).ObjectHolder(1, 2).Ref(42).End().bytes; },
     "reference to unknown object id 42"},
    {"UnknownLibrary", [] { return StreamBytes().Header().IntClass(1, "C", {"a"}, 7).I32(0).End().bytes; },
     "unknown library id 7"},
    {"UnknownLayout", [] { return StreamBytes().Header().U8(1).I32(1).I32(5).End().bytes; },
     "unknown class id 5"},
    {"StringLongerThanStream", [] { return StreamBytes().Header().U8(6).I32(1).U8(100).U8('a').bytes; },
     "string value needs 100 bytes, only 1 left"},
    {"BadLengthPrefix",
     [] {
         // Each prefix byte carries seven bits of the length, and its high bit says that another
         // follows. Four times 0xff and a 0x7f make 35 set bits, more than a 32-bit length can
         // hold.
         return StreamBytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).End().bytes;
     },
     "invalid length prefix"},
    {"HugePrimitiveArray",
     [] { return StreamBytes().Header().U8(15).I32(1).I32(0x7fffffff).U8(8).End().bytes; },
     "longer than the"},
    {"HugeNullRuns",
     [] { return StreamBytes().Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).End().bytes; },
     "needs more memory than a stream of"},
    {"NegativeArrayLength", [] { return StreamBytes().Header().U8(16).I32(1).I32(-1).End().bytes; },
     "negative"},
    {"HugeMemberCount",
     [] { return StreamBytes().Header().Library(2).U8(5).I32(1).Str("C").I32(1 << 30).End().bytes; },
     "member count 1073741824 is longer than"},
    {"NullRunPastTheEnd", [] { return StreamBytes().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End().bytes; },
     "null run of 3 does not fit"},
    {"InvalidPrimitiveType",
     [] { return StreamBytes().Header().U8(15).I32(1).I32(1).U8(4).I32(0).End().bytes; },
     "invalid primitive type 4"},
    {"InvalidBinaryType",
     [] { return StreamBytes().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("a").U8(9).bytes; },
     "unknown binary type 9"},
    {"RectangularArray",
     [] { return StreamBytes().Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(2).End().bytes; },
     "multi-dimensional arrays"},
    {"ClassInStringMember",
     [] {
         StreamBytes s;
         // The member is declared with type 1, String, but the record that fills it is a class.
         s.Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("name").U8(1).I32(2);
         return s.IntClass(-2, "D", {}, 2).End().bytes;
     },
     "member value of type String holds a ClassWithMembersAndTypes record"},
    {"ReferenceCycle",
     [] {
         // Object 1 refers to 3, and 3 refers back to 1. The expected text stops before the id, so
         // either of them may be the one reported.
         return StreamBytes()
             .Header()
             .Library(2)
             .ObjectHolder(1, 2)
             .Ref(3)
             .U8(1)
             .I32(3)
             .I32(1)
             .Ref(1)
             .End()
             .bytes;
     },
     "reference cycle through object id"},
    {"ArrayHoldingItself", [] { return StreamBytes().Header().U8(16).I32(1).I32(1).Ref(1).End().bytes; },
     "reference cycle through object id 1"},
    {"DeepInlineNesting", [] { return Chain(200, true); }, "objects are nested deeper than 128 levels"},
    {"DeepReferenceChain", [] { return Chain(200, false); }, "object graph is nested deeper than 128 levels"},
};

// Names each case after its table row instead of its index, so a single one can be picked with a
// test filter.
INSTANTIATE_TEST_SUITE_P(Reader, MalformedStream, ::testing::ValuesIn(kBadStreams),
                         [](const auto& info) { return info.param.name; });

// Whatever the damage, reading ends in a result or a SerializationError: never a crash,
// another exception or a read out of bounds (the sanitizer build checks the last).
void ExpectReadOrError(const std::vector<std::uint8_t>& bytes) {
    try {
        Read(bytes);
    } catch (const SerializationError&) {
    }
}

TEST(Reader, EveryTruncationOfASaveIsAnError) {
    const auto save = ReadBytes(FixturesDir() / "save.bin");
    // Stops one short of the full size, so even a save that lacks just its last byte must be
    // refused.
    for (std::size_t n = 0; n < save.size(); ++n) {
        // A copy of exactly n bytes lets the sanitizer notice a read past the end, which would go
        // unseen inside the full buffer.
        std::vector<std::uint8_t> prefix(save.begin(), save.begin() + std::ptrdiff_t(n));
        EXPECT_THROW(Read(prefix), SerializationError) << "prefix of " << n << " bytes";
    }
}

TEST(Reader, SurvivesEverySingleByteCorruption) {
    const auto shapes = ReadBytes(FixturesDir() / "shapes.bin");
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::uint8_t delta : {1, 0x80, 0xff}) {
            auto damaged = shapes;
            // The sum wraps at 256, so the three deltas add one, flip the top bit and subtract
            // one: 0x00 becomes 0x01, 0x80 and 0xff. Some of these changes merely alter a value
            // and leave a valid stream, so both outcomes are accepted.
            damaged[i] = static_cast<std::uint8_t>(damaged[i] + delta);
            ExpectReadOrError(damaged);
        }
}

TEST(Reader, RandomBytesAreAnError) {
    // The fixed seed gives the same 200 inputs on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        // Lengths go from 0 to 511, so an empty stream is possible and the next steps have to
        // allow for it.
        std::vector<std::uint8_t> bytes(std::size_t(random() % 512));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        if (!bytes.empty() && round % 2) bytes[0] = 0;  // get past the header check half the time
        EXPECT_THROW(Read(bytes), SerializationError);
    }
}

}  // namespace
}  // namespace nrbf_test
