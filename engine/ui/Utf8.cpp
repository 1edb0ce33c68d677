/*
 * Decodes, encodes and measures UTF-8 text by code point. The scanning functions all step with
 * Next, so counts, offsets and prefixes agree even on malformed text, where a byte that starts no
 * valid sequence counts as one code point. Append is the reverse of Next, and Sanitize chains the
 * two. No state is kept between calls.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

// The caller must keep i below s.size(), since the first byte is read unchecked. The lead byte
// gives the sequence length and the top bits, and each continuation byte adds six more: E2 82 AC
// goes 0x2, 0x82, 0x20AC.
char32_t Next(std::string_view s, std::size_t& i) {
    auto c0 = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t cp;
    if (c0 < 0x80) {
        ++i;
        return c0;
    } else if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = c0 & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // i + extra is the index of the last byte needed, so it must lie inside the text.
    if (i + extra >= s.size()) {  // truncated sequence
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(c)) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it yields two replacements, one per
    // byte.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

std::size_t OffsetOf(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < s.size(); ++k) Next(s, i);
    return i;
}

std::size_t PreviousOffset(std::string_view s, std::size_t i) {
    if (i == 0) return 0;
    // Walk forward from a little before i: decoding from the front keeps malformed runs consistent
    // with Next, which steps over them one byte at a time.
    std::size_t start = i >= 4 ? i - 4 : 0;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(s[start]))) --start;
    // prev trails j by one step and ends on the last code point starting before i.
    std::size_t prev = start;
    for (std::size_t j = start; j < i;) {
        prev = j;
        Next(s, j);
    }
    return prev;
}

std::string Prefix(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, OffsetOf(s, n)));
}

std::string Sanitize(std::string_view s) {
    std::string out;
    // Only a first estimate: one malformed byte grows to the three bytes of U+FFFD.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) Append(out, Next(s, i));
    return out;
}

}  // namespace engine::utf8
