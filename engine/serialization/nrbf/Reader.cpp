#include "engine/serialization/nrbf/Reader.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

namespace {

constexpr std::size_t kMinimumSlots = 65536;
constexpr std::size_t kSlotsPerByte = 16;

std::size_t PrimitiveWireSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        default: return 8;
    }
}

std::size_t SlotCount(const Object& object) {
    if (auto* c = object.AsClass()) return c->members.size();
    if (auto* a = object.AsArray()) return a->elements.size();
    return 0;
}

Value& Slot(Object& object, std::size_t index) {
    if (auto* c = object.AsClass()) return c->members[index].value;
    return object.AsArray()->elements[index];
}

}  // namespace

Value Reader::Read(std::span<const std::uint8_t> data, const ReadOptions& options) {
    Reader reader(data, options);
    return reader.ReadAll();
}

Reader::Reader(std::span<const std::uint8_t> data, const ReadOptions& options)
    : in_(data),
      options_(options),
      slotsLeft_(options.maxSlots ? options.maxSlots : kMinimumSlots + kSlotsPerByte * data.size()) {}

Value Reader::ReadAll() {
    if (in_.Size() == 0) in_.Fail("stream is empty");
    if (in_.U8("header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        in_.FailAt(0, "not an MS-NRBF stream: it does not start with a SerializedStreamHeader record");
    const std::int32_t rootId = in_.I32("root id");
    in_.I32("header id");
    const std::int32_t major = in_.I32("major version");
    const std::int32_t minor = in_.I32("minor version");
    if (major != 1 || minor != 0)
        in_.Fail(fmt::format("unsupported format version {}.{} (expected 1.0)", major, minor));

    for (;;) {
        const std::size_t offset = in_.Offset();
        RecordType type = NextRecord("record");
        if (type == RecordType::MessageEnd) break;
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: ReadObjectRecord(type, 1, false); break;
            default:
                in_.FailAt(offset, fmt::format("unexpected {} record between objects", ToString(type)));
        }
    }

    auto root = objects_.find(rootId);
    if (root == objects_.end())
        throw SerializationError(fmt::format("root object id {} is not in the stream", rootId));
    try {
        Link();
        CheckGraph();
    } catch (...) {
        BreakLinks();
        throw;
    }
    return Value::FromObject(root->second);
}

RecordType Reader::NextRecord(const char* what) {
    for (;;) {
        const std::size_t offset = in_.Offset();
        const std::uint8_t code = in_.U8(what);
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::BinaryLibrary: ReadLibrary(); continue;
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
                in_.FailAt(offset, fmt::format("{} records (members without types) are not supported", ToString(type)));
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                in_.FailAt(offset, fmt::format("{} records (remoting calls) are not supported", ToString(type)));
            case RecordType::SerializedStreamHeader:
                in_.FailAt(offset, "a second SerializedStreamHeader record");
            default: break;
        }
        if (code > static_cast<std::uint8_t>(RecordType::ArraySingleString))
            in_.FailAt(offset, fmt::format("unknown record type {}", code));
        return type;
    }
}

void Reader::ReadLibrary() {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("library id");
    std::string name = in_.String("library name");
    if (!libraries_.emplace(id, std::move(name)).second)
        in_.FailAt(offset, fmt::format("library id {} is defined twice", id));
}

const std::string& Reader::LibraryById(std::int32_t id, std::size_t offset) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) in_.FailAt(offset, fmt::format("unknown library id {}", id));
    return it->second;
}

void Reader::Register(std::int32_t id, const ObjectPtr& object, std::size_t offset) {
    if (id == 0) in_.FailAt(offset, "object id 0 is not valid");
    if (!objects_.emplace(id, object).second) in_.FailAt(offset, fmt::format("object id {} is defined twice", id));
    idOf_.emplace(object.get(), id);
}

void Reader::TakeSlots(std::size_t count, const char* what) {
    if (count > slotsLeft_)
        in_.Fail(fmt::format("{} of {} entries is more than a stream of {} bytes can hold", what, count,
                             in_.Size()));
    slotsLeft_ -= count;
}

std::int32_t Reader::ReadLength(const char* what, std::size_t minBytesEach) {
    const std::size_t offset = in_.Offset();
    const std::int32_t length = in_.I32(what);
    if (length < 0) in_.FailAt(offset, fmt::format("{} is negative ({})", what, length));
    if (minBytesEach && std::size_t(length) > in_.Remaining() / minBytesEach)
        in_.FailAt(offset, fmt::format("{} {} is longer than the {} bytes left", what, length, in_.Remaining()));
    return length;
}

BinaryType Reader::ReadBinaryType(const char* what) {
    const std::size_t offset = in_.Offset();
    const std::uint8_t code = in_.U8(what);
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        in_.FailAt(offset, fmt::format("unknown binary type {} for {}", code, what));
    return static_cast<BinaryType>(code);
}

PrimitiveType Reader::ReadPrimitiveType(const char* what) {
    const std::size_t offset = in_.Offset();
    const auto type = static_cast<PrimitiveType>(in_.U8(what));
    if (!IsValuePrimitive(type))
        in_.FailAt(offset, fmt::format("invalid primitive type {} for {}", static_cast<int>(type), what));
    return type;
}

MemberType Reader::ReadTypeInfo(BinaryType type, const char* what) {
    switch (type) {
        case BinaryType::Primitive: return MemberType::Primitive(ReadPrimitiveType(what));
        case BinaryType::PrimitiveArray: return MemberType::PrimitiveArray(ReadPrimitiveType(what));
        case BinaryType::SystemClass: return MemberType::SystemClass(in_.String(what));
        case BinaryType::Class: {
            std::string name = in_.String(what);
            const std::size_t offset = in_.Offset();
            const std::int32_t library = in_.I32("library id");
            MemberType t;
            t.binaryType = BinaryType::Class;
            t.className = std::move(name);
            t.library = LibraryById(library, offset);
            return t;
        }
        default: return MemberType{type, PrimitiveType::Null, {}, {}};
    }
}

ObjectPtr Reader::ReadObjectRecord(RecordType type, std::size_t depth, bool nested) {
    if (depth > options_.maxDepth)
        in_.Fail(fmt::format("objects are nested deeper than {} levels", options_.maxDepth));
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: return ReadClass(type, depth, nested);
        case RecordType::BinaryObjectString: {
            const std::size_t offset = in_.Offset();
            const std::int32_t id = in_.I32("string id");
            auto object = std::make_shared<Object>(StringObject{in_.String("string value")});
            Register(id, object, offset);
            return object;
        }
        case RecordType::BinaryArray: return ReadBinaryArray(depth);
        default: return ReadArraySingle(type, depth);
    }
}

ObjectPtr Reader::ReadClass(RecordType type, std::size_t depth, bool nested) {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("object id");
    std::shared_ptr<const Layout> layout;
    if (type == RecordType::ClassWithId) {
        const std::size_t metaOffset = in_.Offset();
        const std::int32_t metadataId = in_.I32("metadata id");
        auto it = layouts_.find(metadataId);
        if (it == layouts_.end())
            in_.FailAt(metaOffset, fmt::format("ClassWithId refers to unknown class id {}", metadataId));
        layout = it->second;
        // Every member value takes at least one byte.
        if (layout->names.size() > in_.Remaining())
            in_.Fail(fmt::format("class {} needs {} member values, only {} bytes left", layout->name,
                                 layout->names.size(), in_.Remaining()));
    } else {
        auto fresh = std::make_shared<Layout>();
        fresh->name = in_.String("class name");
        const std::int32_t count = ReadLength("member count", 2);
        TakeSlots(std::size_t(count), "class layout");
        fresh->names.reserve(std::size_t(count));
        fresh->types.resize(std::size_t(count));
        for (std::int32_t i = 0; i < count; ++i) fresh->names.push_back(in_.String("member name"));
        for (auto& t : fresh->types) t.binaryType = ReadBinaryType("member type");
        for (std::int32_t i = 0; i < count; ++i) {
            MemberType& t = fresh->types[std::size_t(i)];
            t = ReadTypeInfo(t.binaryType, "member type information");
        }
        if (type == RecordType::ClassWithMembersAndTypes) {
            const std::size_t libOffset = in_.Offset();
            fresh->library = LibraryById(in_.I32("library id"), libOffset);
        }
        layout = fresh;
        layouts_.emplace(id, layout);
    }

    TakeSlots(layout->names.size(), "class");
    ClassObject c;
    c.name = layout->name;
    c.library = layout->library;
    c.valueType = nested;
    c.members.reserve(layout->names.size());
    auto object = std::make_shared<Object>(std::move(c));
    Register(id, object, offset);
    ClassObject& target = *object->AsClass();
    for (std::size_t i = 0; i < layout->names.size(); ++i) {
        target.members.push_back(Member{layout->names[i], layout->types[i], Value::Null()});
        Value v = ReadValue(layout->types[i], *object, i, depth, "member value");
        target.members[i].value = std::move(v);
    }
    return object;
}

ObjectPtr Reader::ReadArraySingle(RecordType type, std::size_t depth) {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("array id");
    if (type == RecordType::ArraySinglePrimitive) {
        const std::int32_t length = in_.I32("array length");
        const PrimitiveType element = ReadPrimitiveType("array element type");
        if (length < 0) in_.FailAt(offset + 4, fmt::format("array length is negative ({})", length));
        if (std::size_t(length) > in_.Remaining() / PrimitiveWireSize(element))
            in_.FailAt(offset + 4, fmt::format("array of {} {} values is longer than the {} bytes left", length,
                                               ToString(element), in_.Remaining()));
        TakeSlots(std::size_t(length), "array");
        ArrayObject array{MemberType::Primitive(element), {}};
        array.elements.reserve(std::size_t(length));
        std::size_t n = std::size_t(length);
        while (array.elements.size() < n) {
            if (element == PrimitiveType::Char) {
                char16_t units[2];
                int count = in_.Utf16Units(units, "array element");
                for (int u = 0; u < count && array.elements.size() < n; ++u)
                    array.elements.push_back(Value::Of(Char{units[u]}));
            } else {
                array.elements.push_back(in_.Primitive(element, "array element"));
            }
        }
        auto object = std::make_shared<Object>(std::move(array));
        Register(id, object, offset);
        return object;
    }
    const std::int32_t length = ReadLength("array length", 0);
    MemberType element = type == RecordType::ArraySingleString ? MemberType::String() : MemberType::Object();
    auto object = std::make_shared<Object>(ArrayObject{std::move(element), {}});
    Register(id, object, offset);
    ReadElements(*object, std::size_t(length), depth);
    return object;
}

ObjectPtr Reader::ReadBinaryArray(std::size_t depth) {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("array id");
    const std::uint8_t shape = in_.U8("array shape");
    if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
        in_.FailAt(offset + 4, fmt::format("unknown array shape {}", shape));
    const auto arrayType = static_cast<BinaryArrayType>(shape);
    if (arrayType != BinaryArrayType::Single && arrayType != BinaryArrayType::Jagged)
        in_.FailAt(offset + 4, "multi-dimensional arrays and arrays with lower bounds are not supported");
    const std::int32_t rank = in_.I32("array rank");
    if (rank != 1) in_.FailAt(offset + 5, fmt::format("array rank {} is not supported (only 1)", rank));
    const std::int32_t length = ReadLength("array length", 0);
    const BinaryType elementBinary = ReadBinaryType("array element type");
    MemberType element = ReadTypeInfo(elementBinary, "array element type information");
    if (element.binaryType == BinaryType::Primitive &&
        std::size_t(length) > in_.Remaining() / PrimitiveWireSize(element.primitive))
        in_.Fail(fmt::format("array of {} values is longer than the {} bytes left", length, in_.Remaining()));
    auto object = std::make_shared<Object>(ArrayObject{std::move(element), {}});
    Register(id, object, offset);
    ReadElements(*object, std::size_t(length), depth);
    return object;
}

void Reader::ReadElements(Object& owner, std::size_t count, std::size_t depth) {
    TakeSlots(count, "array");
    ArrayObject& array = *owner.AsArray();
    const MemberType element = array.elementType;
    array.elements.reserve(std::min(count, in_.Remaining()));
    while (array.elements.size() < count) {
        const std::size_t index = array.elements.size();
        if (element.binaryType == BinaryType::Primitive) {
            array.elements.push_back(in_.Primitive(element.primitive, "array element"));
            continue;
        }
        while (in_.Peek("array element") == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            in_.U8("array element");
            ReadLibrary();
        }
        const std::size_t offset = in_.Offset();
        const std::uint8_t code = in_.Peek("array element");
        std::size_t nulls = 0;
        if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
            in_.U8("array element");
            nulls = in_.U8("null count");
        } else if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
            in_.U8("array element");
            std::int32_t n = in_.I32("null count");
            if (n < 0) in_.FailAt(offset, fmt::format("null run of negative length {}", n));
            nulls = std::size_t(n);
        } else {
            array.elements.push_back(Value::Null());
            Value v = ReadValue(element, owner, index, depth, "array element");
            array.elements[index] = std::move(v);
            continue;
        }
        if (nulls == 0 || nulls > count - index)
            in_.FailAt(offset, fmt::format("null run of {} does not fit the array ({} of {} entries left)", nulls,
                                           count - index, count));
        array.elements.resize(index + nulls);
    }
}

Value Reader::ReadValue(const MemberType& type, Object& owner, std::size_t index, std::size_t depth,
                        const char* what) {
    if (type.binaryType == BinaryType::Primitive) return in_.Primitive(type.primitive, what);
    const std::size_t offset = in_.Offset();
    const RecordType record = NextRecord(what);
    const bool wantsString = type.binaryType == BinaryType::String;
    switch (record) {
        case RecordType::ObjectNull: return Value::Null();
        case RecordType::MemberReference: {
            const std::int32_t id = in_.I32("reference id");
            fixups_.push_back(Fixup{&owner, index, id, offset});
            return Value::Null();
        }
        case RecordType::MemberPrimitiveTyped:
            if (!wantsString) return in_.Primitive(ReadPrimitiveType("boxed value type"), what);
            break;
        case RecordType::BinaryObjectString: return Value::FromObject(ReadObjectRecord(record, depth + 1, true));
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            if (!wantsString) return Value::FromObject(ReadObjectRecord(record, depth + 1, true));
            break;
        default:
            in_.FailAt(offset, fmt::format("unexpected {} record where {} was expected", ToString(record), what));
    }
    in_.FailAt(offset, fmt::format("{} of type String holds a {} record", what, ToString(record)));
}

void Reader::Link() {
    for (const Fixup& fixup : fixups_) {
        auto it = objects_.find(fixup.id);
        if (it == objects_.end()) in_.FailAt(fixup.offset, fmt::format("reference to unknown object id {}", fixup.id));
        Slot(*fixup.owner, fixup.index) = Value::FromObject(it->second);
    }
}

void Reader::CheckGraph() {
    enum class Mark : std::uint8_t { Unseen, Open, Done };
    struct Info {
        Mark mark = Mark::Unseen;
        std::size_t height = 1;
    };
    std::unordered_map<const Object*, Info> info;
    info.reserve(objects_.size());
    std::vector<std::int32_t> ids;
    ids.reserve(objects_.size());
    for (const auto& [id, object] : objects_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());

    auto tooDeep = [&](const Object* object) {
        throw SerializationError(fmt::format("object graph is nested deeper than {} levels (at object id {})",
                                             options_.maxDepth, idOf_.at(object)));
    };
    std::vector<std::pair<Object*, std::size_t>> stack;
    for (std::int32_t id : ids) {
        Object* start = objects_.at(id).get();
        if (info[start].mark != Mark::Unseen) continue;
        info[start].mark = Mark::Open;
        stack.emplace_back(start, 0);
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next < SlotCount(*node)) {
                const Value& v = Slot(*node, next++);
                if (!v.IsObject()) continue;
                Object* child = v.GetObject().get();
                Info& c = info[child];
                if (c.mark == Mark::Open)
                    throw SerializationError(
                        fmt::format("reference cycle through object id {}", idOf_.at(child)));
                if (c.mark == Mark::Done) {
                    Info& n = info[node];
                    n.height = std::max(n.height, c.height + 1);
                    if (n.height > options_.maxDepth) tooDeep(node);
                    continue;
                }
                c.mark = Mark::Open;
                stack.emplace_back(child, 0);
                continue;
            }
            Object* done = node;
            stack.pop_back();
            Info& d = info[done];
            d.mark = Mark::Done;
            if (!stack.empty()) {
                Info& parent = info[stack.back().first];
                parent.height = std::max(parent.height, d.height + 1);
                if (parent.height > options_.maxDepth) tooDeep(stack.back().first);
            }
        }
    }
}

void Reader::BreakLinks() {
    // Linked graphs may hold cycles of shared pointers; emptying every node frees them.
    for (auto& [id, object] : objects_) object->Raw() = StringObject{};
}

}  // namespace engine::nrbf
