#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/nrbf/Format.h"
#include "engine/serialization/nrbf/Object.h"

namespace engine::nrbf {

// Class layouts of records read before on this thread, with the exact bytes of each record
// (name, members, types, library ids). A save states the same dozen classes every time: a
// repeated read finds the record by its class name, compares its bytes and shares the
// layout instead of checking and copying every class, member, type and library name again.
// Layouts are immutable once built, so graphs on other threads may share them.
// Bounded (about 1 MiB at most): past kMaxEntries layouts, kMaxBytes of records or
// kMaxMembers members in all it starts over empty.
class LayoutCache {
public:
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::size_t kMaxBytes = 128 * 1024;
    static constexpr std::size_t kMaxMembers = 4096;
    // Larger records (hand-made streams with huge classes) are not worth keeping.
    static constexpr std::size_t kMaxRecord = 4 * 1024;

    // Where a record names a library: offset of the id from the record's start, and the
    // name it stood for (in the layout). The same bytes with ids that mean other libraries
    // are another layout.
    struct LibraryUse {
        std::uint32_t offset;
        std::string_view name;
    };
    struct Entry {
        std::uint64_t key;
        RecordType type;
        std::uint32_t bytesAt, bytesSize;  // in the cache's record bytes
        std::uint32_t librariesAt, librariesSize;
        std::shared_ptr<const ClassLayout> layout;
    };

    static LayoutCache& ForThisThread();

    // Key of a record: its type and class name.
    static std::uint64_t Key(RecordType type, std::string_view className);
    // The entry whose bytes start `stream` (the record's class name onwards), or null.
    const Entry* Find(std::uint64_t key, RecordType type, std::span<const std::uint8_t> stream) const;
    std::span<const LibraryUse> Libraries(const Entry& entry) const {
        return std::span(libraries_).subspan(entry.librariesAt, entry.librariesSize);
    }
    // `libraries` name strings of `layout`.
    void Insert(std::uint64_t key, RecordType type, std::span<const std::uint8_t> bytes,
                std::span<const LibraryUse> libraries, std::shared_ptr<const ClassLayout> layout);
    // Forgets every layout (a cold start, for benchmarks and tests).
    void Clear();

private:
    static constexpr std::size_t kSlots = 512;  // a power of two, at most half full
    static constexpr std::uint16_t kFree = 0xffff;

    std::vector<std::uint16_t> slots_;  // entry index by key, open addressing
    std::vector<Entry> entries_;
    std::string bytes_;  // every entry's record, one after another
    std::vector<LibraryUse> libraries_;
    std::size_t members_ = 0;
};

}  // namespace engine::nrbf
