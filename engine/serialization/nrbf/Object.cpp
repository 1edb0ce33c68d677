#include "engine/serialization/nrbf/Object.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

const Member* ClassObject::Find(std::string_view member) const {
    for (const Member& m : members)
        if (m.name == member) return &m;
    return nullptr;
}

const Value& ClassObject::Get(std::string_view member) const {
    if (const Member* m = Find(member)) return m->value;
    throw SerializationError(fmt::format("class {} has no member '{}'", name, member));
}

bool ClassObject::IsGenericList() const {
    if (!library.empty() || !name.starts_with("System.Collections.Generic.List`1[[")) return false;
    const Member* items = Find("_items");
    const Member* size = Find("_size");
    return items && size && size->value.If<std::int32_t>() &&
           (items->value.IsNull() || (items->value.IsObject() && items->value.GetObject()->AsArray()));
}

bool ClassObject::IsEnum() const {
    return valueType && members.size() == 1 && members[0].name == "value__" && members[0].value.IsPrimitive();
}

const std::string& Object::LibraryName() const {
    static const std::string system;
    if (auto* c = AsClass()) return c->library;
    if (auto* a = AsArray()) return a->elementType.library;
    return system;
}

}  // namespace engine::nrbf
