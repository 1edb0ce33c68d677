/*
 * Moves whole files in and out of memory, runs external programs through the shell, and reports
 * where two byte strings part. Files are opened in binary mode, so bytes pass unchanged. Run joins
 * quoted arguments into one shell line, feeds input through a temporary file and collects output
 * until the program closes it.
 */
#include "SaveFiles.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace savetest {

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {
// Single quotes stop the shell from expanding anything; an inner quote closes, escapes and reopens
// them, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

RunResult Run(const std::vector<std::string>& command, const std::string& input) {
    std::string line;
    for (const auto& arg : command) line += Quoted(arg) + " ";
    std::filesystem::path in;
    // popen with "r" carries output only, so input goes through a file, named by process id: one
    // such call at a time per process.
    if (!input.empty()) {
        in = std::filesystem::temp_directory_path() / fmt::format("mossgrove-save-stdin-{}", ::getpid());
        std::ofstream(in, std::ios::binary) << input;
        line += "< " + Quoted(in.string()) + " ";
    }
    line += "2>&1";
    RunResult result;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A program the shell cannot find gives 127 here, not -1.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (!in.empty()) std::filesystem::remove(in);
    return result;
}

std::string FirstDifference(const Bytes& expected, const Bytes& actual) {
    // If one is a prefix of the other, i stops at the shorter length: sizes 3 and 5 report byte 3.
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    if (i == expected.size() && i == actual.size()) return "identical";
    return fmt::format("first difference at byte {} of {} (expected) and {} (actual)", i, expected.size(),
                       actual.size());
}

}  // namespace savetest
