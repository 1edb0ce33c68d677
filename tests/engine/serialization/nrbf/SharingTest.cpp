// A read shares class layouts with earlier reads on its thread, and its objects share one
// arena: neither may change what a read returns, nor let a limit or a lifetime slip.
#include <gtest/gtest.h>

#include <thread>

#include "engine/serialization/nrbf/LayoutCache.h"
#include "engine/serialization/nrbf/Nrbf.h"
#include "engine/serialization/nrbf/StreamBytes.h"
#include "engine/serialization/nrbf/TestFiles.h"

namespace nrbf_test {
namespace {

using namespace engine::nrbf;

// A class of library 2 whose member `item` is declared as class Item of library 3.
std::vector<std::uint8_t> BoxStream(std::string_view boxLibrary, std::string_view itemLibrary) {
    StreamBytes s;
    s.Header().Library(2, boxLibrary).Library(3, itemLibrary);
    s.U8(5).I32(1).Str("Box").I32(1).Str("item").U8(4).Str("Item").I32(3).I32(2).U8(10);
    return s.End().bytes;
}

TEST(ReaderSharing, SameRecordSharesItsLayoutOnlyWhileItsLibraryIdsNameTheSameLibraries) {
    const Value first = Read(BoxStream("Lib", "Items"));
    const Value again = Read(BoxStream("Lib", "Items"));
    EXPECT_EQ(first.AsClass().layout, again.AsClass().layout);
    // Byte for byte the same class record; only the libraries its ids stand for differ.
    const Value otherBox = Read(BoxStream("Other", "Items"));
    EXPECT_EQ(otherBox.AsClass().Library(), "Other");
    EXPECT_EQ(otherBox.AsClass().MemberTypeAt(0).library, "Items");
    const Value otherItem = Read(BoxStream("Lib", "Elsewhere"));
    EXPECT_EQ(otherItem.AsClass().Library(), "Lib");
    EXPECT_EQ(otherItem.AsClass().MemberTypeAt(0).library, "Elsewhere");
    EXPECT_EQ(first.AsClass().MemberTypeAt(0).library, "Items") << "an earlier graph keeps its layout";
}

TEST(ReaderSharing, KnownLayoutsStillCountAgainstTheLimits) {
    const auto save = ReadBytes(FixturesDir() / "save.bin");
    Read(save);  // every class record of the save is known from here on
    // Layouts known from an earlier read cost nothing new, but the objects still do: a budget
    // too small for the objects refuses the warm read as it does the cold one.
    for (const bool warm : {false, true}) {
        if (!warm) LayoutCache::ForThisThread().Clear();
        try {
            Read(save, ReadOptions{.maxDepth = 128, .maxMemory = 1500});
            FAIL() << "no error, warm " << warm;
        } catch (const SerializationError& e) {
            EXPECT_NE(std::string(e.what()).find("needs more memory than a stream of 3226 bytes may take"),
                      std::string::npos)
                << e.what();
        }
        Read(save);
    }
    // Cut inside the first class record, whose bytes are known up to there.
    const std::vector<std::uint8_t> cut(save.begin(), save.begin() + 0x110);
    EXPECT_THROW(Read(cut), SerializationError);
}

TEST(ReaderSharing, ObjectsOutliveTheirRootAndTheThreadThatReadThem) {
    const auto save = ReadBytes(FixturesDir() / "save.bin");
    const std::string expected = ToJson(Read(save)).dump();
    Value money;
    {
        const Value root = Read(save);
        money = root.AsClass().Get("_items").AsArray().elements[3];
    }
    EXPECT_EQ(ToJson(money).dump(), R"({"class":"Mossgrove.Data.MoneySaveData","gold":1250,"food":37})");

    // Several threads read at once (each with its own tables and layouts); their graphs
    // outlive them and die on yet another thread.
    std::vector<Value> graphs(4);
    std::vector<std::thread> readers;
    for (Value& graph : graphs)
        readers.emplace_back([&graph, &save] {
            for (int i = 0; i < 50; ++i) graph = Read(save);
        });
    for (std::thread& t : readers) t.join();
    for (const Value& graph : graphs) EXPECT_EQ(ToJson(graph).dump(), expected);
    std::thread([&graphs] { graphs.clear(); }).join();
}

TEST(ReaderSharing, ReferencesBackToEarlierObjectsAreCheckedAsAGraph) {
    // [ref 2, ref 3], string 2, Holder 3 -> ref 2: the last reference leads back to an
    // earlier record, which is no cycle, but makes a path of three objects.
    StreamBytes s;
    s.Header().Library(2).U8(16).I32(1).I32(2).Ref(2).Ref(3);
    s.U8(6).I32(2).Str("shared").ObjectHolder(3, 2).Ref(2);
    const auto bytes = s.End().bytes;
    const Value root = Read(bytes);
    EXPECT_EQ(ToJson(root).dump(), R"(["shared",{"class":"Holder","next":"shared"}])");
    EXPECT_EQ(root.AsArray().elements[0].GetObject(),
              root.AsArray().elements[1].AsClass().Get("next").GetObject());
    try {
        Read(bytes, ReadOptions{.maxDepth = 2});
        FAIL() << "no error";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 2 levels"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace nrbf_test
