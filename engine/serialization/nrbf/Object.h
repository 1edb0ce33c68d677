#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/serialization/nrbf/MemberType.h"
#include "engine/serialization/nrbf/Value.h"

namespace engine::nrbf {

// Name, library and member declarations of a class, shared by every object written with
// the same class record (the stream states them once and refers back with ClassWithId).
struct ClassLayout {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::string name;                      // full type name, nested classes as "Outer+Inner"
    std::string library;                   // full library name; empty for the system library
    std::vector<std::string> memberNames;  // in stream order
    std::vector<MemberType> memberTypes;   // one per member name

    std::size_t IndexOf(std::string_view member) const;
    bool SameAs(const ClassLayout& other) const;
};

struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;  // one per member of the layout
    // Value types (structs, enumerations) are written inline inside their container
    // instead of as a reference to a separate record.
    bool valueType = false;

    const std::string& Name() const { return layout->name; }
    const std::string& Library() const { return layout->library; }
    std::size_t MemberCount() const { return values.size(); }
    const std::string& MemberName(std::size_t i) const { return layout->memberNames[i]; }
    const MemberType& MemberTypeAt(std::size_t i) const { return layout->memberTypes[i]; }

    const Value* Find(std::string_view member) const;
    Value* Find(std::string_view member);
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
    explicit Object(ClassObject c) : data_(std::in_place_type<ClassObject>, std::move(c)) {}
    explicit Object(ArrayObject a) : data_(std::in_place_type<ArrayObject>, std::move(a)) {}
    explicit Object(StringObject s) : data_(std::in_place_type<StringObject>, std::move(s)) {}
    template <class T, class... Args>
    explicit Object(std::in_place_type_t<T> type, Args&&... args)
        : data_(type, std::forward<Args>(args)...) {}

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
