#pragma once
// Times Mono's BinaryFormatter on a file inside one Mono process, so a benchmark can set our own
// figures against it in the same run. The peer is compiled from the interop tests' C# sources.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace benchmono {

// Nanoseconds per call, best of five rounds, as the peer measures Mono.
template <class F>
double NanosPerCall(int count, F&& f) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) f();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, std::chrono::duration<double, std::nano>(elapsed).count() / count);
    }
    return best;
}

inline std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        if (::pclose(pipe) != 0) out.clear();
    }
    return out;
}

struct MonoTiming {
    double writeNs = 0;
    double readNs = 0;
};

// Empty when mcs or mono is missing or the peer fails.
inline std::optional<MonoTiming> TimeMono(const std::filesystem::path& source,
                                          const std::filesystem::path& file, int count) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("mossgrove-mono-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Named as the game's library, so BinaryFormatter finds the save's classes in it.
    const std::string peer = (dir / "Assembly-CSharp.exe").string();
    const std::string sources = (source / "tests/engine/serialization/nrbf/peer").string();
    std::string timing;
    if (!Output("mcs -nologo -out:" + peer + " " + sources + "/*.cs >/dev/null 2>&1 && echo ok").empty())
        timing = Output("mono " + peer + " bench " + file.string() + " " + std::to_string(count));
    fs::remove_all(dir);
    MonoTiming t;
    if (std::sscanf(timing.c_str(), "serialize_ns=%lf deserialize_ns=%lf", &t.writeNs, &t.readNs) != 2)
        return std::nullopt;
    return t;
}

}  // namespace benchmono
