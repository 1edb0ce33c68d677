#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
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

const std::string& Application::identifier() { return State().config.identifier; }

bool Application::isDevelopmentBuild() { return State().config.developmentBuild; }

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
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    return true;
}

const std::vector<std::string>& Application::openedUrls() { return State().urls; }

void Application::SetOpenUrlEnabled(bool launch) {
    std::lock_guard lock(State().mutex);
    State().launchUrls = launch;
}

}  // namespace engine
