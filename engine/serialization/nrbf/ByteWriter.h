#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Little-endian appender for the stream being written. It grows the vector in large steps
// and trims it to the bytes written when done (Finish).
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out), used_(out.size()) {}

    void U8(std::uint8_t v) {
        Reserve(1);
        out_[used_++] = v;
    }
    template <class T>
    void Fixed(T v) {
        Reserve(sizeof(T));
        std::memcpy(out_.data() + used_, &v, sizeof(T));
        used_ += sizeof(T);
    }
    void I32(std::int32_t v) { Fixed(v); }
    // Length-prefixed string, the length in 7-bit groups, low group first.
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        Reserve(text.size());
        if (!text.empty()) std::memcpy(out_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void Finish() { out_.resize(used_); }

private:
    void Reserve(std::size_t n) {
        if (used_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n + 1024));
    }

    std::vector<std::uint8_t>& out_;
    std::size_t used_;
};

}  // namespace engine::nrbf
