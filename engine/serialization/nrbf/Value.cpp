/*
 * Builds values, reports their wire type and gives loading code checked access to them. String and
 * FromObject turn missing content into the null alternative, so a value they build holds an object
 * only when there is one to follow. The typed reads match the stored alternative exactly and, on a
 * mismatch, throw a SerializationError whose text comes from Describe.
 */
#include "engine/serialization/nrbf/Value.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/Object.h"
#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

// A string object counts as String, but class objects, arrays and empty pointers all give Null,
// the same answer as a real null. Callers that must tell these apart check IsNull or IsObject
// first, as Primitive does.
PrimitiveType PrimitiveTypeOf(const Value::Data& data) {
    struct Visitor {
        PrimitiveType operator()(std::monostate) const { return PrimitiveType::Null; }
        PrimitiveType operator()(bool) const { return PrimitiveType::Boolean; }
        PrimitiveType operator()(std::uint8_t) const { return PrimitiveType::Byte; }
        PrimitiveType operator()(Char) const { return PrimitiveType::Char; }
        PrimitiveType operator()(const Decimal&) const { return PrimitiveType::Decimal; }
        PrimitiveType operator()(double) const { return PrimitiveType::Double; }
        PrimitiveType operator()(std::int16_t) const { return PrimitiveType::Int16; }
        PrimitiveType operator()(std::int32_t) const { return PrimitiveType::Int32; }
        PrimitiveType operator()(std::int64_t) const { return PrimitiveType::Int64; }
        PrimitiveType operator()(std::int8_t) const { return PrimitiveType::SByte; }
        PrimitiveType operator()(float) const { return PrimitiveType::Single; }
        PrimitiveType operator()(TimeSpan) const { return PrimitiveType::TimeSpan; }
        PrimitiveType operator()(DateTime) const { return PrimitiveType::DateTime; }
        PrimitiveType operator()(std::uint16_t) const { return PrimitiveType::UInt16; }
        PrimitiveType operator()(std::uint32_t) const { return PrimitiveType::UInt32; }
        PrimitiveType operator()(std::uint64_t) const { return PrimitiveType::UInt64; }
        PrimitiveType operator()(const ObjectPtr& o) const {
            return o && o->AsString() ? PrimitiveType::String : PrimitiveType::Null;
        }
    };
    return std::visit(Visitor{}, data);
}

// Each call makes a new object, so two equal texts become two objects with separate ids when
// written; copy the Value to share one. An empty text is still a string object, and only
// std::nullopt gives null.
Value Value::String(std::optional<std::string> text) {
    if (!text) return Null();
    return FromObject(std::make_shared<Object>(StringObject{std::move(*text)}));
}

// An empty pointer becomes the null alternative, because the reads below dereference the pointer
// as soon as IsObject() is true.
Value Value::FromObject(ObjectPtr object) {
    if (!object) return Null();
    return Value(std::in_place_type<ObjectPtr>, std::move(object));
}

// Class objects and arrays are sorted out first, since PrimitiveTypeOf would report them as Null.
std::optional<PrimitiveType> Value::Primitive() const {
    if (IsObject() && !GetObject()->AsString()) return std::nullopt;
    return PrimitiveTypeOf(data_);
}

// Returns a reference without touching the count; the shared empty pointer gives values that hold
// no object something to refer to.
const ObjectPtr& Value::GetObject() const {
    static const ObjectPtr none;
    auto* object = std::get_if<ObjectPtr>(&data_);
    return object ? *object : none;
}

bool Value::AsBool() const {
    if (auto* v = If<bool>()) return *v;
    throw SerializationError(fmt::format("expected a Boolean, found {}", Describe()));
}

// No widening or narrowing: an Int16 or Byte holding 5 throws here.
std::int32_t Value::AsInt32() const {
    if (auto* v = If<std::int32_t>()) return *v;
    throw SerializationError(fmt::format("expected an Int32, found {}", Describe()));
}

// Only a null value gives nullptr; a number, class or array throws. The pointer leads into the
// shared string object and is valid only while that object lives.
const std::string* Value::AsStringOrNull() const {
    if (IsNull()) return nullptr;
    if (IsObject())
        if (auto* s = GetObject()->AsString()) return &s->value;
    throw SerializationError(fmt::format("expected a string, found {}", Describe()));
}

const ClassObject& Value::AsClass() const {
    if (IsObject())
        if (auto* c = GetObject()->AsClass()) return *c;
    throw SerializationError(fmt::format("expected an object, found {}", Describe()));
}

const ArrayObject& Value::AsArray() const {
    if (IsObject())
        if (auto* a = GetObject()->AsArray()) return *a;
    throw SerializationError(fmt::format("expected an array, found {}", Describe()));
}

// The order matters: with null, primitives, strings and arrays handled, the last line can
// dereference AsClass() unchecked.
std::string Value::Describe() const {
    if (IsNull()) return "null";
    if (!IsObject()) return std::string(ToString(PrimitiveTypeOf(data_)));
    const Object& object = *GetObject();
    if (object.AsString()) return "a string";
    if (auto* a = object.AsArray()) return fmt::format("an array of {}", a->elementType.Describe());
    return fmt::format("an object of class {}", object.AsClass()->Name());
}

}  // namespace engine::nrbf
