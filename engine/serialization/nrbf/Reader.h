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
    struct Layout {
        std::string name;
        std::string library;
        std::vector<std::string> names;
        std::vector<MemberType> types;
    };
    struct Fixup {
        Object* owner;
        std::size_t index;
        std::int32_t id;
        std::size_t offset;
    };

    Reader(std::span<const std::uint8_t> data, const ReadOptions& options);
    Value ReadAll();

    RecordType NextRecord(const char* what);
    void ReadLibrary();
    ObjectPtr ReadObjectRecord(RecordType type, std::size_t depth, bool nested);
    ObjectPtr ReadClass(RecordType type, std::size_t depth, bool nested);
    ObjectPtr ReadArraySingle(RecordType type, std::size_t depth);
    ObjectPtr ReadBinaryArray(std::size_t depth);
    void ReadElements(Object& owner, std::size_t count, std::size_t depth);
    Value ReadValue(const MemberType& type, Object& owner, std::size_t index, std::size_t depth, const char* what);
    MemberType ReadTypeInfo(BinaryType type, const char* what);
    BinaryType ReadBinaryType(const char* what);
    PrimitiveType ReadPrimitiveType(const char* what);
    std::int32_t ReadLength(const char* what, std::size_t minBytesEach);
    void TakeSlots(std::size_t count, const char* what);
    void Register(std::int32_t id, const ObjectPtr& object, std::size_t offset);
    const std::string& LibraryById(std::int32_t id, std::size_t offset);
    void Link();
    void CheckGraph();
    void BreakLinks();

    ByteReader in_;
    ReadOptions options_;
    std::size_t slotsLeft_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const Layout>> layouts_;
    std::unordered_map<std::int32_t, ObjectPtr> objects_;
    std::unordered_map<const Object*, std::int32_t> idOf_;
    std::vector<Fixup> fixups_;
};

}  // namespace engine::nrbf
