#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/nrbf/Value.h"

namespace engine::nrbf {

// Bounds-checked little-endian cursor over a stream; every read past the end throws
// SerializationError naming the offset and what was being read.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return data_.size() - offset_; }
    std::size_t Size() const { return data_.size(); }

    std::uint8_t U8(const char* what) {
        Need(1, what);
        return data_[offset_++];
    }
    std::uint8_t Peek(const char* what) {
        Need(1, what);
        return data_[offset_];
    }
    std::int32_t I32(const char* what) { return Fixed<std::int32_t>(what); }
    template <class T>
    T Fixed(const char* what) {
        Need(sizeof(T), what);
        T value;
        std::memcpy(&value, data_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }
    // Length-prefixed UTF-8 string (7-bit encoded length, at most 5 bytes).
    std::string String(const char* what) { return std::string(StringView(what)); }
    // The same, as a view into the stream's bytes (valid while they are).
    std::string_view StringView(const char* what) {
        if (offset_ < data_.size() && data_[offset_] < 0x80) {  // short strings: one length byte
            const std::size_t length = data_[offset_];
            if (length + 1 > Remaining()) {
                ++offset_;
                Truncated(length, what);
            }
            const char* text = reinterpret_cast<const char*>(data_.data() + offset_ + 1);
            offset_ += length + 1;
            return {text, length};
        }
        return LongStringView(what);
    }
    void Skip(std::size_t count, const char* what) {
        Need(count, what);
        offset_ += count;
    }
    // The bytes from `from` to the end of the stream.
    std::span<const std::uint8_t> From(std::size_t from) const { return data_.subspan(from); }
    // The bytes from `from` up to the current offset.
    std::span<const std::uint8_t> Since(std::size_t from) const {
        return data_.subspan(from, offset_ - from);
    }
    // One UTF-8 encoded character; a character outside the BMP gives two UTF-16 units.
    int Utf16Units(char16_t out[2], const char* what);
    Value Primitive(PrimitiveType type, const char* what);
    // The same, appended to `out` (built in place). Saves are mostly Int32 and Boolean.
    void PrimitiveInto(std::vector<Value>& out, PrimitiveType type, const char* what) {
        if (type == PrimitiveType::Int32)
            out.emplace_back(std::in_place_type<std::int32_t>, Fixed<std::int32_t>(what));
        else if (type == PrimitiveType::Boolean)
            out.emplace_back(std::in_place_type<bool>, U8(what) != 0);
        else
            OtherPrimitiveInto(out, type, what);
    }

    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(std::size_t offset, const std::string& message) const;

private:
    void Need(std::size_t count, const char* what) {
        if (count > Remaining()) Truncated(count, what);
    }
    [[noreturn]] void Truncated(std::size_t count, const char* what) const;
    std::string_view LongStringView(const char* what);
    template <class Sink>
    void ReadPrimitive(Sink& sink, PrimitiveType type, const char* what);
    void OtherPrimitiveInto(std::vector<Value>& out, PrimitiveType type, const char* what);

    std::span<const std::uint8_t> data_;
    std::size_t offset_ = 0;
};

}  // namespace engine::nrbf
