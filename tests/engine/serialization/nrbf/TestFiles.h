#pragma once
// Files and processes for the nrbf tests: reading fixtures, temporary files, running Mono.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nrbf_test {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::string ReadText(const std::filesystem::path& path);
// A fresh folder under the system temp folder, unique to this process.
std::filesystem::path TempDir(const std::string& name);

struct RunResult {
    int status = -1;     // exit status, or -1 if the program did not exit normally
    std::string output;  // standard output
};
// Runs a program (each argument quoted for the shell); stderr joins the output if asked.
RunResult RunProgram(const std::vector<std::string>& command, bool mergeStderr = false);

// Why the Mono peer cannot be used ("" when it can), and its paths from the build.
std::string PeerUnavailable();
std::string MonoPath();
std::string PeerPath();
std::filesystem::path MonoCasesDir();
std::filesystem::path FixturesDir();

// First offset where two byte strings differ, with a few bytes of context, for failure messages.
std::string DescribeDifference(const std::vector<std::uint8_t>& expected,
                               const std::vector<std::uint8_t>& actual);

}  // namespace nrbf_test
