#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialization/nrbf/ByteReader.h"
#include "engine/serialization/nrbf/LayoutCache.h"
#include "engine/serialization/nrbf/Object.h"

namespace engine::nrbf {

class GraphArena;

struct ReadOptions {
    // Longest chain of objects (nested or referenced) accepted; bounds every recursive walk
    // of the graph, its destruction included.
    std::size_t maxDepth = 128;
    // Bytes of memory the graph and the read's tables may take; 0 means kBaseMemory plus
    // kMemoryPerByte per stream byte, so a few bytes cannot claim a huge allocation (a run of
    // 255 nulls takes two bytes on the wire and 255 slots in memory).
    std::size_t maxMemory = 0;
};

// Reads one MS-NRBF stream into an object graph. Every problem with the bytes (truncation,
// unknown records or ids, impossible lengths, reference cycles) throws one SerializationError.
// The objects of one graph share an arena (see GraphArena) and the class layouts are shared
// with earlier reads on the same thread (see LayoutCache).
class Reader {
public:
    // Far beyond any real save (a few kilobytes): a longer stream is refused unread.
    static constexpr std::size_t kMaxStreamBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kBaseMemory = 1024 * 1024;
    static constexpr std::size_t kMemoryPerByte = 48;

    static Value Read(std::span<const std::uint8_t> data, const ReadOptions& options = {});

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

private:
    static constexpr std::uint32_t kNoIndex = ~std::uint32_t{0};

    struct Fixup {
        std::uint32_t owner;  // node index
        std::size_t slot;
        std::int32_t id;
        std::size_t offset;
    };
    struct Edge {
        std::uint32_t from;
        std::uint32_t to;
    };
    // Where a node's owning pointer lives: slot `slot` of node `parent` for a record nested
    // in another, else owned[slot] (parent kNoIndex).
    struct Place {
        std::uint32_t parent;
        std::size_t slot;
    };
    struct Node {
        Object* object;
        Place place;
        std::int32_t id;
    };
    struct Library {
        std::int32_t id;
        std::string_view name;  // into the stream
    };
    struct ObjectRead {
        ObjectPtr object;  // null for a top-level record, which owned keeps
        std::uint32_t node;
    };
    // Tables reused by every read on a thread, so a read allocates only for its graph.
    struct Scratch {
        std::vector<Library> libraries;                              // searched in order while few
        std::unordered_map<std::int32_t, std::uint32_t> libraryIds;  // index by id, once many
        // Node index by object id. Writers number objects from 1 (value types from -1), so
        // ids up to the stream's size sit in two flat tables; others (hand-made streams) in a map.
        std::vector<std::uint32_t> positiveIds;
        std::vector<std::uint32_t> negativeIds;
        std::unordered_map<std::int32_t, std::uint32_t> otherIds;
        std::vector<Node> nodes;
        std::vector<ObjectPtr> owned;  // top-level records until the graph is handed out
        std::vector<Fixup> fixups;
        std::vector<Edge> edges;  // node -> node it holds, inline or by reference
        // Library ids of the layout being read: offset from the class name, name in the stream.
        std::vector<LayoutCache::LibraryUse> layoutLibraries;
        std::vector<std::uint32_t> graph;
        std::vector<std::uint8_t> marks;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;

        void Reset();
    };

    Reader(std::span<const std::uint8_t> data, const ReadOptions& options);
    ~Reader();
    Value ReadAll();

    RecordType NextRecord(const char* what);
    void ReadLibrary();
    ObjectRead ReadObjectRecord(RecordType type, std::size_t depth, Place place);
    ObjectRead ReadClass(RecordType type, std::size_t depth, Place place);
    ObjectRead ReadArraySingle(RecordType type, std::size_t depth, Place place);
    ObjectRead ReadBinaryArray(std::size_t depth, Place place);
    void ReadElements(ArrayObject& array, std::uint32_t owner, std::size_t count, std::size_t depth);
    // Appends the next member or element (a slot of node `owner`) to `out`.
    void ReadValueInto(std::vector<Value>& out, const MemberType& type, std::uint32_t owner,
                       std::size_t depth, const char* what);
    MemberType ReadTypeInfo(BinaryType type, const char* what);
    std::shared_ptr<const ClassLayout> ReadLayout(RecordType type);
    std::shared_ptr<const ClassLayout> KnownLayout(RecordType type, std::size_t start, std::uint64_t key);
    std::shared_ptr<const ClassLayout> BuildLayout(std::span<const std::uint8_t> record,
                                                   RecordType type) const;
    BinaryType ReadBinaryType(const char* what);
    PrimitiveType ReadPrimitiveType(const char* what);
    std::int32_t ReadLength(const char* what, std::size_t minBytesEach);
    // Counts `bytes` of memory against the read's limit; past it the stream is refused.
    void Charge(std::size_t bytes, const char* what);
    template <class T, class... Args>
    ObjectPtr NewObject(Args&&... args);
    ObjectRead Keep(ObjectPtr object, std::int32_t id, Place place, std::size_t offset);
    std::uint32_t* IndexSlot(std::int32_t id, bool add);
    const Library& LibraryById(std::int32_t id, std::size_t offset);
    const Library* FindLibrary(std::int32_t id) const;
    const ObjectPtr& PointerTo(std::uint32_t node) const;
    // Writes every reference into its slot; true if each leads to a later node.
    bool Link();
    void CheckGraph();
    void BreakLinks();

    ByteReader in_;
    ReadOptions options_;
    std::size_t memoryLimit_;
    std::size_t memoryLeft_;
    Scratch& s_;
    LayoutCache& layouts_;
    GraphArena* arena_;
    std::size_t linked_ = 0;  // fixups already written into their slots
};

}  // namespace engine::nrbf
