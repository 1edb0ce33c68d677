/*
 * Walks an object graph depth first and builds an ordered JSON tree from it. Convert is the
 * centre: it sends plain values to the PrimitiveJson visitor, and arrays, lists and class members
 * come back to it one by one. The remaining value budget is shared by the whole walk, so an object
 * reached by two paths is converted and charged twice.
 */
#include "engine/serialization/nrbf/Json.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/Object.h"
#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

namespace {

// Encodes one UTF-16 unit as one to three bytes. For 0xe9 the middle branch gives 0xc0 | 3 = 0xc3,
// then 0x80 | 0x29 = 0xa9.
std::string Utf8(char16_t unit) {
    std::string out;
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xc0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3f));
    } else {
        if (unit >= 0xd800 && unit <= 0xdfff) unit = 0xfffd;  // half a pair has no text of its own
        out += static_cast<char>(0xe0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (unit & 0x3f));
    }
    return out;
}

struct PrimitiveJson {
    nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
    nlohmann::ordered_json operator()(Char v) const { return Utf8(v.unit); }
    nlohmann::ordered_json operator()(const Decimal& v) const { return v.text; }
    nlohmann::ordered_json operator()(TimeSpan v) const { return v.ticks; }
    nlohmann::ordered_json operator()(DateTime v) const { return v.raw; }
    // Convert handles objects before visiting, but std::visit needs a result for this alternative
    // too; without the overload the template below would take the pointer.
    nlohmann::ordered_json operator()(const ObjectPtr&) const { return nullptr; }
    nlohmann::ordered_json operator()(std::int8_t v) const { return static_cast<int>(v); }
    nlohmann::ordered_json operator()(std::uint8_t v) const { return static_cast<unsigned>(v); }
    template <class T>
    nlohmann::ordered_json operator()(T v) const {
        return v;
    }
};

class JsonBuilder {
public:
    explicit JsonBuilder(std::size_t maxValues) : left_(maxValues) {}

    nlohmann::ordered_json Convert(const Value& value) {
        // Checked before each value, containers included. With a limit of 3, an array of two
        // numbers uses it up exactly (1 + 2), and a third number throws.
        if (left_ == 0) throw SerializationError("object graph is too large to show as JSON");
        --left_;
        if (!value.IsObject()) return Primitive(value);
        const Object& object = *value.GetObject();
        if (auto* s = object.AsString()) return s->value;
        if (auto* a = object.AsArray()) return Array(a->elements, a->elements.size());
        const ClassObject& c = *object.AsClass();
        // An enumeration is a class object with its number as first member; reading that directly
        // costs no further budget.
        if (c.IsEnum()) return Primitive(c.values[0]);
        if (c.IsGenericList()) return List(c);
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["class"] = c.Name();
        for (std::size_t i = 0; i < c.MemberCount(); ++i) out[c.MemberName(i)] = Convert(c.values[i]);
        return out;
    }

private:
    nlohmann::ordered_json List(const ClassObject& list) {
        const std::int32_t size = list.Get("_size").AsInt32();
        const Value& items = list.Get("_items");
        const std::size_t capacity = items.IsNull() ? 0 : items.AsArray().elements.size();
        // The backing array may be longer than the list: _size 2 with 4 items shows the first two.
        // This check keeps Array, which trusts its count, from reading past the end.
        if (size < 0 || std::size_t(size) > capacity)
            throw SerializationError(
                fmt::format("{}: _size {} does not fit its {} items", list.Name(), size, capacity));
        // Returns before touching _items, which may be null when the list is empty.
        if (size == 0) return nlohmann::ordered_json::array();
        return Array(items.AsArray().elements, std::size_t(size));
    }

    nlohmann::ordered_json Array(const std::vector<Value>& elements, std::size_t count) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < count; ++i) out.push_back(Convert(elements[i]));
        return out;
    }

    static nlohmann::ordered_json Primitive(const Value& value) {
        return std::visit(PrimitiveJson{}, value.Raw());
    }

    std::size_t left_;
};

}  // namespace

nlohmann::ordered_json ToJson(const Value& root, std::size_t maxValues) {
    return JsonBuilder(maxValues).Convert(root);
}

}  // namespace engine::nrbf
