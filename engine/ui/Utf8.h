#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes one code point at text[i] and advances i. Malformed bytes decode as U+FFFD one byte
// at a time, so a bad string never stalls a loop or reads past its end.
char32_t Next(std::string_view text, std::size_t& i);
void Append(std::string& out, char32_t cp);
// Number of code points.
std::size_t Length(std::string_view text);
// Byte offset of code point number n (clamped to the end).
std::size_t OffsetOf(std::string_view text, std::size_t n);
// Byte offset of the code point that starts before byte offset i (0 at the start).
std::size_t PreviousOffset(std::string_view text, std::size_t i);
// The first n code points.
std::string Prefix(std::string_view text, std::size_t n);
// Replaces malformed sequences with U+FFFD.
std::string Sanitize(std::string_view text);

}  // namespace engine::utf8
