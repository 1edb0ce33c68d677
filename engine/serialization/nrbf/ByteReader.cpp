/*
 * Holds the less frequent paths of the cursor: raising errors, strings with longer length
 * prefixes, UTF-8 decoding and the switch over primitive types. Each decoder advances the shared
 * offset as it consumes bytes and does not rewind when it throws. Those that can reject bytes
 * already consumed therefore save their start offset first and report that. Primitive and
 * OtherPrimitiveInto share one switch, ReadPrimitive, and differ only in the sink that receives
 * the value.
 */
#include "engine/serialization/nrbf/ByteReader.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/SerializationError.h"

namespace engine::nrbf {

void ByteReader::Fail(const std::string& message) const {
    FailAt(offset_, message);
}

void ByteReader::FailAt(std::size_t offset, const std::string& message) const {
    throw SerializationError(fmt::format("offset {}: {}", offset, message));
}

void ByteReader::Truncated(std::size_t count, const char* what) const {
    Fail(fmt::format("stream is truncated: {} needs {} bytes, only {} left", what, count, Remaining()));
}

// StringView comes here when the first length byte has its high bit set or no byte is left; in the
// latter case the first U8 throws. The length comes in groups of seven bits, lowest first, and a
// set high bit means another byte follows: AC 02 gives 44 + (2 << 7) = 300.
std::string_view ByteReader::LongStringView(const char* what) {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t b = U8(what);
        // Four bytes already supply 28 bits, so the fifth may add only three: the length stays
        // within 0x7fffffff. The test also refuses a continuation bit there, which bounds the
        // loop.
        if (i == 4 && b > 0x07) FailAt(start, fmt::format("{} has an invalid length prefix", what));
        length |= std::uint32_t(b & 0x7f) << (7 * i);
        if (!(b & 0x80)) break;
    }
    // Must precede the pointer and the advance, so that the view lies wholly inside the stream.
    Need(length, what);
    const char* text = reinterpret_cast<const char*>(data_.data() + offset_);
    offset_ += length;
    return {text, length};
}

int ByteReader::Utf16Units(char16_t out[2], const char* what) {
    const std::size_t start = offset_;
    std::uint8_t lead = U8(what);
    // The lead byte's high bits tell how many bytes follow; a continuation byte (10xxxxxx) or
    // anything from F8 up cannot start a character.
    int extra = lead < 0x80             ? 0
                : (lead & 0xe0) == 0xc0 ? 1
                : (lead & 0xf0) == 0xe0 ? 2
                : (lead & 0xf8) == 0xf0 ? 3
                                        : -1;
    if (extra < 0) FailAt(start, fmt::format("{} is not valid UTF-8", what));
    // The mask keeps the lead's payload bits: 0x1f, 0x0f or 0x07 for one, two or three following
    // bytes. E2 82 AC starts with 2, then becomes 0x82 and finally 0x20AC.
    std::uint32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        std::uint8_t b = U8(what);
        if ((b & 0xc0) != 0x80) FailAt(start, fmt::format("{} is not valid UTF-8", what));
        code = (code << 6) | (b & 0x3f);
    }
    // Four bytes can carry up to 0x1fffff, more than Unicode and a surrogate pair can hold.
    if (code > 0x10ffff) FailAt(start, fmt::format("{} is not valid UTF-8", what));
    if (code < 0x10000) {
        out[0] = static_cast<char16_t>(code);
        return 1;
    }
    // Splits the remaining 20 bits into a surrogate pair: 0x1F600 leaves 0xF600, giving D83D and
    // DE00. For a single unit out[1] is left unwritten.
    code -= 0x10000;
    out[0] = static_cast<char16_t>(0xd800 + (code >> 10));
    out[1] = static_cast<char16_t>(0xdc00 + (code & 0x3ff));
    return 2;
}

namespace {

// Appends to a slot vector, or makes a lone value.
struct Append {
    std::vector<Value>& out;
    template <class T>
    void operator()(T v) {
        out.emplace_back(std::in_place_type<T>, std::move(v));
    }
};
struct Make {
    Value value;
    template <class T>
    void operator()(T v) {
        value = Value(std::in_place_type<T>, std::move(v));
    }
};

}  // namespace

// The value is read before the sink is called, so a failed read leaves the sink's target
// unchanged.
template <class Sink>
void ByteReader::ReadPrimitive(Sink& sink, PrimitiveType type, const char* what) {
    switch (type) {
        case PrimitiveType::Boolean:
            return sink(bool(U8(what) != 0));
        case PrimitiveType::Byte:
            return sink(U8(what));
        case PrimitiveType::Char: {
            const std::size_t start = offset_;
            char16_t units[2];
            // A Char holds one UTF-16 unit, so a character that needs a pair is refused at its
            // first byte.
            if (Utf16Units(units, what) != 1)
                FailAt(start, fmt::format("{} is a character outside the 16-bit range", what));
            return sink(Char{units[0]});
        }
        case PrimitiveType::Decimal:
            return sink(Decimal{String(what)});
        case PrimitiveType::Double:
            return sink(Fixed<double>(what));
        case PrimitiveType::Int16:
            return sink(Fixed<std::int16_t>(what));
        case PrimitiveType::Int32:
            return sink(Fixed<std::int32_t>(what));
        case PrimitiveType::Int64:
            return sink(Fixed<std::int64_t>(what));
        case PrimitiveType::SByte:
            return sink(Fixed<std::int8_t>(what));
        case PrimitiveType::Single:
            return sink(Fixed<float>(what));
        case PrimitiveType::TimeSpan:
            return sink(TimeSpan{Fixed<std::int64_t>(what)});
        case PrimitiveType::DateTime:
            return sink(DateTime{Fixed<std::uint64_t>(what)});
        case PrimitiveType::UInt16:
            return sink(Fixed<std::uint16_t>(what));
        case PrimitiveType::UInt32:
            return sink(Fixed<std::uint32_t>(what));
        case PrimitiveType::UInt64:
            return sink(Fixed<std::uint64_t>(what));
        case PrimitiveType::Null:
        case PrimitiveType::String:
            break;
    }
    // Reached by Null, String and any number that matches no case, before a byte of the value is
    // consumed.
    Fail(fmt::format("{} has primitive type {}, which has no value", what, static_cast<int>(type)));
}

Value ByteReader::Primitive(PrimitiveType type, const char* what) {
    Make make;
    ReadPrimitive(make, type, what);
    // The explicit move is needed because a member of a local is not moved implicitly on return.
    return std::move(make.value);
}

void ByteReader::OtherPrimitiveInto(std::vector<Value>& out, PrimitiveType type, const char* what) {
    Append append{out};
    ReadPrimitive(append, type, what);
}

}  // namespace engine::nrbf
