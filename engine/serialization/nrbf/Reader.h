#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serialization/nrbf/ByteReader.h"
#include "engine/serialization/nrbf/Object.h"

namespace engine::nrbf {

struct ReadOptions {
    // Longest chain of objects (nested or referenced) accepted; bounds every recursive walk
    // of the graph, its destruction included.
    std::size_t maxDepth = 128;
    // Array elements plus class members the stream may create; 0 means 65536 + 16 per byte,
    // so a few bytes cannot claim a huge allocation (null runs are tiny on the wire).
    std::size_t maxSlots = 0;
};

// Reads one MS-NRBF stream into an object graph. Every problem with the bytes (truncation,
// unknown records or ids, impossible lengths, reference cycles) throws one SerializationError.
class Reader {
public:
    static Value Read(std::span<const std::uint8_t> data, const ReadOptions& options = {});

private:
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

    Reader(std::span<const std::uint8_t> data, const ReadOptions& options);
    Value ReadAll();

    RecordType NextRecord(const char* what);
    void ReadLibrary();
    std::uint32_t ReadObjectRecord(RecordType type, std::size_t depth, bool nested);
    std::uint32_t ReadClass(RecordType type, std::size_t depth, bool nested);
    std::uint32_t ReadArraySingle(RecordType type, std::size_t depth);
    std::uint32_t ReadBinaryArray(std::size_t depth);
    void ReadElements(std::uint32_t owner, std::size_t count, std::size_t depth);
    Value ReadValue(const MemberType& type, std::uint32_t owner, std::size_t slot, std::size_t depth,
                    const char* what);
    MemberType ReadTypeInfo(BinaryType type, const char* what);
    std::shared_ptr<const ClassLayout> ReadLayout(RecordType type);
    BinaryType ReadBinaryType(const char* what);
    PrimitiveType ReadPrimitiveType(const char* what);
    std::int32_t ReadLength(const char* what, std::size_t minBytesEach);
    void TakeSlots(std::size_t count, const char* what);
    std::uint32_t Register(std::int32_t id, ObjectPtr object, std::size_t offset);
    std::uint32_t* IndexSlot(std::int32_t id, bool add);
    const std::string& LibraryById(std::int32_t id, std::size_t offset);
    void Link();
    void CheckGraph();
    void BreakLinks();

    template <class T>
    static ObjectPtr NewObject(T&& data) {
        return std::make_shared<Object>(std::forward<T>(data));
    }

    ByteReader in_;
    ReadOptions options_;
    std::size_t slotsLeft_;
    std::vector<std::pair<std::int32_t, std::string>> libraries_;  // few: searched in order
    // Node index by object id. Writers number objects from 1 (value types from -1), so ids
    // up to the stream's size sit in two flat tables; others (hand-made streams) in a map.
    static constexpr std::uint32_t kNoIndex = ~std::uint32_t{0};
    std::vector<std::uint32_t> positiveIds_;
    std::vector<std::uint32_t> negativeIds_;
    std::unordered_map<std::int32_t, std::uint32_t> otherIds_;
    std::vector<ObjectPtr> nodes_;
    std::vector<std::int32_t> nodeIds_;
    std::vector<Fixup> fixups_;
    std::vector<Edge> edges_;  // node -> node it holds, inline or by reference
};

}  // namespace engine::nrbf
