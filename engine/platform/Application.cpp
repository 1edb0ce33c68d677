#include "engine/platform/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

extern char** environ;

namespace engine {

namespace fs = std::filesystem;

namespace {
struct AppState {
    std::mutex mutex;
    ApplicationConfig config;
    std::string dataOverride;
    std::vector<std::string> urls;
    bool launchUrls = true;
    bool focused = true;
    int focusLosses = 0;
};
AppState& State() {
    static AppState s;
    return s;
}

std::string HomeSubdir(const char* xdgVar, const char* fallback) {
    if (const char* x = std::getenv(xdgVar); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/" + fallback;
    return {};
}

std::string EnsureDir(const std::string& dir) {
    if (dir.empty()) return {};
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec && !fs::is_directory(dir)) return {};
    return dir;
}
}  // namespace

void Application::Configure(const ApplicationConfig& config) {
    std::lock_guard lock(State().mutex);
    State().config = config;
}

void Application::SetDataPath(const std::string& dir) {
    std::lock_guard lock(State().mutex);
    State().dataOverride = dir;
}

std::string Application::persistentDataPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.dataOverride.empty()) return EnsureDir(s.dataOverride);
    if (!s.config.dataDirEnv.empty()) {
        if (const char* e = std::getenv(s.config.dataDirEnv.c_str()); e && *e) return EnsureDir(e);
    }
    std::string base = HomeSubdir("XDG_DATA_HOME", ".local/share");
    if (base.empty()) return {};
    return EnsureDir(base + "/" + s.config.folderName);
}

bool Application::CheckDataPath(std::string* why) {
    std::string asked;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        asked = s.dataOverride;
        if (asked.empty() && !s.config.dataDirEnv.empty())
            if (const char* e = std::getenv(s.config.dataDirEnv.c_str()); e && *e) asked = e;
    }
    const std::string dir = persistentDataPath();
    auto fail = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    if (dir.empty()) {
        std::error_code ec;
        if (asked.empty()) return fail("there is no home folder to keep the data in (HOME is not set)");
        if (fs::exists(asked, ec) && !fs::is_directory(asked, ec))
            return fail("the data folder '" + asked + "' is a file, not a folder");
        return fail("the data folder '" + asked + "' cannot be made");
    }
    // Only a real write tells: permissions, a read-only mount, a full disk.
    const std::string probe = dir + "/.write-check-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("the data folder '" + dir + "' cannot be written (" + std::strerror(errno) + ")");
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::string Application::settingsFilePath() {
    bool overridden;
    std::string folder;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        const char* e = s.config.dataDirEnv.empty() ? nullptr : std::getenv(s.config.dataDirEnv.c_str());
        overridden = !s.dataOverride.empty() || (e && *e);
        folder = s.config.folderName;
    }
    if (overridden) {
        std::string d = persistentDataPath();
        return d.empty() ? std::string() : d + "/settings.json";
    }
    std::string base = HomeSubdir("XDG_CONFIG_HOME", ".config");
    if (base.empty()) return {};
    std::string dir = EnsureDir(base + "/" + folder);
    return dir.empty() ? std::string() : dir + "/settings.json";
}

const std::string& Application::identifier() {
    return State().config.identifier;
}

bool Application::isDevelopmentBuild() {
    return State().config.developmentBuild;
}

bool Application::OpenURL(const std::string& url) {
    bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                   url.rfind("market://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    bool launch;
    {
        std::lock_guard lock(State().mutex);
        State().urls.push_back(url);
        launch = State().launchUrls;
    }
    if (!allowed || !launch) return allowed;
    // No shell: the address is one argument and cannot become a command.
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    return true;
}

const std::vector<std::string>& Application::openedUrls() {
    return State().urls;
}

void Application::SetOpenUrlEnabled(bool launch) {
    std::lock_guard lock(State().mutex);
    State().launchUrls = launch;
}

void Application::SetFocused(bool focused) {
    std::lock_guard lock(State().mutex);
    if (State().focused && !focused) ++State().focusLosses;
    State().focused = focused;
}

bool Application::isFocused() {
    std::lock_guard lock(State().mutex);
    return State().focused;
}

int Application::focusLossCount() {
    std::lock_guard lock(State().mutex);
    return State().focusLosses;
}

}  // namespace engine
