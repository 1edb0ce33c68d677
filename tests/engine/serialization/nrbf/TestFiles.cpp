/*
 * Gives the tests their file access, a way to run other programs and the paths fixed at build
 * time. Files that cannot be opened or written throw, while a program that fails is reported
 * through its RunResult, so the caller has to check the status. The paths come from macros that
 * the build must define.
 */
#include "engine/serialization/nrbf/TestFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace nrbf_test {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    // Stream buffer iterators copy the raw bytes; formatted ones would skip whitespace.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadText(const std::filesystem::path& path) {
    auto bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

std::filesystem::path TempDir(const std::string& name) {
    // The process id keeps test programs that run at the same time apart. A second call with the
    // same name in one process empties the first folder.
    auto dir = std::filesystem::temp_directory_path() / fmt::format("mossgrove-{}-{}", name, ::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

RunResult RunProgram(const std::vector<std::string>& command, bool mergeStderr) {
    std::string line;
    for (const std::string& arg : command) {
        std::string quoted = "'";
        // Nothing can be escaped inside single quotes, so a quote in the argument closes the
        // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
        for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += quoted + "' ";
    }
    // Each argument ends with a space, so the redirection stands as a word of its own. Without it,
    // stderr goes wherever the test's own stderr goes.
    if (mergeStderr) line += "2>&1";
    RunResult result;
    FILE* pipe = ::popen(line.c_str(), "r");
    // The result still holds status -1 and no output here.
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    // The output is read to its end first, so the program cannot block on a full pipe while it is
    // being waited for. pclose returns a wait status, which has to be decoded to get the exit
    // code.
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string PeerUnavailable() {
    std::string reason = NRBF_PEER_MISSING;
    if (!reason.empty()) return reason;
    if (!std::filesystem::exists(PeerPath())) return "the Mono peer " + PeerPath() + " was not built";
    // Only the stamp file is looked for, not the cases themselves.
    if (!std::filesystem::exists(MonoCasesDir() / "stamp"))
        return "Mono did not write the interop cases into " + MonoCasesDir().string();
    return {};
}

std::string MonoPath() {
    return NRBF_MONO;
}
std::string PeerPath() {
    return NRBF_PEER;
}
std::filesystem::path MonoCasesDir() {
    return NRBF_CASES_DIR;
}
std::filesystem::path FixturesDir() {
    return NRBF_FIXTURES;
}

std::string DescribeDifference(const std::vector<std::uint8_t>& expected,
                               const std::vector<std::uint8_t>& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    // If one string is the start of the other, `at` equals the shorter size, and the dump of the
    // shorter one has no bracketed byte.
    if (at == expected.size() && at == actual.size()) return "identical";
    auto hex = [at](const std::vector<std::uint8_t>& bytes) {
        std::ostringstream out;
        // Shows up to eight bytes before the difference and 16 from it on: for offset 20 bytes 12
        // to 35, for offset 3 bytes 0 to 18.
        const std::size_t from = at >= 8 ? at - 8 : 0;
        for (std::size_t i = from; i < bytes.size() && i < at + 16; ++i)
            out << (i == at ? "[" : "") << fmt::format("{:02x}", bytes[i]) << (i == at ? "] " : " ");
        return out.str();
    };
    return fmt::format("sizes {} vs {}, first difference at offset {}\n  expected: {}\n  actual:   {}",
                       expected.size(), actual.size(), at, hex(expected), hex(actual));
}

}  // namespace nrbf_test
