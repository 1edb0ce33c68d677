#include "engine/serialization/nrbf/Writer.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

namespace {

constexpr std::size_t kMaxNesting = 512;

bool SameLayout(const ClassObject& a, const ClassObject& b) {
    if (a.library != b.library || a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i)
        if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) return false;
    return true;
}

void Utf8(ByteWriter& out, std::uint32_t code) {
    if (code < 0x80) {
        out.U8(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
        out.U8(static_cast<std::uint8_t>(0xc0 | (code >> 6)));
        out.U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
        out.U8(static_cast<std::uint8_t>(0xe0 | (code >> 12)));
        out.U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
        out.U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
    } else {
        out.U8(static_cast<std::uint8_t>(0xf0 | (code >> 18)));
        out.U8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3f)));
        out.U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
        out.U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
    }
}

bool IsSurrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdfff; }

}  // namespace

std::vector<std::uint8_t> Writer::Write(const Value& root) {
    std::vector<std::uint8_t> out;
    out.reserve(1024);
    Writer writer(out);
    writer.WriteGraph(root);
    return out;
}

void Writer::WriteGraph(const Value& root) {
    if (!root.IsObject())
        throw SerializationError(fmt::format("the root must be an object, not {}", root.Describe()));
    bool isNew = false;
    const Object* top = root.GetObject().get();
    const std::int32_t topId = IdOf(top, isNew);
    BeginRecord(RecordType::SerializedStreamHeader);
    bytes_.I32(topId);
    bytes_.I32(-1);  // no header object
    bytes_.I32(1);
    bytes_.I32(0);
    queue_.push_back(top);
    while (!queue_.empty()) {
        const Object* object = queue_.front();
        queue_.pop_front();
        WriteTopLevel(*object, ids_.at(object));
    }
    BeginRecord(RecordType::MessageEnd);
}

std::int32_t Writer::IdOf(const Object* object, bool& isNew) {
    if (object == previous_) {
        isNew = false;
        return previousId_;
    }
    const std::int32_t candidate = nextId_++;
    auto [it, inserted] = ids_.try_emplace(object, candidate);
    isNew = inserted;
    previous_ = object;
    previousId_ = it->second;
    return it->second;
}

std::int32_t Writer::Library(const std::string& name) {
    if (name.empty()) return 0;
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    const std::int32_t id = nextId_++;
    previous_ = nullptr;  // the formatter's last lookup is now the library's name
    libraries_.emplace(name, id);
    BeginRecord(RecordType::BinaryLibrary);
    bytes_.I32(id);
    bytes_.String(name);
    return id;
}

void Writer::BeginRecord(RecordType type) {
    FlushNulls();
    bytes_.U8(static_cast<std::uint8_t>(type));
}

void Writer::FlushNulls() {
    const std::size_t count = pendingNulls_;
    if (count == 0) return;
    pendingNulls_ = 0;
    if (count == 1) {
        bytes_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (count < 256) {
        bytes_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        bytes_.U8(static_cast<std::uint8_t>(count));
    } else {
        bytes_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        bytes_.I32(static_cast<std::int32_t>(count));
    }
}

void Writer::WriteTopLevel(const Object& object, std::int32_t id) {
    Library(object.LibraryName());
    if (auto* s = object.AsString()) {
        BeginRecord(RecordType::BinaryObjectString);
        bytes_.I32(id);
        bytes_.String(s->value);
    } else if (auto* a = object.AsArray()) {
        WriteArray(*a, id, 0);
    } else {
        WriteClass(*object.AsClass(), id, 0);
    }
}

void Writer::WriteClass(const ClassObject& object, std::int32_t id, std::size_t depth) {
    if (depth > kMaxNesting)
        throw SerializationError(fmt::format("value types nested deeper than {} levels in class {}", kMaxNesting,
                                             object.name));
    Library(object.library);
    // Libraries of the member values come before the record that may name them.
    for (const Member& m : object.members) {
        if (m.type.binaryType == BinaryType::Primitive || m.type.binaryType == BinaryType::String) continue;
        if (m.value.IsObject())
            Library(m.value.GetObject()->LibraryName());
        else if (m.value.IsNull())
            Library(m.type.library);
    }
    for (const Member& m : object.members)
        if (m.type.binaryType == BinaryType::Class) Library(m.type.library);
    WriteClassRecord(object, id);
    for (const Member& m : object.members) {
        try {
            WriteMemberValue(m, depth);
        } catch (const SerializationError& e) {
            if (depth > 0) throw;
            throw SerializationError(fmt::format("class {}, member '{}': {}", object.name, m.name, e.what()));
        }
    }
}

void Writer::WriteClassRecord(const ClassObject& object, std::int32_t id) {
    auto known = layouts_.find(object.name);
    if (known != layouts_.end() && SameLayout(*known->second.first, object)) {
        BeginRecord(RecordType::ClassWithId);
        bytes_.I32(id);
        bytes_.I32(known->second.id);
        return;
    }
    const bool system = object.library.empty();
    BeginRecord(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    bytes_.I32(id);
    bytes_.String(object.name);
    bytes_.I32(static_cast<std::int32_t>(object.members.size()));
    for (const Member& m : object.members) bytes_.String(m.name);
    for (const Member& m : object.members) bytes_.U8(static_cast<std::uint8_t>(m.type.binaryType));
    for (const Member& m : object.members) WriteTypeInfo(m.type);
    if (!system) bytes_.I32(libraries_.at(object.library));
    if (known == layouts_.end()) layouts_.emplace(object.name, Layout{id, &object});
}

void Writer::WriteTypeInfo(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: bytes_.U8(static_cast<std::uint8_t>(type.primitive)); break;
        case BinaryType::SystemClass: bytes_.String(type.className); break;
        case BinaryType::Class:
            bytes_.String(type.className);
            bytes_.I32(libraries_.at(type.library));
            break;
        default: break;
    }
}

void Writer::WriteMemberValue(const Member& member, std::size_t depth) {
    const Value& v = member.value;
    const MemberType& type = member.type;
    if (type.binaryType == BinaryType::Primitive) {
        if (!v.IsPrimitive() || PrimitiveTypeOf(v.Raw()) != type.primitive)
            throw SerializationError(
                fmt::format("declared {} but holds {}", ToString(type.primitive), v.Describe()));
        WritePrimitive(v);
        return;
    }
    if (v.IsNull()) {
        BeginRecord(RecordType::ObjectNull);
        return;
    }
    if (v.IsPrimitive()) {
        if (type.binaryType == BinaryType::String)
            throw SerializationError(fmt::format("declared String but holds {}", v.Describe()));
        BeginRecord(RecordType::MemberPrimitiveTyped);
        bytes_.U8(static_cast<std::uint8_t>(PrimitiveTypeOf(v.Raw())));
        WritePrimitive(v);
        return;
    }
    const ObjectPtr& object = v.GetObject();
    if (object->AsString()) {
        WriteString(object);
        return;
    }
    if (type.binaryType == BinaryType::String)
        throw SerializationError(fmt::format("declared String but holds {}", v.Describe()));
    const ClassObject* c = object->AsClass();
    if (c && c->valueType && type.binaryType != BinaryType::Object) {
        WriteClass(*c, NextValueTypeId(), depth + 1);
        return;
    }
    WriteReference(object);
}

void Writer::WriteReference(const ObjectPtr& object) {
    bool isNew = false;
    const std::int32_t id = IdOf(object.get(), isNew);
    if (isNew) queue_.push_back(object.get());
    BeginRecord(RecordType::MemberReference);
    bytes_.I32(id);
}

void Writer::WriteString(const ObjectPtr& object) {
    bool isNew = false;
    const std::int32_t id = IdOf(object.get(), isNew);
    if (!isNew) {
        BeginRecord(RecordType::MemberReference);
        bytes_.I32(id);
        return;
    }
    BeginRecord(RecordType::BinaryObjectString);
    bytes_.I32(id);
    bytes_.String(object->AsString()->value);
}

void Writer::WriteArray(const ArrayObject& array, std::int32_t id, std::size_t depth) {
    const MemberType& element = array.elementType;
    const auto length = static_cast<std::int32_t>(array.elements.size());
    if (element.binaryType == BinaryType::Primitive) {
        BeginRecord(RecordType::ArraySinglePrimitive);
        bytes_.I32(id);
        bytes_.I32(length);
        bytes_.U8(static_cast<std::uint8_t>(element.primitive));
        for (const Value& v : array.elements)
            if (!v.IsPrimitive() || PrimitiveTypeOf(v.Raw()) != element.primitive)
                throw SerializationError(fmt::format("an array of {} holds {}", ToString(element.primitive),
                                                     v.Describe()));
        if (element.primitive == PrimitiveType::Char) {
            WriteChars(array.elements);
        } else {
            for (const Value& v : array.elements) WritePrimitive(v);
        }
        return;
    }
    Library(element.library);
    if (element.binaryType == BinaryType::String || element.binaryType == BinaryType::Object) {
        BeginRecord(element.binaryType == BinaryType::String ? RecordType::ArraySingleString
                                                              : RecordType::ArraySingleObject);
        bytes_.I32(id);
        bytes_.I32(length);
    } else {
        BeginRecord(RecordType::BinaryArray);
        bytes_.I32(id);
        bytes_.U8(static_cast<std::uint8_t>(element.IsArray() ? BinaryArrayType::Jagged : BinaryArrayType::Single));
        bytes_.I32(1);
        bytes_.I32(length);
        bytes_.U8(static_cast<std::uint8_t>(element.binaryType));
        WriteTypeInfo(element);
    }
    for (const Value& v : array.elements) WriteElement(element, v, depth);
    FlushNulls();
}

void Writer::WriteElement(const MemberType& elementType, const Value& value, std::size_t depth) {
    if (value.IsNull()) {
        ++pendingNulls_;
        return;
    }
    if (value.IsPrimitive()) {
        if (elementType.binaryType == BinaryType::String)
            throw SerializationError(fmt::format("an array of strings holds {}", value.Describe()));
        BeginRecord(RecordType::MemberPrimitiveTyped);
        bytes_.U8(static_cast<std::uint8_t>(PrimitiveTypeOf(value.Raw())));
        WritePrimitive(value);
        return;
    }
    const ObjectPtr& object = value.GetObject();
    if (object->AsString()) {
        WriteString(object);
        return;
    }
    if (elementType.binaryType == BinaryType::String)
        throw SerializationError(fmt::format("an array of strings holds {}", value.Describe()));
    const ClassObject* c = object->AsClass();
    if (c && c->valueType && elementType.binaryType != BinaryType::Object) {
        FlushNulls();
        WriteClass(*c, NextValueTypeId(), depth + 1);
        return;
    }
    WriteReference(object);
}

void Writer::WritePrimitive(const Value& value) {
    struct Visitor {
        Writer& w;
        void operator()(std::monostate) const {}
        void operator()(bool v) const { w.bytes_.U8(v ? 1 : 0); }
        void operator()(std::uint8_t v) const { w.bytes_.U8(v); }
        void operator()(Char v) const { Utf8(w.bytes_, IsSurrogate(v.unit) ? 0xfffd : v.unit); }
        void operator()(const Decimal& v) const { w.bytes_.String(v.text); }
        void operator()(TimeSpan v) const { w.bytes_.Fixed(v.ticks); }
        void operator()(DateTime v) const { w.bytes_.Fixed(v.raw); }
        void operator()(const ObjectPtr&) const {}
        void operator()(double v) const { w.bytes_.Fixed(v); }
        void operator()(float v) const { w.bytes_.Fixed(v); }
        void operator()(std::int8_t v) const { w.bytes_.Fixed(v); }
        void operator()(std::int16_t v) const { w.bytes_.Fixed(v); }
        void operator()(std::int32_t v) const { w.bytes_.Fixed(v); }
        void operator()(std::int64_t v) const { w.bytes_.Fixed(v); }
        void operator()(std::uint16_t v) const { w.bytes_.Fixed(v); }
        void operator()(std::uint32_t v) const { w.bytes_.Fixed(v); }
        void operator()(std::uint64_t v) const { w.bytes_.Fixed(v); }
    };
    std::visit(Visitor{*this}, value.Raw());
}

void Writer::WriteChars(const std::vector<Value>& elements) {
    // .NET encodes a char array as one UTF-8 text, so surrogate pairs become one 4-byte sequence.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const char16_t unit = elements[i].If<Char>()->unit;
        if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < elements.size()) {
            const char16_t low = elements[i + 1].If<Char>()->unit;
            if (low >= 0xdc00 && low <= 0xdfff) {
                Utf8(bytes_, 0x10000 + ((std::uint32_t(unit) - 0xd800) << 10) + (low - 0xdc00));
                ++i;
                continue;
            }
        }
        Utf8(bytes_, IsSurrogate(unit) ? 0xfffd : unit);
    }
}

}  // namespace engine::nrbf
