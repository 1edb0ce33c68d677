/*
 * Turns the generic object graph of a save into typed values and refuses what does not match. A
 * reader is tied to one class object when constructed; its typed methods go through Get to find a
 * member and through Fail to report a missing or mistyped one. ListItems does the same checking
 * for generic lists, which hold the records. No value is converted to another type: a mismatch
 * ends in a SaveSchemaError.
 */
#include "game/data/save/RecordReader.h"

#include <fmt/format.h>

#include "game/data/save/SaveSchema.h"

namespace Mossgrove::Data::Save {

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassObject;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

bool IsGameLibrary(std::string_view library) {
    const std::string_view simple = ASSEMBLY_NAME.substr(0, ASSEMBLY_NAME.find(','));
    return library.substr(0, library.find(',')) == simple;
}

// Keeps a bare pointer into the value's object, so that object must outlive the reader. The
// messages use where_, because where has been moved from by then.
RecordReader::RecordReader(const Value& value, std::string_view className, std::string where)
    : where_(std::move(where)) {
    const ClassObject* c = value.IsObject() ? value.GetObject()->AsClass() : nullptr;
    if (!c)
        throw SaveSchemaError(
            fmt::format("{} is {}, expected an object of class {}", where_, value.Describe(), className));
    if (c->Name() != className || !IsGameLibrary(c->Library()))
        throw SaveSchemaError(fmt::format("{} is of class {} ({}), expected {}", where_, c->Name(),
                                          c->Library().empty() ? "system library" : c->Library(), className));
    object_ = c;
}

void RecordReader::Fail(std::string_view member, const std::string& problem) const {
    throw SaveSchemaError(fmt::format("{}.{}: {}", where_, member, problem));
}

const Value& RecordReader::Get(std::string_view member) const {
    const Value* v = object_->Find(member);
    if (!v) Fail(member, "missing");
    return *v;
}

bool RecordReader::Bool(std::string_view member) const {
    const Value& v = Get(member);
    if (auto* b = v.If<bool>()) return *b;
    Fail(member, fmt::format("{}, expected Boolean", v.Describe()));
}

std::int32_t RecordReader::Int32(std::string_view member) const {
    const Value& v = Get(member);
    if (auto* i = v.If<std::int32_t>()) return *i;
    Fail(member, fmt::format("{}, expected Int32", v.Describe()));
}

std::optional<std::string> RecordReader::String(std::string_view member) const {
    const Value& v = Get(member);
    if (v.IsNull()) return std::nullopt;
    if (v.IsObject())
        if (auto* s = v.GetObject()->AsString()) return s->value;
    Fail(member, fmt::format("{}, expected a string", v.Describe()));
}

namespace {
// Gives null for anything but an array declared with exactly this primitive type; the callers turn
// that null into a message naming the member.
const ArrayObject* PrimitiveArray(const Value& v, PrimitiveType type) {
    const ArrayObject* a = v.IsObject() ? v.GetObject()->AsArray() : nullptr;
    if (!a || a->elementType.binaryType != engine::nrbf::BinaryType::Primitive ||
        a->elementType.primitive != type)
        return nullptr;
    return a;
}
}  // namespace

std::vector<bool> RecordReader::BoolArray(std::string_view member) const {
    const Value& v = Get(member);
    const ArrayObject* a = PrimitiveArray(v, PrimitiveType::Boolean);
    if (!a) Fail(member, fmt::format("{}, expected an array of Boolean", v.Describe()));
    std::vector<bool> out;
    out.reserve(a->elements.size());
    // The declared element type has been checked, yet each value is tested too, because If gives
    // null on a mismatch and the result is dereferenced.
    for (const Value& e : a->elements) {
        const bool* b = e.If<bool>();
        if (!b) Fail(member, fmt::format("element {}, expected Boolean", e.Describe()));
        out.push_back(*b);
    }
    return out;
}

std::vector<std::int32_t> RecordReader::Int32Array(std::string_view member) const {
    const Value& v = Get(member);
    const ArrayObject* a = PrimitiveArray(v, PrimitiveType::Int32);
    if (!a) Fail(member, fmt::format("{}, expected an array of Int32", v.Describe()));
    std::vector<std::int32_t> out;
    out.reserve(a->elements.size());
    for (const Value& e : a->elements) {
        const std::int32_t* i = e.If<std::int32_t>();
        if (!i) Fail(member, fmt::format("element {}, expected Int32", e.Describe()));
        out.push_back(*i);
    }
    return out;
}

// Refuses arrays of arrays and of primitives but does not look at the elements, whose class is
// left to the caller to check. The reference is into the object graph and lives no longer than it.
const std::vector<Value>& RecordReader::ObjectArray(std::string_view member) const {
    const Value& v = Get(member);
    const ArrayObject* a = v.IsObject() ? v.GetObject()->AsArray() : nullptr;
    if (!a || a->elementType.IsArray() || a->elementType.binaryType == engine::nrbf::BinaryType::Primitive)
        Fail(member, fmt::format("{}, expected an array of objects", v.Describe()));
    return a->elements;
}

// An enumeration value sits in the graph as a class object whose first value is the integer. That
// number is not compared with the known enumerators, so the caller can get any Int32.
std::int32_t RecordReader::Enum(std::string_view member, std::string_view enumClass) const {
    const Value& v = Get(member);
    const ClassObject* c = v.IsObject() ? v.GetObject()->AsClass() : nullptr;
    if (!c || !c->IsEnum() || c->Name() != enumClass || !IsGameLibrary(c->Library()))
        Fail(member, fmt::format("{}, expected enumeration {}", v.Describe(), enumClass));
    const std::int32_t* i = c->values[0].If<std::int32_t>();
    if (!i) Fail(member, fmt::format("underlying {}, expected Int32", c->values[0].Describe()));
    return *i;
}

std::vector<Value> ListItems(const Value& value, std::string_view elementClass, const std::string& where) {
    const ClassObject* c = value.IsObject() ? value.GetObject()->AsClass() : nullptr;
    if (!c || !c->IsGenericList())
        throw SaveSchemaError(
            fmt::format("{} is {}, expected a System.Collections.Generic.List`1", where, value.Describe()));
    // The type argument is "[[Full.Name, Library...]]": compare its name and its library's simple name.
    const std::string_view args =
        std::string_view(c->Name()).substr(std::string_view("System.Collections.Generic.List`1[[").size());
    const std::size_t comma = args.find(',');
    const std::string_view argName = args.substr(0, comma);
    std::string_view argLibrary =
        comma == std::string_view::npos ? std::string_view() : args.substr(comma + 1);
    while (!argLibrary.empty() && argLibrary.front() == ' ') argLibrary.remove_prefix(1);
    if (argName != elementClass || !IsGameLibrary(argLibrary))
        throw SaveSchemaError(
            fmt::format("{} is a {}, expected a list of {}", where, c->Name(), elementClass));
    const std::int32_t size = *c->Get("_size").If<std::int32_t>();
    const Value& items = c->Get("_items");
    // A null _items counts as no slots, so it is accepted only with _size 0. Slots past _size are
    // spare: a list of 7 in 8 slots passes, while a _size of 9 there is refused.
    const std::size_t capacity = items.IsNull() ? 0 : items.GetObject()->AsArray()->elements.size();
    if (size < 0 || static_cast<std::size_t>(size) > capacity)
        throw SaveSchemaError(fmt::format("{}: _size {} does not fit its {} slots", where, size, capacity));
    // Has to come before the next line, because _items may be null when the list is empty.
    if (size == 0) return {};
    const auto& elements = items.GetObject()->AsArray()->elements;
    return {elements.begin(), elements.begin() + size};
}

}  // namespace Mossgrove::Data::Save
