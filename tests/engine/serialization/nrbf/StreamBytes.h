/*
 * Chained calls add to one public vector, which a test takes out at the end or edits directly.
 * Counts, ids and the order of records are not checked, so a broken stream is as easy to write as
 * a valid one.
 */
#pragma once
// Hand-made MS-NRBF streams for reader tests: each call appends one field.

#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbf_test {

class StreamBytes {
public:
    StreamBytes& U8(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    StreamBytes& I32(std::int32_t v) {
        // Lowest byte first, whatever the host's byte order: -2 becomes fe ff ff ff.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(std::uint32_t(v) >> (8 * i)));
        return *this;
    }
    // A length prefix holds seven bits per byte, so up to 127 it is one byte equal to the size:
    // "Lib" gives 03 4c 69 62.
    StreamBytes& Str(std::string_view s) {
        U8(static_cast<int>(s.size()));  // test strings stay below 128 bytes
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBytes& End() { return U8(11); }
    StreamBytes& Library(std::int32_t id, std::string_view name = "Lib") { return U8(12).I32(id).Str(name); }
    // ClassWithMembersAndTypes with Int32 members.
    StreamBytes& IntClass(std::int32_t id, std::string_view name, std::vector<std::string_view> members,
                          std::int32_t library) {
        // Writes the layout only; the caller must append one I32 for each member.
        U8(5).I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) Str(m);
        for (std::size_t i = 0; i < members.size(); ++i) U8(0);
        for (std::size_t i = 0; i < members.size(); ++i) U8(8);
        return I32(library);
    }
    // ClassWithMembersAndTypes with one member of binary type Object.
    StreamBytes& ObjectHolder(std::int32_t id, std::int32_t library, std::string_view name = "Holder") {
        return U8(5).I32(id).Str(name).I32(1).Str("next").U8(2).I32(library);
    }
    StreamBytes& Ref(std::int32_t id) { return U8(9).I32(id); }

    std::vector<std::uint8_t> bytes;
};

}  // namespace nrbf_test
