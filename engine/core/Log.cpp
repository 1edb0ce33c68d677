#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, std::function<void(LogLevel, const std::string&)>>> listeners;
    int nextId = 0;
    bool quiet = false;
    std::FILE* file = nullptr;
    bool fileTried = false;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Debug::Log(const std::string& m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(const std::string& m) { Write(LogLevel::Warning, m); }
void Debug::LogError(const std::string& m) { Write(LogLevel::Error, m); }

void Debug::Write(LogLevel level, const std::string& message) {
    std::vector<std::function<void(LogLevel, const std::string&)>> listeners;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.quiet) std::fprintf(stderr, "%s%s\n", Prefix(level), message.c_str());
        if (!s.file && !s.fileTried) {
            s.fileTried = true;
            std::string dir = Application::persistentDataPath();
            if (!dir.empty()) s.file = std::fopen((dir + "/log.txt").c_str(), "a");
        }
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", Prefix(level), message.c_str());
            std::fflush(s.file);
        }
        for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
    }
    for (auto& fn : listeners) fn(level, message);
}

int Debug::AddListener(std::function<void(LogLevel, const std::string&)> fn) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(++s.nextId, std::move(fn));
    return s.nextId;
}

void Debug::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

void Debug::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void Debug::ReopenFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.fileTried = false;
}

}  // namespace engine
