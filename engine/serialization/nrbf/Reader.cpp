/*
 * Decodes a stream into a graph of arena-allocated objects, in one forward pass and a link step.
 * ReadAll takes records in turn, and Keep numbers each object as a node and notes its place,
 * either a parent's slot or the list of top-level objects. References may point ahead, so they are
 * stored as fixups and filled by Link once all ids are known; CheckGraph then rejects cycles and
 * excessive depth where references make them possible. Charge deducts the estimated cost of tables
 * and objects from one budget per read. The working tables belong to the thread and must be Reset
 * after each read.
 */
#include "engine/serialization/nrbf/Reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "engine/serialization/nrbf/GraphArena.h"
#include "engine/serialization/nrbf/LayoutCache.h"
#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

namespace {

// Libraries searched in order up to this many; past it they are found by id in a map.
constexpr std::size_t kLinearLibraries = 8;
// What the read keeps per object record besides its slots: the object and its control block
// in the arena, its node, its place in the id tables, and room for the tables to double.
constexpr std::size_t kObjectCost = sizeof(Object) + 32 + 2 * 24 + 2 * 2 * sizeof(std::uint32_t) + 16;
// A reference: its fixup and two edges (one for the links, one for the graph check), doubled.
constexpr std::size_t kReferenceCost = 2 * (40 + 2 * 8 + 4);
// Charged for each nested record other than a string, on top of the kObjectCost that Keep takes
// for the object itself.
constexpr std::size_t kEdgeCost = 2 * (8 + 4);
// The length of the name does not count, because a Library holds only a view into the input.
constexpr std::size_t kLibraryCost = 2 * 24 + 48;
// Tables that grew past this for one large stream are given back rather than kept.
constexpr std::size_t kKeptScratch = 4096;

// Gives the fewest bytes one value can take, not the exact size: Char and Decimal vary in length
// on the wire, so 1 is their lower bound. Callers divide the bytes left by it to reject impossible
// array lengths before allocating; with 10 bytes left, at most 10 / 4 = 2 Int32 values fit.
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

// The object must be a class or an array: a string has no slots, and AsArray would give null here.
// The reference lasts until the container's vector is resized.
Value& Slot(Object& object, std::size_t index) {
    if (auto* c = object.AsClass()) return c->values[index];
    return object.AsArray()->elements[index];
}

// clear keeps the capacity for the next read; only the swap with an empty vector gives the memory
// back.
template <class T>
void Trim(std::vector<T>& v) {
    v.clear();
    if (v.capacity() > kKeptScratch) std::vector<T>().swap(v);
}

}  // namespace

// Must run before nodes is trimmed, since the nodes tell which id entries were used. Clearing just
// those costs time in proportion to the objects read, not to the size of the tables, and leaves
// each kept table filled with kNoIndex, as IndexSlot expects.
void Reader::Scratch::Reset() {
    for (const Node& node : nodes) {
        const std::int32_t id = node.id;
        // An id past the end of the table was kept in otherIds, which is cleared as a whole below.
        if (id > 0 && std::size_t(id) < positiveIds.size()) positiveIds[std::size_t(id)] = kNoIndex;
        // The smallest int32 is left out because negating it would overflow; IndexSlot keeps it in
        // the map for the same reason.
        if (id < 0 && id != std::numeric_limits<std::int32_t>::min() && std::size_t(-id) < negativeIds.size())
            negativeIds[std::size_t(-id)] = kNoIndex;
    }
    if (positiveIds.size() > kKeptScratch) std::vector<std::uint32_t>().swap(positiveIds);
    if (negativeIds.size() > kKeptScratch) std::vector<std::uint32_t>().swap(negativeIds);
    otherIds.clear();
    Trim(libraries);
    if (libraryIds.bucket_count() > kKeptScratch)
        std::unordered_map<std::int32_t, std::uint32_t>().swap(libraryIds);
    else
        libraryIds.clear();
    Trim(nodes);
    Trim(owned);
    Trim(fixups);
    Trim(edges);
    Trim(layoutLibraries);
    Trim(graph);
    Trim(marks);
    Trim(stack);
}

Value Reader::Read(std::span<const std::uint8_t> data, const ReadOptions& options) {
    Reader reader(data, options);
    return reader.ReadAll();
}

// A maxMemory of 0 selects the default budget, a fixed base plus an amount for each byte of the
// stream. The limit itself is kept beside the remaining amount for the error message in Charge.
Reader::Reader(std::span<const std::uint8_t> data, const ReadOptions& options)
    : in_(data),
      options_(options),
      memoryLimit_(options.maxMemory ? options.maxMemory : kBaseMemory + kMemoryPerByte * data.size()),
      memoryLeft_(memoryLimit_),
      // Reads cannot nest (nothing a read runs calls back out): one set of tables per thread.
      s_([]() -> Scratch& {
          // Created at the thread's first read and reused by later ones, so a reader must not
          // leave entries behind; the destructor sees to that.
          thread_local Scratch scratch;
          return scratch;
      }()),
      layouts_(LayoutCache::ForThisThread()),
      // An object record takes at least 5 bytes and an object about 130 of the arena.
      arena_(GraphArena::Create(data.size() * 3)) {}

Reader::~Reader() {
    // The top-level records die first; the arena outlives them if the graph was handed out.
    s_.owned.clear();
    // Also runs when ReadAll throws, because the reader is fully constructed by then. The nodes
    // may point at destroyed objects at this moment, but Reset reads only their ids.
    s_.Reset();
    arena_->Release();
}

// allocate_shared puts the object and its control block into a single arena allocation, so
// creating an object costs one request.
template <class T, class... Args>
ObjectPtr Reader::NewObject(Args&&... args) {
    return std::allocate_shared<Object>(GraphArena::Allocator<Object>(arena_), std::in_place_type<T>,
                                        std::forward<Args>(args)...);
}

// Every object must have been read before the root is looked up or a reference is resolved,
// because ids may be used before the record that defines them. The steps are therefore header, all
// records up to MessageEnd, root lookup, links, graph check.
Value Reader::ReadAll() {
    if (in_.Size() == 0) in_.Fail("stream is empty");
    if (in_.Size() > kMaxStreamBytes)
        in_.Fail(fmt::format("a stream of {} bytes is larger than the {} MiB a save may take", in_.Size(),
                             kMaxStreamBytes >> 20));
    if (in_.U8("header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        in_.FailAt(0, "not an MS-NRBF stream: it does not start with a SerializedStreamHeader record");
    const std::int32_t rootId = in_.I32("root id");
    // Read only to move past it; nothing below depends on its value.
    in_.I32("header id");
    const std::int32_t major = in_.I32("major version");
    const std::int32_t minor = in_.I32("minor version");
    if (major != 1 || minor != 0)
        in_.Fail(fmt::format("unsupported format version {}.{} (expected 1.0)", major, minor));

    for (;;) {
        const std::size_t offset = in_.Offset();
        // Library records have already been consumed inside NextRecord, so the switch does not
        // have to list them.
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
                // Top-level records start at depth 1. kNoIndex means there is no parent, and the
                // slot is the position this object will get in owned: Keep pushes it there before
                // any nested record is read, and nested records are not added to owned.
                ReadObjectRecord(type, 1, Place{kNoIndex, s_.owned.size()});
                break;
            default:
                in_.FailAt(offset, fmt::format("unexpected {} record between objects", ToString(type)));
        }
    }

    // An id of 0 also ends here as missing, since Keep refuses to register it.
    const std::uint32_t* root = IndexSlot(rootId, false);
    if (!root) throw SerializationError(fmt::format("root object id {} is not in the stream", rootId));
    try {
        // Without references the graph is a tree whose depth was checked while reading. With
        // references that all lead to later nodes (nested records always follow their
        // container) it has no cycle, and no path is longer than its count of nodes.
        const bool forward = Link();
        // With a maxDepth of 100, for example, 80 nodes joined only by forward links cannot exceed
        // the limit and skip the check, while 101 nodes might form one long chain and are checked.
        if (!s_.fixups.empty() && (!forward || s_.nodes.size() > options_.maxDepth)) CheckGraph();
    } catch (...) {
        // Link may have closed a cycle of shared pointers, which would keep its objects alive
        // after the reader is gone, so the links must be undone before the exception leaves.
        BreakLinks();
        throw;
    }
    // The returned value shares ownership of the root. Top-level objects that the root does not
    // reach are dropped when the destructor clears owned.
    return Value::FromObject(PointerTo(*root));
}

// Returns the type of the next record with its code byte consumed and its body unread. Libraries
// may stand before any record, so they are stored on the way. Null runs, references and MessageEnd
// are returned as they are, and the caller decides whether they fit its position.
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
        // The remoting records have codes above this bound, so the switch has to catch them first
        // to report them by name instead of as unknown.
        if (code > static_cast<std::uint8_t>(RecordType::ArraySingleString))
            in_.FailAt(offset, fmt::format("unknown record type {}", code));
        return type;
    }
}

void Reader::ReadLibrary() {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("library id");
    // The name stays a view into the input, which must therefore remain alive during the whole
    // read.
    const std::string_view name = in_.StringView("library name");
    if (FindLibrary(id)) in_.FailAt(offset, fmt::format("library id {} is defined twice", id));
    Charge(kLibraryCost, "library");
    // A stream may state thousands of libraries: past a few, each is found through the map.
    if (s_.libraries.size() == kLinearLibraries)
        for (std::uint32_t i = 0; i < s_.libraries.size(); ++i) s_.libraryIds.emplace(s_.libraries[i].id, i);
    // FindLibrary changes to the map as soon as there are more than 8 entries, so the map must be
    // complete by then. When the ninth library arrives, the loop above copies entries 0 to 7, this
    // line adds index 8, and the push makes the size 9. The index is taken before the push, while
    // size still equals it.
    if (s_.libraries.size() >= kLinearLibraries)
        s_.libraryIds.emplace(id, static_cast<std::uint32_t>(s_.libraries.size()));
    s_.libraries.push_back(Library{id, name});
}

// The result points into a vector that the next ReadLibrary may reallocate, so callers must use it
// before reading on.
const Reader::Library* Reader::FindLibrary(std::int32_t id) const {
    if (s_.libraries.size() <= kLinearLibraries) {
        for (const Library& library : s_.libraries)
            if (library.id == id) return &library;
        return nullptr;
    }
    const auto it = s_.libraryIds.find(id);
    return it == s_.libraryIds.end() ? nullptr : &s_.libraries[it->second];
}

// The offset is that of the id in the stream, taken by the caller before reading it, so that the
// error points at the id itself.
const Reader::Library& Reader::LibraryById(std::int32_t id, std::size_t offset) {
    if (const Library* library = FindLibrary(id)) return *library;
    in_.FailAt(offset, fmt::format("unknown library id {}", id));
}

// Finds the entry that maps an object id to its node index. Without add, an unknown id gives null;
// with add, a new entry holds kNoIndex and the caller must fill it. In a 500-byte stream, id 7
// uses positiveIds[7], id -3 uses negativeIds[3] and id 100000 goes to otherIds, so a huge id
// cannot force a huge table. The pointer is valid only until the next add, which may resize the
// table.
std::uint32_t* Reader::IndexSlot(std::int32_t id, bool add) {
    // Ids the tables already cover, first: ids never move between a table and the map within
    // one read, since the tables grow only up to the stream's size and larger ids live in the map.
    std::vector<std::uint32_t>* table = nullptr;
    std::size_t at = 0;
    if (id > 0) {
        table = &s_.positiveIds;
        at = std::size_t(id);
    } else if (id < 0 && id != std::numeric_limits<std::int32_t>::min()) {
        table = &s_.negativeIds;
        at = std::size_t(-std::int64_t(id));
    }
    if (table && at < table->size()) {
        std::uint32_t* slot = &(*table)[at];
        // Growth leaves unused entries between ids, so being inside the table does not prove that
        // the id was defined.
        return *slot == kNoIndex && !add ? nullptr : slot;
    }
    const std::size_t limit = in_.Size();
    if (table && at <= limit) {
        if (!add) return nullptr;
        // Grows to twice the size plus 64, but not past the stream size unless the id needs it,
        // and no id above that size gets here. In a 1000-byte stream an empty table grows to 64
        // entries for id 1, and id 64 then raises it to 192. Only the added entries are charged.
        const std::size_t size = std::max(at + 1, std::min(limit + 1, table->size() * 2 + 64));
        Charge((size - table->size()) * sizeof(std::uint32_t), "object id table");
        table->resize(size, kNoIndex);
        return &(*table)[at];
    }
    if (add) {
        Charge(64, "object id");  // a map node
        return &s_.otherIds.try_emplace(id, kNoIndex).first->second;
    }
    auto it = s_.otherIds.find(id);
    return it == s_.otherIds.end() ? nullptr : &it->second;
}

// Gives the object its node index and records where its owning pointer lives. Containers must call
// this before reading their contents: children need the index as their owner, and they then get
// higher indexes than their container, which Link and CheckGraph use to rule out cycles. A nested
// object is handed back for the caller to store in the parent's slot; a top-level one moves into
// owned and the returned pointer is null.
Reader::ObjectRead Reader::Keep(ObjectPtr object, std::int32_t id, Place place, std::size_t offset) {
    if (id == 0) in_.FailAt(offset, "object id 0 is not valid");
    Charge(kObjectCost, "object");
    const auto index = static_cast<std::uint32_t>(s_.nodes.size());
    std::uint32_t* slot = IndexSlot(id, true);
    // A new entry still holds kNoIndex, so any other value means that an earlier object took this
    // id.
    if (*slot != kNoIndex) in_.FailAt(offset, fmt::format("object id {} is defined twice", id));
    *slot = index;
    // The raw pointer stays valid when the shared pointer is moved afterwards, because the object
    // itself does not move.
    s_.nodes.push_back(Node{object.get(), place, id});
    if (place.parent == kNoIndex) {
        s_.owned.push_back(std::move(object));
        return ObjectRead{nullptr, index};
    }
    return ObjectRead{std::move(object), index};
}

// Finds the pointer that owns a node, in owned or in its parent's slot. A parent's slot is filled
// only after the nested record has been read, so this may be called only once all records are
// done.
const ObjectPtr& Reader::PointerTo(std::uint32_t node) const {
    const Place& place = s_.nodes[node].place;
    if (place.parent == kNoIndex) return s_.owned[place.slot];
    return Slot(*s_.nodes[place.parent].object, place.slot).GetObject();
}

// Comparing before subtracting keeps the unsigned remainder from wrapping round. Nothing is given
// back during a read, so the budget limits the total requested, not the peak.
void Reader::Charge(std::size_t bytes, const char* what) {
    if (bytes > memoryLeft_)
        in_.Fail(fmt::format("{} needs more memory than a stream of {} bytes may take ({} bytes)", what,
                             in_.Size(), memoryLimit_));
    memoryLeft_ -= bytes;
}

// Rejects a count that the remaining bytes cannot hold: with 2 bytes for each item and 10 bytes
// left, 5 passes and 6 fails. Passing 0 turns this off for arrays whose elements may be null runs,
// where a few bytes can stand for many entries.
std::int32_t Reader::ReadLength(const char* what, std::size_t minBytesEach) {
    const std::size_t offset = in_.Offset();
    const std::int32_t length = in_.I32(what);
    if (length < 0) in_.FailAt(offset, fmt::format("{} is negative ({})", what, length));
    if (minBytesEach && std::size_t(length) > in_.Remaining() / minBytesEach)
        in_.FailAt(offset,
                   fmt::format("{} {} is longer than the {} bytes left", what, length, in_.Remaining()));
    return length;
}

// Codes that pass here are cast again in BuildLayout without another check.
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

// Reads what follows the type code of an array's elements: a primitive code, a class name, or a
// class name and library id. The library must already have been defined. Its name is copied into
// the result, so the type does not depend on the input buffer later.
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
            t.library = LibraryById(library, offset).name;
            return t;
        }
        default:
            return MemberType{type, PrimitiveType::Null, {}, {}};
    }
}

// Expects the code byte to be consumed already. The limit is tested before the record is read, and
// since nested records recurse through here, it also bounds the call stack. Only object records
// may be passed, because the default case treats the rest as single-dimensional arrays.
Reader::ObjectRead Reader::ReadObjectRecord(RecordType type, std::size_t depth, Place place) {
    if (depth > options_.maxDepth)
        in_.Fail(fmt::format("objects are nested deeper than {} levels", options_.maxDepth));
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(type, depth, place);
        case RecordType::BinaryObjectString: {
            const std::size_t offset = in_.Offset();
            const std::int32_t id = in_.I32("string id");
            const std::string_view text = in_.StringView("string value");
            // Charged before the text is copied out of the input into the object.
            Charge(text.size(), "string");
            return Keep(NewObject<StringObject>(StringObject{std::string(text)}), id, place, offset);
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(depth, place);
        default:
            return ReadArraySingle(type, depth, place);
    }
}

// Obtains the layout, registers an empty object, then appends one value for each member type. The
// object is registered early so that a record nested in its members can already name it as owner
// or, through ClassWithId, as the source of its layout.
Reader::ObjectRead Reader::ReadClass(RecordType type, std::size_t depth, Place place) {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("object id");
    std::shared_ptr<const ClassLayout> layout;
    if (type == RecordType::ClassWithId) {
        const std::size_t metaOffset = in_.Offset();
        const std::int32_t metadataId = in_.I32("metadata id");
        // The layout travels with the object whose record stated it.
        const std::uint32_t* known = IndexSlot(metadataId, false);
        // The id may belong to a string or an array, in which case AsClass gives null and the
        // record is refused like an unknown id.
        const ClassObject* carrier = known ? s_.nodes[*known].object->AsClass() : nullptr;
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

    const ClassLayout& shape = *layout;  // kept alive by the object
    const std::size_t count = shape.memberNames.size();
    Charge(count * sizeof(Value), "class");
    std::vector<Value> values;
    values.reserve(count);
    // Nested objects start out as inline values; Link clears the flag on those that turn out to be
    // referenced as well.
    ObjectPtr object =
        NewObject<ClassObject>(ClassObject{std::move(layout), std::move(values), place.parent != kNoIndex});
    // Still valid after the pointer is moved into Keep, since only the pointer moves and not the
    // object.
    std::vector<Value>& slots = object->AsClass()->values;
    ObjectRead read = Keep(std::move(object), id, place, offset);
    // Values are appended in member order, because ReadValueInto uses the current size of slots as
    // the slot number for fixups and children.
    for (const MemberType& member : shape.memberTypes) {
        if (member.binaryType == BinaryType::Primitive)
            in_.PrimitiveInto(slots, member.primitive, "member value");
        else
            ReadValueInto(slots, member, read.node, depth, "member value");
    }
    return read;
}

// Tries to reuse a cached layout whose record has the same bytes. start is the offset of the class
// name, and the name has already been read. A null result leaves the input position unchanged, so
// ReadLayout can simply go on parsing after the name.
std::shared_ptr<const ClassLayout> Reader::KnownLayout(RecordType type, std::size_t start,
                                                       std::uint64_t key) {
    const LayoutCache::Entry* known = layouts_.Find(key, type, in_.From(start));
    if (!known) return nullptr;
    // The same bytes check out as they did before, but their library ids must name the same
    // libraries in this stream too.
    const std::span<const std::uint8_t> record = in_.From(start);
    // The offsets count from the start of the record. memcpy is used because an id can lie at an
    // unaligned address.
    for (const LayoutCache::LibraryUse& use : layouts_.Libraries(*known)) {
        std::int32_t id;
        std::memcpy(&id, record.data() + use.offset, sizeof id);
        const Library* library = FindLibrary(id);
        if (!library || library->name != use.name) return nullptr;
    }
    // bytesSize covers the whole record, name included, so the part already read is subtracted.
    // With start at 100, the position at 120 and a size of 90, this skips 70 bytes and ends at
    // 190.
    in_.Skip(known->bytesSize - (in_.Offset() - start), "class layout");
    return known->layout;
}

// Checks the record in place and records its library uses, then lets BuildLayout copy it, so a
// malformed record fails before a layout is allocated. A cache hit skips both steps.
std::shared_ptr<const ClassLayout> Reader::ReadLayout(RecordType type) {
    const std::size_t start = in_.Offset();
    const std::uint64_t key = LayoutCache::Key(type, in_.StringView("class name"));
    if (auto known = KnownLayout(type, start, key)) return known;

    // A new record: check it and find its end without copying a name, then build the layout.
    const std::int32_t count = ReadLength("member count", 2);
    // Each member: its name and its type, with a string for the name and one for a class name.
    Charge(sizeof(ClassLayout) + 32 + std::size_t(count) * (sizeof(MemberType) + 2 * sizeof(std::string)),
           "class layout");
    // The stream holds all names, then all type codes, then the extra information of those types
    // that need some. The codes are therefore kept as a span and walked again for the third part.
    for (std::int32_t i = 0; i < count; ++i) in_.StringView("member name");
    const std::size_t typesAt = in_.Offset();
    for (std::int32_t i = 0; i < count; ++i) ReadBinaryType("member type");
    const std::span<const std::uint8_t> types = in_.Since(typesAt);
    s_.layoutLibraries.clear();
    // Adds one entry for each library id in stream order, with its offset inside the record.
    // BuildLayout takes the names in that order and KnownLayout finds the ids again by offset.
    auto library = [&] {
        const std::size_t offset = in_.Offset();
        const Library& l = LibraryById(in_.I32("library id"), offset);
        s_.layoutLibraries.push_back({static_cast<std::uint32_t>(offset - start), l.name});
    };
    for (std::uint8_t code : types) {
        switch (static_cast<BinaryType>(code)) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                ReadPrimitiveType("member type information");
                break;
            case BinaryType::SystemClass:
                in_.StringView("member type information");
                break;
            case BinaryType::Class:
                in_.StringView("member type information");
                library();
                break;
            default:
                break;
        }
    }
    // The library of the class itself comes after those of its members, so it must be added last.
    if (type == RecordType::ClassWithMembersAndTypes) library();

    const std::span<const std::uint8_t> record = in_.Since(start);
    Charge(record.size(), "class layout");  // its names, at most
    std::shared_ptr<const ClassLayout> fresh = BuildLayout(record, type);
    if (record.size() <= LayoutCache::kMaxRecord) {
        // The names the cache compares later are the layout's own copies.
        std::size_t next = 0;
        // Until now the names are views into the input, which may be gone when the cache is next
        // used on this thread. For members of type Primitive, Class, String and Class, entries 0
        // and 1 go to the two Class members and entry 2 to the class itself.
        for (const MemberType& member : fresh->memberTypes)
            if (member.binaryType == BinaryType::Class) s_.layoutLibraries[next++].name = member.library;
        if (type == RecordType::ClassWithMembersAndTypes) s_.layoutLibraries[next].name = fresh->library;
        layouts_.Insert(key, type, record, s_.layoutLibraries, fresh);
    }
    return fresh;
}

// Parses the record a second time, now copying the names. It relies on s_.layoutLibraries still
// holding the entries ReadLayout gathered from this same record.
std::shared_ptr<const ClassLayout> Reader::BuildLayout(std::span<const std::uint8_t> record,
                                                       RecordType type) const {
    // The record was checked by ReadLayout: nothing here can fail.
    ByteReader in(record);
    auto fresh = std::make_shared<ClassLayout>();
    fresh->name = in.String("class name");
    const auto count = std::size_t(in.I32("member count"));
    fresh->memberNames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) fresh->memberNames.push_back(in.String("member name"));
    fresh->memberTypes.resize(count);
    for (MemberType& t : fresh->memberTypes) t.binaryType = static_cast<BinaryType>(in.U8("member type"));
    std::size_t library = 0;
    for (MemberType& t : fresh->memberTypes) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = static_cast<PrimitiveType>(in.U8("member type information"));
                break;
            case BinaryType::SystemClass:
                t.className = in.String("member type information");
                break;
            case BinaryType::Class:
                t.className = in.String("member type information");
                // Read only to move past it; ReadLayout has already resolved the id to the name
                // used below.
                in.I32("library id");
                t.library = s_.layoutLibraries[library++].name;
                break;
            default:
                break;
        }
    }
    if (type == RecordType::ClassWithMembersAndTypes) fresh->library = s_.layoutLibraries[library].name;
    return fresh;
}

// Handles two forms: primitive values packed without record codes, and object or string elements
// that are each a record or part of a null run.
Reader::ObjectRead Reader::ReadArraySingle(RecordType type, std::size_t depth, Place place) {
    const std::size_t offset = in_.Offset();
    const std::int32_t id = in_.I32("array id");
    if (type == RecordType::ArraySinglePrimitive) {
        const std::int32_t length = in_.I32("array length");
        const PrimitiveType element = ReadPrimitiveType("array element type");
        // The length follows the 4-byte array id, so offset + 4 points the error at it even though
        // the element type has been read since.
        if (length < 0) in_.FailAt(offset + 4, fmt::format("array length is negative ({})", length));
        if (std::size_t(length) > in_.Remaining() / PrimitiveWireSize(element))
            in_.FailAt(offset + 4, fmt::format("array of {} {} values is longer than the {} bytes left",
                                               length, ToString(element), in_.Remaining()));
        Charge(std::size_t(length) * sizeof(Value), "array");
        std::vector<Value> elements;
        const std::size_t n = std::size_t(length);
        elements.reserve(n);
        while (elements.size() < n) {
            // One encoded character can give two UTF-16 units, so the loops count elements and not
            // characters: an array of length 3 may hold a single unit followed by a pair. The
            // inner bound keeps the array from growing past n.
            if (element == PrimitiveType::Char) {
                char16_t units[2];
                int count = in_.Utf16Units(units, "array element");
                for (int u = 0; u < count && elements.size() < n; ++u)
                    elements.emplace_back(std::in_place_type<Char>, Char{units[u]});
            } else {
                in_.PrimitiveInto(elements, element, "array element");
            }
        }
        // Primitive elements have no children that need an owner index, so registering the array
        // can wait until it is filled.
        return Keep(NewObject<ArrayObject>(ArrayObject{MemberType::Primitive(element), std::move(elements)}),
                    id, place, offset);
    }
    const std::int32_t length = ReadLength("array length", 0);
    MemberType element = type == RecordType::ArraySingleString ? MemberType::String() : MemberType::Object();
    ObjectPtr object = NewObject<ArrayObject>(ArrayObject{std::move(element), {}});
    ArrayObject& array = *object->AsArray();
    ObjectRead read = Keep(std::move(object), id, place, offset);
    ReadElements(array, read.node, std::size_t(length), depth);
    return read;
}

// Reads the array form that states its shape and element type. Single and Jagged are read alike,
// as the elements of a jagged array are simply arrays themselves. The error offsets follow the
// record: a 4-byte id, the shape at 4, the rank at 5.
Reader::ObjectRead Reader::ReadBinaryArray(std::size_t depth, Place place) {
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
    // Only primitive elements have a minimum size each; the other kinds may be covered by null
    // runs, and for them the budget in ReadElements sets the limit.
    if (element.binaryType == BinaryType::Primitive &&
        std::size_t(length) > in_.Remaining() / PrimitiveWireSize(element.primitive))
        in_.Fail(fmt::format("array of {} values is longer than the {} bytes left", length, in_.Remaining()));
    ObjectPtr object = NewObject<ArrayObject>(ArrayObject{std::move(element), {}});
    ArrayObject& array = *object->AsArray();
    ObjectRead read = Keep(std::move(object), id, place, offset);
    ReadElements(array, read.node, std::size_t(length), depth);
    return read;
}

// Fills an array that is already registered as node owner. Each pass of the main loop adds one
// value or a whole null run, and the size of the vector serves as the position.
void Reader::ReadElements(ArrayObject& array, std::uint32_t owner, std::size_t count, std::size_t depth) {
    Charge(count * sizeof(Value), "array");
    const MemberType& element = array.elementType;
    std::vector<Value>& elements = array.elements;
    elements.reserve(count);  // paid for: growing by doubling could take twice as much
    if (element.binaryType == BinaryType::Primitive) {
        while (elements.size() < count) in_.PrimitiveInto(elements, element.primitive, "array element");
        return;
    }
    while (elements.size() < count) {
        const std::size_t index = elements.size();
        // Libraries are taken here and not left to NextRecord, because the code after them must be
        // seen without being consumed: it may be a null run, and otherwise ReadValueInto reads it
        // itself.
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
            ReadValueInto(elements, element, owner, depth, "array element");
            continue;
        }
        // With 10 entries and 7 filled, a run of 3 fits and a run of 4 is refused. Checking before
        // the resize keeps the array at its declared length.
        if (nulls == 0 || nulls > count - index)
            in_.FailAt(offset, fmt::format("null run of {} does not fit the array ({} of {} entries left)",
                                           nulls, count - index, count));
        elements.resize(index + nulls);
    }
}

// Appends exactly one value for a record or reference, so its slot number can be fixed before any
// nested record is read. Primitive members carry no record code and are handled first.
void Reader::ReadValueInto(std::vector<Value>& out, const MemberType& type, std::uint32_t owner,
                           std::size_t depth, const char* what) {
    if (type.binaryType == BinaryType::Primitive) return in_.PrimitiveInto(out, type.primitive, what);
    const std::size_t slot = out.size();
    const std::size_t offset = in_.Offset();
    const RecordType record = NextRecord(what);
    const bool wantsString = type.binaryType == BinaryType::String;
    switch (record) {
        case RecordType::ObjectNull:
            out.emplace_back();
            return;
        case RecordType::MemberReference: {
            const std::int32_t id = in_.I32("reference id");
            Charge(kReferenceCost, "reference");
            // The target may not have been read yet, so the slot gets a null as placeholder and
            // Link fills it. The offset is kept for the error if the id never appears.
            s_.fixups.push_back(Fixup{owner, slot, id, offset});
            out.emplace_back();
            return;
        }
        case RecordType::MemberPrimitiveTyped:
            if (!wantsString) return in_.PrimitiveInto(out, ReadPrimitiveType("boxed value type"), what);
            break;
        // A nested string has no children, so it gets no edge; its depth is still checked while
        // reading.
        case RecordType::BinaryObjectString:
            out.emplace_back(std::in_place_type<ObjectPtr>,
                             ReadObjectRecord(record, depth + 1, Place{owner, slot}).object);
            return;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            if (!wantsString) {
                Charge(kEdgeCost, "nested object");
                ObjectRead child = ReadObjectRecord(record, depth + 1, Place{owner, slot});
                s_.edges.push_back(Edge{owner, child.node});
                out.emplace_back(std::in_place_type<ObjectPtr>, std::move(child.object));
                return;
            }
            break;
        default:
            // Null runs end here when they stand for a class member; only ReadElements accepts
            // them.
            in_.FailAt(offset,
                       fmt::format("unexpected {} record where {} was expected", ToString(record), what));
    }
    in_.FailAt(offset, fmt::format("{} of type String holds a {} record", what, ToString(record)));
}

// Fills each reference slot with a shared pointer to its target and adds the matching edge for
// CheckGraph. Returns true only if every reference leads to a higher node index than its owner: 2
// to 5 does, while 5 to 2 or an object referring to itself does not.
bool Reader::Link() {
    bool forward = true;
    for (const Fixup& fixup : s_.fixups) {
        const std::uint32_t* index = IndexSlot(fixup.id, false);
        if (!index) in_.FailAt(fixup.offset, fmt::format("reference to unknown object id {}", fixup.id));
        const ObjectPtr& target = PointerTo(*index);
        // An inline record that is also referenced is shared: writing it inline at every
        // reference would copy it (and everything inline below it) once per path.
        if (ClassObject* c = target->AsClass()) c->valueType = false;
        Slot(*s_.nodes[fixup.owner].object, fixup.slot) = Value::FromObject(target);
        // Counted after each slot is written, so if a later reference is unknown, BreakLinks
        // empties just the slots that were filled.
        ++linked_;
        s_.edges.push_back(Edge{fixup.owner, *index});
        forward = forward && *index > fixup.owner;
    }
    return forward;
}

// Computes for each node the number of nodes on its longest downward path, with a leaf counting 1,
// and throws if one exceeds maxDepth or a cycle exists. It needs the edges of both nested records
// and references, so Link must have run.
void Reader::CheckGraph() {
    // One block holds, per node, where its children start and its height, then the children
    // of every node in one flat array (edges grouped by their source).
    const std::size_t n = s_.nodes.size();
    s_.graph.assign(2 * (n + 1) + s_.edges.size(), 0);
    std::uint32_t* first = s_.graph.data();
    std::uint32_t* height = first + n + 1;
    std::uint32_t* children = height + n + 1;
    bool forward = true;
    for (const Edge& e : s_.edges) {
        ++first[e.from];
        forward = forward && e.to > e.from;
    }
    // The extra entry at n has no children and ends up holding the total, so first[v + 1] is a
    // valid end for the last node too. For edges 0-1, 0-2 and 1-2 the counts 2, 1, 0, 0 become the
    // ends 2, 3, 3, 3, and the next loop turns them into the starts 0, 2, 3, 3.
    for (std::size_t i = 0, sum = 0; i <= n; ++i) {
        sum += first[i];
        first[i] = static_cast<std::uint32_t>(sum);  // end of node i's children for now
    }
    for (const Edge& e : s_.edges) children[--first[e.from]] = e.to;  // ends walk back to starts
    auto tooDeep = [&](std::uint32_t node) {
        return SerializationError(
            fmt::format("object graph is nested deeper than {} levels (at object id {})", options_.maxDepth,
                        s_.nodes[node].id));
    };

    if (forward) {
        // Every edge leads to a later node, as in streams .NET writes (nested records follow
        // their container, referenced ones are written after the first that refers to them):
        // there is no cycle, and one backward sweep settles every height.
        for (std::size_t v = n; v-- > 0;) {
            // Going backwards, the children's heights are already final. In the example above node
            // 2 gets 1, node 1 gets 2 and node 0 gets 3, so a maxDepth of 2 throws at node 0.
            std::uint32_t h = 1;
            for (std::uint32_t k = first[v]; k < first[v + 1]; ++k) h = std::max(h, height[children[k]] + 1);
            if (h > options_.maxDepth) throw tooDeep(static_cast<std::uint32_t>(v));
            height[v] = h;
        }
        return;
    }

    std::fill(height, height + n, 1u);
    // kOpen marks the nodes on the current path and kDone those whose height is final.
    enum Mark : std::uint8_t { kUnseen, kOpen, kDone };
    s_.marks.assign(n, kUnseen);
    std::uint8_t* mark = s_.marks.data();
    auto grow = [&](std::uint32_t node, std::uint32_t childHeight) {
        height[node] = std::max(height[node], childHeight + 1);
        if (height[node] > options_.maxDepth) throw tooDeep(node);
    };
    // An explicit stack replaces recursion, because a chain of references can be far longer than
    // the nesting checked during reading.
    auto& stack = s_.stack;  // node, next child position
    // Starts from every node, not only the root, so a cycle that the root does not reach is found
    // too.
    for (std::uint32_t start = 0; start < n; ++start) {
        if (mark[start] != kUnseen) continue;
        mark[start] = kOpen;
        stack.emplace_back(start, first[start]);
        while (!stack.empty()) {
            // These references point into the stack and become invalid when it grows, so next is
            // advanced before the emplace_back and neither is used after it.
            auto& [node, next] = stack.back();
            if (next < first[node + 1]) {
                const std::uint32_t child = children[next++];
                // An open child is an ancestor of this node or the node itself, so following the
                // edge would close a loop.
                if (mark[child] == kOpen)
                    throw SerializationError(
                        fmt::format("reference cycle through object id {}", s_.nodes[child].id));
                if (mark[child] == kDone) {
                    grow(node, height[child]);
                } else {
                    mark[child] = kOpen;
                    stack.emplace_back(child, first[child]);
                }
                continue;
            }
            // Copied first, because node refers to the entry that pop_back removes.
            const std::uint32_t done = node;
            stack.pop_back();
            mark[done] = kDone;
            if (!stack.empty()) grow(stack.back().first, height[done]);
        }
    }
}

// Link works through the fixups in order, so the first linked_ of them are exactly the filled
// ones. Slots that own nested objects are not among them and stay untouched, which keeps the raw
// node pointers used here valid.
void Reader::BreakLinks() {
    // Cycles run only through references: emptying the slots Link filled frees them, while
    // every object stays owned by its parent or by owned until the reader is gone.
    for (std::size_t i = 0; i < linked_; ++i) {
        const Fixup& fixup = s_.fixups[i];
        Slot(*s_.nodes[fixup.owner].object, fixup.slot) = Value::Null();
    }
}

}  // namespace engine::nrbf
