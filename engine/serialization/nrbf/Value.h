#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/serialization/nrbf/Format.h"

namespace engine::nrbf {

class Object;
struct ClassObject;
struct ArrayObject;
using ObjectPtr = std::shared_ptr<Object>;

// Primitive types that share a C++ representation with another get a tag struct.
struct Char {
    char16_t unit = 0;  // one UTF-16 code unit, as .NET's System.Char
    bool operator==(const Char&) const = default;
};
struct Decimal {
    std::string text;  // invariant-culture text, the form the stream stores
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;  // 100 ns units
    bool operator==(const TimeSpan&) const = default;
};
struct DateTime {
    std::uint64_t raw = 0;  // ticks in the low 62 bits, DateTimeKind in the top two
    bool operator==(const DateTime&) const = default;
};

// One value in a member or array slot: null, a primitive, or an object of the graph.
// Objects are shared: the same ObjectPtr in two slots is written once and referenced.
class Value {
public:
    using Data = std::variant<std::monostate, bool, std::uint8_t, Char, Decimal, double, std::int16_t,
                              std::int32_t, std::int64_t, std::int8_t, float, TimeSpan, DateTime,
                              std::uint16_t, std::uint32_t, std::uint64_t, ObjectPtr>;

    Value() = default;
    // Builds alternative T in place: no temporary variant to move (and visit) on the way.
    template <class T>
    Value(std::in_place_type_t<T> type, T v) : data_(type, std::move(v)) {}
    static Value Null() { return {}; }
    static Value Bool(bool v) { return Value(std::in_place_type<bool>, v); }
    static Value Int32(std::int32_t v) { return Value(std::in_place_type<std::int32_t>, v); }
    template <class T>
    static Value Of(T v) {
        if constexpr (IsAlternative<T>(static_cast<Data*>(nullptr)))
            return Value(std::in_place_type<T>, std::move(v));
        else
            return Value(Data(std::move(v)));
    }
    // A new string object; pass std::nullopt for a null string.
    static Value String(std::optional<std::string> text);
    static Value FromObject(ObjectPtr object);

    bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool IsObject() const { return std::holds_alternative<ObjectPtr>(data_); }
    bool IsPrimitive() const { return !IsNull() && !IsObject(); }
    // The primitive type of a primitive value; Null for null, String for string objects.
    std::optional<PrimitiveType> Primitive() const;

    template <class T>
    const T* If() const {
        return std::get_if<T>(&data_);
    }
    const Data& Raw() const { return data_; }
    const ObjectPtr& GetObject() const;  // null pointer unless IsObject()

    // Typed reads for loading code; each throws SerializationError naming what was found.
    bool AsBool() const;
    std::int32_t AsInt32() const;
    // The string, or nullptr for a null value.
    const std::string* AsStringOrNull() const;
    const ClassObject& AsClass() const;
    const ArrayObject& AsArray() const;

    // "null", "Int32", "string", "array", "class Foo": for error messages.
    std::string Describe() const;

private:
    template <class T, class... Ts>
    static constexpr bool IsAlternative(std::variant<Ts...>*) {
        return (std::is_same_v<T, Ts> || ...);
    }
    explicit Value(Data data) : data_(std::move(data)) {}
    Data data_;
};

PrimitiveType PrimitiveTypeOf(const Value::Data& data);

}  // namespace engine::nrbf
