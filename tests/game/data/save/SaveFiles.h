#pragma once
// Bytes on disk and external programs (Mono, mossgrove-save) for the save tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace savetest {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
std::string ReadText(const std::filesystem::path& path);

struct RunResult {
    int status = -1;     // exit status, or -1 if the program did not exit normally
    std::string output;  // standard output, and standard error after it
};
// Runs a program (each argument quoted for the shell), with stdin from `input` if given.
RunResult Run(const std::vector<std::string>& command, const std::string& input = "");

// First offset where two byte strings differ, for failure messages.
std::string FirstDifference(const Bytes& expected, const Bytes& actual);

}  // namespace savetest
