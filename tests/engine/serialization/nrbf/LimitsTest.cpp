// Large and crafted streams: the reader's work grows with the stream, its memory stays within a
// fixed factor of the stream's size, and a stream far beyond any save is refused unread.
#include <gtest/gtest.h>

#include <malloc.h>

#include <functional>

#include <fmt/format.h>

#include "engine/serialization/nrbf/Nrbf.h"
#include "engine/serialization/nrbf/StreamBytes.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer replaces malloc, so glibc's heap counters would say nothing about the reader.
// GCC announces it with a macro, Clang through __has_feature.
#define NRBF_HEAP_MEASURED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NRBF_HEAP_MEASURED 0
#endif
#endif
#ifndef NRBF_HEAP_MEASURED
#define NRBF_HEAP_MEASURED 1
#endif

namespace nrbf_test {
namespace {

using namespace engine::nrbf;

// The sizes below scale with this count; the largest product, 255 * 40000 = 10,200,000, still fits
// an int.
constexpr int kMany = 40000;

// Returns the message of the SerializationError, or an empty string if the read succeeds. Other
// exceptions pass through and fail the test.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes, const ReadOptions& options = {}) {
    try {
        Read(bytes, options);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return {};
}

// Libraries 2 .. kMany+1, then an object of the last one holding an int.
StreamBytes ManyLibraries() {
    StreamBytes s;
    s.Header();
    for (int i = 0; i < kMany; ++i) s.Library(i + 2, "L" + std::to_string(i));
    s.IntClass(1, "Last", {"v"}, kMany + 1).I32(7);
    return s;
}

TEST(ReaderLimits, ManyLibrariesAreEachFoundByTheirId) {
    const Value root = Read(ManyLibraries().End().bytes);
    // The object names id 40001, which the loop wrote at i = 39999, so its library must be
    // "L39999".
    EXPECT_EQ(root.AsClass().Library(), "L" + std::to_string(kMany - 1));
    EXPECT_EQ(root.AsClass().Get("v").AsInt32(), 7);

    StreamBytes twice = ManyLibraries();
    // Id 20000 lies inside the range 2 to 40001 already written, so this record repeats an id.
    twice.Library(kMany / 2, "again");
    EXPECT_NE(ErrorOf(twice.End().bytes).find(fmt::format("library id {} is defined twice", kMany / 2)),
              std::string::npos);
    StreamBytes unknown;
    unknown.Header();
    for (int i = 0; i < kMany; ++i) unknown.Library(i + 2, "L");
    // Id 40002 is the first one past the last library written, 40001.
    unknown.IntClass(1, "Lost", {"v"}, kMany + 2).I32(7);
    EXPECT_NE(ErrorOf(unknown.End().bytes).find(fmt::format("unknown library id {}", kMany + 2)),
              std::string::npos);
}

std::size_t HeapInUse() {
    // Blocks that malloc gets straight from mmap are counted in hblkhd and not in uordblks. Large
    // vectors end up there, so both are needed.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Shapes that pack the most objects or slots into the fewest bytes, kMany of each.
struct Crafted {
    const char* name;
    std::function<void(StreamBytes&)> body;  // after the header; the root has id 1
    bool refused;
};

const Crafted kCrafted[] = {
    {"tiny strings",
     [](StreamBytes& s) {
         // Each string costs six bytes: record type, four bytes of id and a zero length.
         s.U8(16).I32(1).I32(kMany);
         for (int i = 0; i < kMany; ++i) s.U8(6).I32(i + 2).Str("");
     },
     false},
    {"empty objects of one layout",
     [](StreamBytes& s) {
         s.Library(2).U8(16).I32(1).I32(kMany);
         // The first element defines the layout under id 3. The others are nine bytes each, a new
         // id from 4 upwards and a pointer to layout 3.
         s.U8(5).I32(3).Str("E").I32(0).I32(2);
         for (int i = 1; i < kMany; ++i) s.U8(1).I32(i + 3).I32(3);
     },
     false},
    {"null members",
     [](StreamBytes& s) {
         // A member costs four bytes in all: two for its name, one for its type and one for its
         // null.
         s.Library(2).U8(5).I32(1).Str("Wide").I32(kMany);
         for (int i = 0; i < kMany; ++i) s.Str("m");
         for (int i = 0; i < kMany; ++i) s.U8(2);
         s.I32(2);
         for (int i = 0; i < kMany; ++i) s.U8(10);
     },
     false},
    {"references",
     [](StreamBytes& s) {
         // Object 2 is written after the array, so all 40000 references are read before their
         // target exists.
         s.U8(16).I32(1).I32(kMany);
         for (int i = 0; i < kMany; ++i) s.Ref(2);
         s.U8(6).I32(2).Str("shared");
     },
     false},
    {"bool arrays",
     [](StreamBytes& s) { s.U8(15).I32(1).I32(kMany).U8(1).bytes.resize(s.bytes.size() + kMany, 1); }, false},
    {"runs of 255 nulls",
     [](StreamBytes& s) {
         // Two bytes fill 255 slots, so about 80 KB of runs ask for 10,200,000 slots. That ratio
         // breaks the memory bound, hence the refusal.
         s.U8(16).I32(1).I32(255 * kMany);
         for (int i = 0; i < kMany; ++i) s.U8(13).U8(255);
     },
     true},
};

TEST(ReaderLimits, MemoryStaysWithinAFactorOfTheStreamOrTheStreamIsRefused) {
    for (const Crafted& c : kCrafted) {
        SCOPED_TRACE(c.name);
        StreamBytes s;
        s.Header();
        c.body(s);
        const std::vector<std::uint8_t> bytes = s.End().bytes;
        // Taken once the stream is built, so its own bytes are not charged to the reader.
        const std::size_t before = HeapInUse();
        std::string error;
        // Declared outside the try block so that the graph is still alive at the second heap
        // reading; otherwise its memory would already be freed and the growth would say little.
        Value graph;
        try {
            graph = Read(bytes);
        } catch (const SerializationError& e) {
            error = e.what();
        }
        const std::size_t grown = HeapInUse() - before;
        if (c.refused) {
            EXPECT_NE(error.find("needs more memory than a stream of"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(error, "");
        // Without usable heap counters only this bound is skipped; the checks on refusal still
        // run.
        if (NRBF_HEAP_MEASURED) {
            EXPECT_LE(grown, Reader::kBaseMemory + Reader::kMemoryPerByte * bytes.size())
                << bytes.size() << " bytes";
        }
        // The same stream under a budget of a tenth of what it needs is refused, not read.
        const std::string tight =
            ErrorOf(bytes, ReadOptions{.maxMemory = Reader::kMemoryPerByte * bytes.size() / 10});
        EXPECT_NE(tight.find("needs more memory"), std::string::npos) << tight;
    }
}

TEST(ReaderLimits, AStreamAboveSixteenMebibytesIsRefusedUnread) {
    StreamBytes s;
    // The array header is well formed, so the size of the stream is what gets it refused.
    s.Header().U8(15).I32(1).I32(Reader::kMaxStreamBytes).U8(2);
    s.bytes.resize(Reader::kMaxStreamBytes + 1);
    const std::string error = ErrorOf(s.bytes);
    EXPECT_NE(error.find("a stream of 16777217 bytes is larger than the 16 MiB a save may take"),
              std::string::npos)
        << error;
    // One byte under the limit the size check lets the stream through. The array still claims more
    // elements than there are bytes left, so the test rules out just the size message, not an
    // error as such.
    s.bytes.resize(Reader::kMaxStreamBytes - 1);
    EXPECT_EQ(ErrorOf(s.bytes).find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace nrbf_test
