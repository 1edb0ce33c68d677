/*
 * Serializes an object graph to an MS-NRBF stream, starting from the root and working through a
 * queue. Writing an object puts each newly met class or array in the queue and leaves a reference
 * in its slot, while strings and most value types are written in place. Objects and libraries draw
 * ids from one counter, so the order of lookups decides the numbers in the stream. A library is
 * declared before the first record that names it, and nulls in arrays are only counted until the
 * next record begins. A value that contradicts its declared type ends the write with a
 * SerializationError.
 */
#include "engine/serialization/nrbf/Writer.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

namespace {

// Bounds the recursion through value types nested in each other: depth 512 is accepted, 513
// throws. Referenced objects go through the queue and start again at depth 0, so a long linked
// list does not count.
constexpr std::size_t kMaxNesting = 512;

// Encodes one code point in one to four bytes. U+20AC takes the three-byte branch: 0xe0|0x2,
// 0x80|0x02, 0x80|0x2c, giving e2 82 ac. Surrogates are not checked here, so callers must combine
// or replace them first.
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

bool IsSurrogate(char16_t unit) {
    return unit >= 0xd800 && unit <= 0xdfff;
}

}  // namespace

// A fresh Writer per call starts with its own ids, libraries and queue. The buffer is local, so a
// throw hands no partial stream to the caller.
std::vector<std::uint8_t> Writer::Write(const Value& root) {
    std::vector<std::uint8_t> out;
    Writer writer(out);
    writer.WriteGraph(root);
    writer.bytes_.Finish();
    return out;
}

void Writer::WriteGraph(const Value& root) {
    if (!root.IsObject())
        throw SerializationError(fmt::format("the root must be an object, not {}", root.Describe()));
    bool isNew = false;
    const Object* top = root.GetObject().get();
    // The root takes its id before anything is written because the stream header carries it.
    const std::int32_t topId = IdOf(top, isNew);
    BeginRecord(RecordType::SerializedStreamHeader);
    bytes_.I32(topId);
    bytes_.I32(-1);  // no header object
    bytes_.I32(1);
    bytes_.I32(0);
    // Queued by hand: IdOf has already registered the root, so a later reference to it is not new
    // and will not queue it again.
    queue_.push_back(top);
    // The queue grows while it is being read, which may move its storage, so the loop keeps an
    // index and rechecks the size each time. Each object is queued once, so cycles end.
    while (queueHead_ < queue_.size()) {
        const Object* object = queue_[queueHead_++];
        // The lookup cannot miss, as an object gets its id before it enters the queue.
        WriteTopLevel(*object, *ids_.Find(object));
    }
    BeginRecord(RecordType::MessageEnd);
}

// Looking up a known object still uses up a number, unless it is the same object as in the
// previous lookup. With the counter at 1, the lookups A, A, B, A return 1, 1, 2, 1, and the next
// new object gets 4 because the last A consumed 3. Changing this renumbers the stream.
std::int32_t Writer::IdOf(const Object* object, bool& isNew) {
    if (object == previous_) {
        isNew = false;
        return previousId_;
    }
    const std::int32_t candidate = nextId_++;
    previous_ = object;
    previousId_ = ids_.FindOrInsert(object, candidate, isNew);
    return previousId_;
}

// Returns 0 for a name not declared yet, so 0 can never serve as a library id.
std::int32_t Writer::LibraryId(const std::string& name) const {
    for (const auto& [library, id] : libraries_)
        if (library == name) return id;
    return 0;
}

// Declares a library on first use and returns its id; an empty name means a system type, which has
// none. The cache is keyed by the address of the string, so the names must stay alive and in place
// for the whole write.
std::int32_t Writer::Library(const std::string& name) {
    if (name.empty()) return 0;
    // Graphs repeat the same few library strings: remember each string object once found.
    if (const std::int32_t* seen = libraryAt_.Find(&name)) return *seen;
    bool inserted = false;
    // The same text at another address only adds a cache entry; it takes no new id and writes no
    // second record.
    if (std::int32_t known = LibraryId(name)) return libraryAt_.FindOrInsert(&name, known, inserted);
    const std::int32_t id = nextId_++;
    libraryAt_.FindOrInsert(&name, id, inserted);
    previous_ = nullptr;  // the formatter's last lookup is now the library's name
    libraries_.emplace_back(name, id);
    BeginRecord(RecordType::BinaryLibrary);
    bytes_.I32(id);
    bytes_.String(name);
    return id;
}

// Every record other than the null records starts here, so that a pending run of nulls lands in
// front of it. Writing a type byte directly would put the nulls after the record and shift the
// array's elements.
void Writer::BeginRecord(RecordType type) {
    FlushNulls();
    bytes_.U8(static_cast<std::uint8_t>(type));
}

void Writer::FlushNulls() {
    const std::size_t count = pendingNulls_;
    if (count == 0) return;
    pendingNulls_ = 0;
    // Picks the shortest form: 1 null takes one byte, 2 to 255 take a type byte and a count byte,
    // and 256 or more take a type byte and a 32-bit count. A run of 300 therefore costs five
    // bytes.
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
    // Only a string that is itself the root gets here, since strings found in slots are written by
    // WriteString and never queued.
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

// Writes the libraries, then the class record, then the values in member order. It recurses
// through WriteMemberValue for value types held in place, with depth counting those levels.
void Writer::WriteClass(const ClassObject& object, std::int32_t id, std::size_t depth) {
    if (depth > kMaxNesting)
        throw SerializationError(
            fmt::format("value types nested deeper than {} levels in class {}", kMaxNesting, object.Name()));
    const ClassLayout& layout = *object.layout;
    // The loops below index the layout's members by value position, and a reader takes the number
    // of values from the layout, so the two counts must agree.
    if (layout.memberTypes.size() != object.values.size())
        throw SerializationError(fmt::format("class {} has {} members but {} values", layout.name,
                                             layout.memberTypes.size(), object.values.size()));
    Library(layout.library);
    // Libraries of the member values come before the record that may name them.
    for (std::size_t i = 0; i < object.values.size(); ++i) {
        const BinaryType binary = layout.memberTypes[i].binaryType;
        if (binary == BinaryType::Primitive || binary == BinaryType::String) continue;
        const Value& v = object.values[i];
        // An object is asked for its own library, which may differ from the one the member
        // declares; a null has only the declaration to go by. A primitive in an Object slot names
        // no library.
        if (v.IsObject())
            Library(v.GetObject()->LibraryName());
        else if (v.IsNull())
            Library(layout.memberTypes[i].library);
    }
    // The class record writes the library id of every member declared as Class. This pass covers
    // members whose value came from a different library, for which LibraryId would otherwise
    // return 0.
    for (const MemberType& type : layout.memberTypes)
        if (type.binaryType == BinaryType::Class) Library(type.library);
    WriteClassRecord(object, id);
    for (std::size_t i = 0; i < object.values.size(); ++i) {
        try {
            WriteMemberValue(layout.memberTypes[i], object.values[i], depth);
        } catch (const SerializationError& e) {
            // Only the outermost class adds its name, so an error several value types down is
            // prefixed once, with the top-level class and member. Value types inside arrays start
            // at depth 1, and their errors pass through unprefixed.
            if (depth > 0) throw;
            throw SerializationError(
                fmt::format("class {}, member '{}': {}", layout.name, layout.memberNames[i], e.what()));
        }
    }
}

// Returns the id of the object whose record first spelled out this layout, or 0 if the layout must
// be written in full. Lookup goes by layout address first, then by class name, and a match by name
// is cached under the new address.
std::int32_t Writer::KnownLayout(const ClassLayout& layout) {
    if (const std::int32_t* known = layoutIds_.Find(&layout)) return *known;
    // Records are matched by class name, as the formatter does; a layout of that name that
    // differs is written in full again.
    for (const WrittenLayout& w : layouts_)
        if (w.layout->name == layout.name) {
            if (!w.layout->SameAs(layout)) return 0;
            bool inserted = false;
            layoutIds_.FindOrInsert(&layout, w.id, inserted);
            return w.id;
        }
    return 0;
}

void Writer::WriteClassRecord(const ClassObject& object, std::int32_t id) {
    const ClassLayout& layout = *object.layout;
    // A layout already in the stream is replaced by the id of the object that carried it, which
    // saves repeating the names and types of the members.
    if (const std::int32_t known = KnownLayout(layout)) {
        BeginRecord(RecordType::ClassWithId);
        bytes_.I32(id);
        bytes_.I32(known);
        return;
    }
    const bool system = layout.library.empty();
    BeginRecord(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    bytes_.I32(id);
    bytes_.String(layout.name);
    bytes_.I32(static_cast<std::int32_t>(layout.memberNames.size()));
    for (const std::string& name : layout.memberNames) bytes_.String(name);
    // All type codes come first and the extra details follow in a second pass. For members Int32
    // and String that is two code bytes, then one byte for the Int32, as String adds nothing.
    for (const MemberType& type : layout.memberTypes) bytes_.U8(static_cast<std::uint8_t>(type.binaryType));
    for (const MemberType& type : layout.memberTypes) WriteTypeInfo(type);
    // Looks up without declaring: a library record cannot start in the middle of this one, so
    // WriteClass must have declared it before.
    if (!system) bytes_.I32(LibraryId(layout.library));
    bool named = false;
    for (const WrittenLayout& w : layouts_) named = named || w.layout->name == layout.name;
    // Only the first layout of a class name is registered. A differing one stays out, so each of
    // its objects is written in full while objects of the first layout keep their short form.
    if (!named) {
        layouts_.push_back(WrittenLayout{&layout, id});
        bool inserted = false;
        layoutIds_.FindOrInsert(&layout, id, inserted);
    }
}

void Writer::WriteTypeInfo(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            bytes_.U8(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            bytes_.String(type.className);
            break;
        case BinaryType::Class:
            bytes_.String(type.className);
            // The library must already be declared, as in WriteClassRecord; WriteClass and
            // WriteArray do so before they begin the record.
            bytes_.I32(LibraryId(type.library));
            break;
        default:
            break;
    }
}

void Writer::WriteMemberValue(const MemberType& type, const Value& v, std::size_t depth) {
    // A primitive member is stored as bare bytes with no type in front, so the alternative must
    // match the declaration exactly. An Int16 in an Int32 member would take two bytes where a
    // reader expects four and misalign everything after it.
    if (type.binaryType == BinaryType::Primitive) {
        if (!v.IsPrimitive() || PrimitiveTypeOf(v.Raw()) != type.primitive)
            throw SerializationError(
                fmt::format("declared {} but holds {}", ToString(type.primitive), v.Describe()));
        WritePrimitive(v);
        return;
    }
    // Nulls in members are written one record each; only array elements are gathered into runs.
    if (v.IsNull()) {
        BeginRecord(RecordType::ObjectNull);
        return;
    }
    if (v.IsPrimitive()) {
        if (type.binaryType == BinaryType::String)
            throw SerializationError(fmt::format("declared String but holds {}", v.Describe()));
        // The declaration does not say which primitive this is, so the value carries its own type
        // byte.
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
    // A value type is written in place when the slot declares a specific type. In an Object slot
    // it is treated like any other object, with an id from IdOf and a reference, so several slots
    // can share it.
    if (c && c->valueType && type.binaryType != BinaryType::Object) {
        WriteClass(*c, NextValueTypeId(), depth + 1);
        return;
    }
    WriteReference(object);
}

// The reference may precede the object it names, whose record follows when the queue reaches it.
// Queueing only on first sight keeps each object to one record.
void Writer::WriteReference(const ObjectPtr& object) {
    bool isNew = false;
    const std::int32_t id = IdOf(object.get(), isNew);
    if (isNew) queue_.push_back(object.get());
    BeginRecord(RecordType::MemberReference);
    bytes_.I32(id);
}

// The first occurrence carries the text and later ones refer to its id. Sharing goes by object,
// not by text: two string objects with equal content are both written out.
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
        // Checked before any element is written, because elements have no type of their own in the
        // stream. WriteChars also relies on this check when it dereferences If<Char>().
        for (const Value& v : array.elements)
            if (!v.IsPrimitive() || PrimitiveTypeOf(v.Raw()) != element.primitive)
                throw SerializationError(
                    fmt::format("an array of {} holds {}", ToString(element.primitive), v.Describe()));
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
        // An array whose elements are arrays is marked Jagged; the rank of 1 and the single length
        // follow in both cases.
        bytes_.U8(
            static_cast<std::uint8_t>(element.IsArray() ? BinaryArrayType::Jagged : BinaryArrayType::Single));
        bytes_.I32(1);
        bytes_.I32(length);
        bytes_.U8(static_cast<std::uint8_t>(element.binaryType));
        WriteTypeInfo(element);
    }
    for (const Value& v : array.elements) WriteElement(element, v, depth);
    // A run of nulls at the end has no later element to push it out, so it is written here and the
    // count is back at zero when the array ends.
    FlushNulls();
}

// Nulls are only counted, and the next record writes them. The elements a, null, null, null, b
// become a, one ObjectNullMultiple256 with count 3, then b.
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
        // The nulls before this element go out ahead of everything WriteClass emits, library
        // records included.
        FlushNulls();
        WriteClass(*c, NextValueTypeId(), depth + 1);
        return;
    }
    WriteReference(object);
}

// Writes the bare bytes without a type. Null and object alternatives write nothing, so callers
// check IsPrimitive() first.
void Writer::WritePrimitive(const Value& value) {
    struct Visitor {
        Writer& w;
        void operator()(std::monostate) const {}
        void operator()(bool v) const { w.bytes_.U8(v ? 1 : 0); }
        void operator()(std::uint8_t v) const { w.bytes_.U8(v); }
        // A single Char has no neighbour to pair with, and half a pair has no UTF-8 form, so it
        // becomes U+FFFD.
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
        // A high half in the last element or without a low half after it falls through to the
        // replacement below.
        if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < elements.size()) {
            const char16_t low = elements[i + 1].If<Char>()->unit;
            if (low >= 0xdc00 && low <= 0xdfff) {
                // Units d83d and de00 give 0x10000 + (0x3d << 10) + 0x200 = 0x1f600, four bytes
                // for two elements. The array length written earlier still counts 2, as it counts
                // elements and not bytes.
                Utf8(bytes_, 0x10000 + ((std::uint32_t(unit) - 0xd800) << 10) + (low - 0xdc00));
                // Skips the low half, which has just been written as part of the pair.
                ++i;
                continue;
            }
        }
        Utf8(bytes_, IsSurrogate(unit) ? 0xfffd : unit);
    }
}

}  // namespace engine::nrbf
