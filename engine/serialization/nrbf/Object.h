#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/serialization/nrbf/MemberType.h"
#include "engine/serialization/nrbf/Value.h"

namespace engine::nrbf {

struct Member {
    std::string name;
    MemberType type;
    Value value;
};

struct ClassObject {
    std::string name;     // full type name, nested classes as "Outer+Inner"
    std::string library;  // full library name; empty for the system library
    std::vector<Member> members;  // in stream order
    // Value types (structs, enumerations) are written inline inside their container
    // instead of as a reference to a separate record.
    bool valueType = false;

    const Member* Find(std::string_view member) const;
    // Throws SerializationError naming the class if the member is missing.
    const Value& Get(std::string_view member) const;
    // System.Collections.Generic.List`1 with _items / _size / _version.
    bool IsGenericList() const;
    // An enumeration value: a value type whose single member is value__.
    bool IsEnum() const;
};

struct ArrayObject {
    MemberType elementType;
    std::vector<Value> elements;
};

struct StringObject {
    std::string value;  // UTF-8 as stored in the stream
};

// A node of the object graph.
class Object {
public:
    using Data = std::variant<ClassObject, ArrayObject, StringObject>;

    explicit Object(Data data) : data_(std::move(data)) {}

    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&data_); }
    const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&data_); }
    const StringObject* AsString() const { return std::get_if<StringObject>(&data_); }
    ClassObject* AsClass() { return std::get_if<ClassObject>(&data_); }
    ArrayObject* AsArray() { return std::get_if<ArrayObject>(&data_); }
    StringObject* AsString() { return std::get_if<StringObject>(&data_); }
    const Data& Raw() const { return data_; }
    Data& Raw() { return data_; }
    // Library of the object's own type; empty for the system library.
    const std::string& LibraryName() const;

private:
    Data data_;
};

}  // namespace engine::nrbf
