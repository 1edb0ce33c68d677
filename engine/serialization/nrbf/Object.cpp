/*
 * Looks up members of decoded objects by name and recognises a few .NET shapes. A lookup turns the
 * name into an index through the shared layout, then uses that index on the object's own values,
 * so values and memberNames must keep the same length and order. Find reports a missing member as
 * null, while Get throws.
 */
#include "engine/serialization/nrbf/Object.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

std::size_t ClassLayout::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return i;
    return npos;
}

bool ClassLayout::SameAs(const ClassLayout& other) const {
    return this == &other || (name == other.name && library == other.library &&
                              memberNames == other.memberNames && memberTypes == other.memberTypes);
}

const Value* ClassObject::Find(std::string_view member) const {
    const std::size_t i = layout->IndexOf(member);
    return i == ClassLayout::npos ? nullptr : &values[i];
}

Value* ClassObject::Find(std::string_view member) {
    const std::size_t i = layout->IndexOf(member);
    return i == ClassLayout::npos ? nullptr : &values[i];
}

const Value& ClassObject::Get(std::string_view member) const {
    if (const Value* v = Find(member)) return *v;
    throw SerializationError(fmt::format("class {} has no member '{}'", Name(), member));
}

// The prefix stops after the opening brackets, so it matches whatever the type argument is; a null
// _items still counts as a list.
bool ClassObject::IsGenericList() const {
    if (!Library().empty() || !Name().starts_with("System.Collections.Generic.List`1[[")) return false;
    const Value* items = Find("_items");
    const Value* size = Find("_size");
    return items && size && size->If<std::int32_t>() &&
           (items->IsNull() || (items->IsObject() && items->GetObject()->AsArray()));
}

bool ClassObject::IsEnum() const {
    return valueType && values.size() == 1 && MemberName(0) == "value__" && values[0].IsPrimitive();
}

// Returns a reference, so string objects need a static empty name that outlives the call.
const std::string& Object::LibraryName() const {
    static const std::string system;
    if (auto* c = AsClass()) return c->Library();
    if (auto* a = AsArray()) return a->elementType.library;
    return system;
}

}  // namespace engine::nrbf
