#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file so that a reader sees either the old contents or the new, never a mix:
// the data goes to a temporary file beside the target, is flushed to disk, then renamed over it.
// On failure the old file is untouched, the temporary is removed, and *error says why.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error = nullptr);

// Test hook: when set, called with the number of bytes about to be written; returning false
// makes the write fail at that point (a full disk or a crash mid-write).
void SetAtomicWriteFaultHook(std::function<bool(std::size_t offset)> hook);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr);

}  // namespace engine
