/*
 * Builds value trees for common .NET shapes out of ClassBuilder objects and ArrayObject nodes.
 * MakeList is the composite one: it takes its class name from GenericTypeName, pads its storage
 * with DefaultOf and wraps it through MakeArray. The Int32 and Boolean array helpers box their
 * elements and end in MakeArray too, while both MakeEnum overloads meet in the one that takes a
 * Value. TypeOf goes the other way and derives a member type from a finished value.
 */
#include "engine/serialization/nrbf/Builders.h"

#include <algorithm>
#include <bit>

#include "engine/serialization/nrbf/ClassBuilder.h"

namespace engine::nrbf {

MemberType TypeOf(const Value& value) {
    // Null must be ruled out first, since the later steps read the raw primitive or dereference
    // the object.
    if (value.IsNull()) return MemberType::Object();
    if (!value.IsObject()) return MemberType::Primitive(PrimitiveTypeOf(value.Raw()));
    const Object& object = *value.GetObject();
    if (object.AsString()) return MemberType::String();
    if (auto* array = object.AsArray()) return array->elementType.ArrayOf();
    // What is neither string nor array has to be a class object here, as AsClass is dereferenced
    // unchecked.
    const ClassObject& c = *object.AsClass();
    return MemberType::Class(c.Name(), c.Library());
}

std::string GenericTypeName(std::string_view definition, std::initializer_list<MemberType> arguments) {
    std::string name(definition);
    name += '[';
    bool first = true;
    for (const MemberType& argument : arguments) {
        if (!first) name += ',';
        first = false;
        // Each argument gets its own brackets because a qualified name contains commas itself:
        // definition D with arguments A and B gives D[[A],[B]].
        name += '[';
        name += argument.QualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

namespace {

// The filler for an unused list slot. Each zero is built with the exact C++ type of its primitive,
// so padding has the same type as real elements; non-primitive elements are padded with null.
Value DefaultOf(const MemberType& type) {
    if (type.binaryType != BinaryType::Primitive) return Value::Null();
    switch (type.primitive) {
        case PrimitiveType::Boolean:
            return Value::Bool(false);
        case PrimitiveType::Byte:
            return Value::Of(std::uint8_t{0});
        case PrimitiveType::Char:
            return Value::Of(Char{});
        case PrimitiveType::Decimal:
            return Value::Of(Decimal{"0"});
        case PrimitiveType::Double:
            return Value::Of(0.0);
        case PrimitiveType::Int16:
            return Value::Of(std::int16_t{0});
        case PrimitiveType::Int32:
            return Value::Int32(0);
        case PrimitiveType::Int64:
            return Value::Of(std::int64_t{0});
        case PrimitiveType::SByte:
            return Value::Of(std::int8_t{0});
        case PrimitiveType::Single:
            return Value::Of(0.0f);
        case PrimitiveType::TimeSpan:
            return Value::Of(TimeSpan{});
        case PrimitiveType::DateTime:
            return Value::Of(DateTime{});
        case PrimitiveType::UInt16:
            return Value::Of(std::uint16_t{0});
        case PrimitiveType::UInt32:
            return Value::Of(std::uint32_t{0});
        case PrimitiveType::UInt64:
            return Value::Of(std::uint64_t{0});
        default:
            return Value::Null();
    }
}

}  // namespace

Value MakeList(const MemberType& elementType, std::vector<Value> items) {
    // Taken before the resize below, which makes items.size() the capacity. Five items give
    // capacity 8, so three filler slots follow them and _size stays 5; one item still gets 4
    // slots.
    const std::size_t count = items.size();
    // List<T>.Add doubles the capacity from 4 when full.
    const std::size_t capacity = count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count));
    items.resize(capacity, DefaultOf(elementType));
    return ClassBuilder(GenericTypeName("System.Collections.Generic.List`1", {elementType}), {})
        .Add("_items", elementType.ArrayOf(), MakeArray(elementType, std::move(items)))
        .Int32("_size", static_cast<std::int32_t>(count))
        .Int32("_version", static_cast<std::int32_t>(count))
        .Build();
}

Value MakeEnum(std::string name, std::string library, std::int32_t value) {
    return MakeEnum(std::move(name), std::move(library), Value::Int32(value));
}

// Taking a ready Value lets the enumeration rest on a type other than Int32, such as a Byte.
Value MakeEnum(std::string name, std::string library, Value underlying) {
    return ClassBuilder(std::move(name), std::move(library))
        .ValueType()
        .Add("value__", std::move(underlying))
        .Build();
}

// Elements are stored as given, without a check against elementType, so the caller must keep the
// two in step.
Value MakeArray(MemberType elementType, std::vector<Value> elements) {
    return Value::FromObject(
        std::make_shared<Object>(ArrayObject{std::move(elementType), std::move(elements)}));
}

Value MakeInt32Array(std::span<const std::int32_t> values) {
    std::vector<Value> elements;
    elements.reserve(values.size());
    for (std::int32_t v : values) elements.push_back(Value::Int32(v));
    return MakeArray(MemberType::Primitive(PrimitiveType::Int32), std::move(elements));
}

// Takes the vector itself because std::vector<bool> packs its bits and cannot be viewed as a span
// of bool.
Value MakeBoolArray(const std::vector<bool>& values) {
    std::vector<Value> elements;
    elements.reserve(values.size());
    for (bool v : values) elements.push_back(Value::Bool(v));
    return MakeArray(MemberType::Primitive(PrimitiveType::Boolean), std::move(elements));
}

}  // namespace engine::nrbf
