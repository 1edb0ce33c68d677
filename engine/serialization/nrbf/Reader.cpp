#include "engine/serialization/nrbf/Reader.h"

#include <algorithm>
#include <limits>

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
        case PrimitiveType::Decimal:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        default:
            return 8;
    }
}

Value& Slot(Object& object, std::size_t index) {
    if (auto* c = object.AsClass()) return c->values[index];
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
      slotsLeft_(options.maxSlots ? options.maxSlots : kMinimumSlots + kSlotsPerByte * data.size()) {
    // Room for a save-sized stream, each block under 1 KiB: glibc serves those from its
    // caches while larger requests first consolidate its free lists.
    nodes_.reserve(48);
    nodeIds_.reserve(48);
    fixups_.reserve(32);
    edges_.reserve(96);
}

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
            case RecordType::ArraySingleString:
                ReadObjectRecord(type, 1, false);
                break;
            default:
                in_.FailAt(offset, fmt::format("unexpected {} record between objects", ToString(type)));
        }
    }

    const std::uint32_t* root = IndexSlot(rootId, false);
    if (!root) throw SerializationError(fmt::format("root object id {} is not in the stream", rootId));
    try {
        Link();
        // Without references the graph is a tree whose depth was checked while reading.
        if (!fixups_.empty()) CheckGraph();
    } catch (...) {
        BreakLinks();
        throw;
    }
    return Value::FromObject(nodes_[*root]);
}

RecordType Reader::NextRecord(const char* what) {
    for (;;) {
        const std::size_t offset = in_.Offset();
        const std::uint8_t code = in_.U8(what);
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
                in_.FailAt(offset, fmt::format("{} records (members without types) are not supported",
                                               ToString(type)));
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                in_.FailAt(offset,
                           fmt::format("{} records (remoting calls) are not supported", ToString(type)));
            case RecordType::SerializedStreamHeader:
                in_.FailAt(offset, "a second SerializedStreamHeader record");
            default:
                break;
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
    for (const auto& library : libraries_)
        if (library.first == id) in_.FailAt(offset, fmt::format("library id {} is defined twice", id));
    libraries_.emplace_back(id, std::move(name));
}

const std::string& Reader::LibraryById(std::int32_t id, std::size_t offset) {
    for (const auto& library : libraries_)
        if (library.first == id) return library.second;
    in_.FailAt(offset, fmt::format("unknown library id {}", id));
}

std::uint32_t* Reader::IndexSlot(std::int32_t id, bool add) {
    const std::size_t limit = in_.Size();
    std::vector<std::uint32_t>* table = nullptr;
    std::size_t at = 0;
    if (id > 0 && std::size_t(id) <= limit) {
        table = &positiveIds_;
        at = std::size_t(id);
    } else if (id < 0 && id != std::numeric_limits<std::int32_t>::min() && std::size_t(-id) <= limit) {
        table = &negativeIds_;
        at = std::size_t(-id);
    }
    if (table) {
        if (at >= table->size()) {
            if (!add) return nullptr;
            table->resize(std::max(at + 1, std::min(limit + 1, table->size() * 2 + 64)), kNoIndex);
        }
        std::uint32_t* slot = &(*table)[at];
        return *slot == kNoIndex && !add ? nullptr : slot;
    }
    if (add) return &otherIds_.try_emplace(id, kNoIndex).first->second;
    auto it = otherIds_.find(id);
    return it == otherIds_.end() ? nullptr : &it->second;
}

std::uint32_t Reader::Register(std::int32_t id, ObjectPtr object, std::size_t offset) {
    if (id == 0) in_.FailAt(offset, "object id 0 is not valid");
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    std::uint32_t* slot = IndexSlot(id, true);
    if (*slot != kNoIndex) in_.FailAt(offset, fmt::format("object id {} is defined twice", id));
    *slot = index;
    nodes_.push_back(std::move(object));
    nodeIds_.push_back(id);
    return index;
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
        in_.FailAt(offset,
                   fmt::format("{} {} is longer than the {} bytes left", what, length, in_.Remaining()));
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
        case BinaryType::Primitive:
            return MemberType::Primitive(ReadPrimitiveType(what));
        case BinaryType::PrimitiveArray:
            return MemberType::PrimitiveArray(ReadPrimitiveType(what));
        case BinaryType::SystemClass:
            return MemberType::SystemClass(in_.String(what));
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
        default:
            return MemberType{type, PrimitiveType::Null, {}, {}};
    }
}

std::uint32_t Reader::ReadObjectRecord(RecordType type, std::size_t depth, bool nested) {
    if (depth > options_.maxDepth)
        in_.Fail(fmt::format("objects are nested deeper than {} levels", options_.maxDepth));
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(type, depth, nested);
        case RecordType::BinaryObjectString: {
            const std::size_t offset = in_.Offset();
            const std::int32_t id = in_.I32("string id");
            return Register(id, NewObject(StringObject{in_.String("string value")}), offset);
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(depth);
        default:
            return ReadArraySingle(type, depth);
    }
}

std::uint32_t Reader::ReadClass(RecordType type, std::size_t depth, bool nested) {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("object id");
    std::shared_ptr<const ClassLayout> layout;
    if (type == RecordType::ClassWithId) {
        const std::size_t metaOffset = in_.Offset();
        const std::int32_t metadataId = in_.I32("metadata id");
        // The layout travels with the object whose record stated it.
        const std::uint32_t* known = IndexSlot(metadataId, false);
        const ClassObject* carrier = known ? nodes_[*known]->AsClass() : nullptr;
        if (!carrier)
            in_.FailAt(metaOffset, fmt::format("ClassWithId refers to unknown class id {}", metadataId));
        layout = carrier->layout;
        // Every member value takes at least one byte.
        if (layout->memberNames.size() > in_.Remaining())
            in_.Fail(fmt::format("class {} needs {} member values, only {} bytes left", layout->name,
                                 layout->memberNames.size(), in_.Remaining()));
    } else {
        layout = ReadLayout(type);
    }

    const std::size_t count = layout->memberNames.size();
    TakeSlots(count, "class");
    std::vector<Value> values;
    values.reserve(count);  // fixups refer to slots by index, so the vector must not move
    const std::uint32_t index =
        Register(id, NewObject(ClassObject{layout, std::move(values), nested}), offset);
    std::vector<Value>& slots = nodes_[index]->AsClass()->values;
    for (std::size_t i = 0; i < count; ++i) {
        const MemberType& type = layout->memberTypes[i];
        if (type.binaryType == BinaryType::Primitive)
            slots.push_back(in_.Primitive(type.primitive, "member value"));
        else
            slots.push_back(ReadValue(type, index, i, depth, "member value"));
    }
    return index;
}

std::shared_ptr<const ClassLayout> Reader::ReadLayout(RecordType type) {
    auto fresh = std::make_shared<ClassLayout>();
    fresh->name = in_.String("class name");
    const std::int32_t count = ReadLength("member count", 2);
    TakeSlots(std::size_t(count), "class layout");
    fresh->memberNames.reserve(std::size_t(count));
    fresh->memberTypes.resize(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) fresh->memberNames.push_back(in_.String("member name"));
    for (auto& t : fresh->memberTypes) t.binaryType = ReadBinaryType("member type");
    for (auto& t : fresh->memberTypes) t = ReadTypeInfo(t.binaryType, "member type information");
    if (type == RecordType::ClassWithMembersAndTypes) {
        const std::size_t libOffset = in_.Offset();
        fresh->library = LibraryById(in_.I32("library id"), libOffset);
    }
    return fresh;
}

std::uint32_t Reader::ReadArraySingle(RecordType type, std::size_t depth) {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("array id");
    if (type == RecordType::ArraySinglePrimitive) {
        const std::int32_t length = in_.I32("array length");
        const PrimitiveType element = ReadPrimitiveType("array element type");
        if (length < 0) in_.FailAt(offset + 4, fmt::format("array length is negative ({})", length));
        if (std::size_t(length) > in_.Remaining() / PrimitiveWireSize(element))
            in_.FailAt(offset + 4, fmt::format("array of {} {} values is longer than the {} bytes left",
                                               length, ToString(element), in_.Remaining()));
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
        return Register(id, NewObject(std::move(array)), offset);
    }
    const std::int32_t length = ReadLength("array length", 0);
    MemberType element = type == RecordType::ArraySingleString ? MemberType::String() : MemberType::Object();
    const std::uint32_t index = Register(id, NewObject(ArrayObject{std::move(element), {}}), offset);
    ReadElements(index, std::size_t(length), depth);
    return index;
}

std::uint32_t Reader::ReadBinaryArray(std::size_t depth) {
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
    const std::uint32_t index = Register(id, NewObject(ArrayObject{std::move(element), {}}), offset);
    ReadElements(index, std::size_t(length), depth);
    return index;
}

void Reader::ReadElements(std::uint32_t owner, std::size_t count, std::size_t depth) {
    TakeSlots(count, "array");
    // nodes_ may grow while elements are read, but the node itself stays where it is.
    ArrayObject& array = *nodes_[owner]->AsArray();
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
            in_.FailAt(offset, fmt::format("null run of {} does not fit the array ({} of {} entries left)",
                                           nulls, count - index, count));
        array.elements.resize(index + nulls);
    }
}

Value Reader::ReadValue(const MemberType& type, std::uint32_t owner, std::size_t slot, std::size_t depth,
                        const char* what) {
    if (type.binaryType == BinaryType::Primitive) return in_.Primitive(type.primitive, what);
    const std::size_t offset = in_.Offset();
    const RecordType record = NextRecord(what);
    const bool wantsString = type.binaryType == BinaryType::String;
    switch (record) {
        case RecordType::ObjectNull:
            return Value::Null();
        case RecordType::MemberReference: {
            const std::int32_t id = in_.I32("reference id");
            fixups_.push_back(Fixup{owner, slot, id, offset});
            return Value::Null();
        }
        case RecordType::MemberPrimitiveTyped:
            if (!wantsString) return in_.Primitive(ReadPrimitiveType("boxed value type"), what);
            break;
        case RecordType::BinaryObjectString:
            return Value::FromObject(nodes_[ReadObjectRecord(record, depth + 1, true)]);
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            if (!wantsString) {
                const std::uint32_t child = ReadObjectRecord(record, depth + 1, true);
                edges_.push_back(Edge{owner, child});
                return Value::FromObject(nodes_[child]);
            }
            break;
        default:
            in_.FailAt(offset,
                       fmt::format("unexpected {} record where {} was expected", ToString(record), what));
    }
    in_.FailAt(offset, fmt::format("{} of type String holds a {} record", what, ToString(record)));
}

void Reader::Link() {
    for (const Fixup& fixup : fixups_) {
        const std::uint32_t* index = IndexSlot(fixup.id, false);
        if (!index) in_.FailAt(fixup.offset, fmt::format("reference to unknown object id {}", fixup.id));
        const ObjectPtr& target = nodes_[*index];
        // An inline record that is also referenced is shared: writing it inline at every
        // reference would copy it (and everything inline below it) once per path.
        if (ClassObject* c = target->AsClass()) c->valueType = false;
        Slot(*nodes_[fixup.owner], fixup.slot) = Value::FromObject(target);
        edges_.push_back(Edge{fixup.owner, *index});
    }
}

void Reader::CheckGraph() {
    // One block holds, per node, where its children start and its height, then the children
    // of every node in one flat array (edges grouped by their source).
    const std::size_t n = nodes_.size();
    std::vector<std::uint32_t> scratch(2 * (n + 1) + edges_.size(), 0);
    std::uint32_t* first = scratch.data();
    std::uint32_t* height = first + n + 1;
    std::uint32_t* children = height + n + 1;
    for (const Edge& e : edges_) ++first[e.from];
    for (std::size_t i = 0, sum = 0; i <= n; ++i) {
        sum += first[i];
        first[i] = static_cast<std::uint32_t>(sum);  // end of node i's children for now
    }
    for (const Edge& e : edges_) children[--first[e.from]] = e.to;  // ends walk back to starts
    std::fill(height, height + n, 1u);

    enum class Mark : std::uint8_t { Unseen, Open, Done };
    std::vector<Mark> mark(n, Mark::Unseen);
    auto grow = [&](std::uint32_t node, std::uint32_t childHeight) {
        height[node] = std::max(height[node], childHeight + 1);
        if (height[node] > options_.maxDepth)
            throw SerializationError(
                fmt::format("object graph is nested deeper than {} levels (at object id {})",
                            options_.maxDepth, nodeIds_[node]));
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;  // node, next child position
    stack.reserve(64);
    for (std::uint32_t start = 0; start < n; ++start) {
        if (mark[start] != Mark::Unseen) continue;
        mark[start] = Mark::Open;
        stack.emplace_back(start, first[start]);
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next < first[node + 1]) {
                const std::uint32_t child = children[next++];
                if (mark[child] == Mark::Open)
                    throw SerializationError(
                        fmt::format("reference cycle through object id {}", nodeIds_[child]));
                if (mark[child] == Mark::Done) {
                    grow(node, height[child]);
                } else {
                    mark[child] = Mark::Open;
                    stack.emplace_back(child, first[child]);
                }
                continue;
            }
            const std::uint32_t done = node;
            stack.pop_back();
            mark[done] = Mark::Done;
            if (!stack.empty()) grow(stack.back().first, height[done]);
        }
    }
}

void Reader::BreakLinks() {
    // Linked graphs may hold cycles of shared pointers; emptying every node frees them.
    for (const ObjectPtr& object : nodes_) object->Raw() = StringObject{};
}

}  // namespace engine::nrbf
