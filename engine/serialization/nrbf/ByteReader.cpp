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

std::string ByteReader::String(const char* what) {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    if (offset_ < data_.size() && data_[offset_] < 0x80) {  // short strings: one length byte
        length = data_[offset_++];
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(data_.data() + offset_), length);
        offset_ += length;
        return text;
    }
    for (int i = 0;; ++i) {
        std::uint8_t b = U8(what);
        if (i == 4 && b > 0x07) FailAt(start, fmt::format("{} has an invalid length prefix", what));
        length |= std::uint32_t(b & 0x7f) << (7 * i);
        if (!(b & 0x80)) break;
    }
    Need(length, what);
    std::string text(reinterpret_cast<const char*>(data_.data() + offset_), length);
    offset_ += length;
    return text;
}

int ByteReader::Utf16Units(char16_t out[2], const char* what) {
    const std::size_t start = offset_;
    std::uint8_t lead = U8(what);
    int extra = lead < 0x80             ? 0
                : (lead & 0xe0) == 0xc0 ? 1
                : (lead & 0xf0) == 0xe0 ? 2
                : (lead & 0xf8) == 0xf0 ? 3
                                        : -1;
    if (extra < 0) FailAt(start, fmt::format("{} is not valid UTF-8", what));
    std::uint32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        std::uint8_t b = U8(what);
        if ((b & 0xc0) != 0x80) FailAt(start, fmt::format("{} is not valid UTF-8", what));
        code = (code << 6) | (b & 0x3f);
    }
    if (code > 0x10ffff) FailAt(start, fmt::format("{} is not valid UTF-8", what));
    if (code < 0x10000) {
        out[0] = static_cast<char16_t>(code);
        return 1;
    }
    code -= 0x10000;
    out[0] = static_cast<char16_t>(0xd800 + (code >> 10));
    out[1] = static_cast<char16_t>(0xdc00 + (code & 0x3ff));
    return 2;
}

Value ByteReader::Primitive(PrimitiveType type, const char* what) {
    switch (type) {
        case PrimitiveType::Boolean:
            return Value::Bool(U8(what) != 0);
        case PrimitiveType::Byte:
            return Value::Of(U8(what));
        case PrimitiveType::Char: {
            const std::size_t start = offset_;
            char16_t units[2];
            if (Utf16Units(units, what) != 1)
                FailAt(start, fmt::format("{} is a character outside the 16-bit range", what));
            return Value::Of(Char{units[0]});
        }
        case PrimitiveType::Decimal:
            return Value::Of(Decimal{String(what)});
        case PrimitiveType::Double:
            return Value::Of(Fixed<double>(what));
        case PrimitiveType::Int16:
            return Value::Of(Fixed<std::int16_t>(what));
        case PrimitiveType::Int32:
            return Value::Of(Fixed<std::int32_t>(what));
        case PrimitiveType::Int64:
            return Value::Of(Fixed<std::int64_t>(what));
        case PrimitiveType::SByte:
            return Value::Of(Fixed<std::int8_t>(what));
        case PrimitiveType::Single:
            return Value::Of(Fixed<float>(what));
        case PrimitiveType::TimeSpan:
            return Value::Of(TimeSpan{Fixed<std::int64_t>(what)});
        case PrimitiveType::DateTime:
            return Value::Of(DateTime{Fixed<std::uint64_t>(what)});
        case PrimitiveType::UInt16:
            return Value::Of(Fixed<std::uint16_t>(what));
        case PrimitiveType::UInt32:
            return Value::Of(Fixed<std::uint32_t>(what));
        case PrimitiveType::UInt64:
            return Value::Of(Fixed<std::uint64_t>(what));
        case PrimitiveType::Null:
        case PrimitiveType::String:
            break;
    }
    Fail(fmt::format("{} has primitive type {}, which has no value", what, static_cast<int>(type)));
}

}  // namespace engine::nrbf
