#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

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
    std::string String(const char* what);
    // One UTF-8 encoded character; a character outside the BMP gives two UTF-16 units.
    int Utf16Units(char16_t out[2], const char* what);
    Value Primitive(PrimitiveType type, const char* what);

    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(std::size_t offset, const std::string& message) const;

private:
    void Need(std::size_t count, const char* what) {
        if (count > Remaining()) Truncated(count, what);
    }
    [[noreturn]] void Truncated(std::size_t count, const char* what) const;

    std::span<const std::uint8_t> data_;
    std::size_t offset_ = 0;
};

}  // namespace engine::nrbf
