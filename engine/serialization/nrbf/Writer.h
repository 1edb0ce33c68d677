#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serialization/nrbf/ByteWriter.h"
#include "engine/serialization/nrbf/Object.h"
#include "engine/serialization/nrbf/PointerMap.h"

namespace engine::nrbf {

// Writes an object graph as the records, order and ids .NET's BinaryFormatter (as Mono 6.8
// writes it) produces for the same graph:
//  - the root, then every referenced object breadth-first in the order first referenced;
//  - one id counter for objects and libraries; looking an object up consumes an id even when
//    it already has one, unless it is the object looked up just before (the formatter caches
//    the last lookup); inline value types take the next id negated;
//  - a library is written just before the first record that names it, when the members
//    of the object that needs it are gathered;
//  - a class seen before with the same layout is written as ClassWithId.
// Throws SerializationError for graphs the format cannot hold (mistyped members, a root that
// is not an object, value types nested in themselves).
class Writer {
public:
    static std::vector<std::uint8_t> Write(const Value& root);

private:
    struct WrittenLayout {
        const ClassLayout* layout;
        std::int32_t id;  // object whose record carried the layout
    };

    explicit Writer(std::vector<std::uint8_t>& out) : bytes_(out) {}
    void WriteGraph(const Value& root);
    std::int32_t IdOf(const Object* object, bool& isNew);
    std::int32_t NextValueTypeId() { return -(nextId_++); }
    std::int32_t Library(const std::string& name);
    std::int32_t LibraryId(const std::string& name) const;
    std::int32_t KnownLayout(const ClassLayout& layout);
    void BeginRecord(RecordType type);
    void FlushNulls();
    void WriteTopLevel(const Object& object, std::int32_t id);
    void WriteClass(const ClassObject& object, std::int32_t id, std::size_t depth);
    void WriteClassRecord(const ClassObject& object, std::int32_t id);
    void WriteTypeInfo(const MemberType& type);
    void WriteArray(const ArrayObject& array, std::int32_t id, std::size_t depth);
    void WriteMemberValue(const MemberType& type, const Value& value, std::size_t depth);
    void WriteElement(const MemberType& elementType, const Value& value, std::size_t depth);
    void WriteReference(const ObjectPtr& object);
    void WriteString(const ObjectPtr& object);
    void WritePrimitive(const Value& value);
    void WriteChars(const std::vector<Value>& elements);

    ByteWriter bytes_;
    std::int32_t nextId_ = 1;
    const Object* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    std::size_t pendingNulls_ = 0;
    PointerMap ids_;
    std::vector<std::pair<std::string, std::int32_t>> libraries_;  // few: searched in order
    std::vector<WrittenLayout> layouts_;  // the first layout written under each class name
    PointerMap layoutIds_;                // every layout object known to match a written record
    PointerMap libraryAt_;                // library string objects already resolved to their id
    std::vector<const Object*> queue_;    // objects referenced but not yet written, from queueHead_
    std::size_t queueHead_ = 0;
};

}  // namespace engine::nrbf
