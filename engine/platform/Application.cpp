/*
 * Keeps process-wide application state: where data and settings live, which web addresses were
 * requested, and whether the window has focus. One AppState behind a mutex serves all the static
 * methods. Configure belongs before the first path query, because the folder name and the name of
 * the environment variable come from the config. Path queries also create the folder they return
 * and give an empty string when they cannot. OpenURL passes an address to an external program only
 * after IsWebAddress accepts it.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>

// Handed to posix_spawnp so the opener inherits this process's environment.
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
    std::string urlOpener = "xdg-open";
    bool focused = true;
    int focusLosses = 0;
};
AppState& State() {
    // Built on the first call, so code running during static initialisation can use it too.
    static AppState s;
    return s;
}

// A variable that is set but empty counts as unset. The XDG value is used as it stands, while
// fallback is appended to HOME: /home/u gives /home/u/.local/share. With neither, the result is
// empty.
std::string HomeSubdir(const char* xdgVar, const char* fallback) {
    if (const char* x = std::getenv(xdgVar); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/" + fallback;
    return {};
}

std::string EnsureDir(const std::string& dir) {
    if (dir.empty()) return {};
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An error matters only if no directory is there afterwards.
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

// The first non-empty source wins: the SetDataPath override, then the configured environment
// variable, then the user's data folder plus folderName. Only the last gets folderName appended.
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
        // Locked in its own block: persistentDataPath below takes the same mutex, which is not
        // recursive, so holding it across that call would deadlock.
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
    // O_TRUNC accepts a probe left by an earlier run, and O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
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
    // With an override the settings sit beside the data, so one setting moves both; otherwise they
    // go to the config folder, apart from the data.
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

// Reads from left to right with at as the cursor: scheme, host, optional port, then the rest. Each
// stage must end where the next may begin, so a stray character fails the address.
bool Application::IsWebAddress(std::string_view url) {
    // Long enough for any real link; the opener gets one argument and a browser gets no surprises.
    if (url.size() > 2048) return false;
    std::size_t at = 0;
    for (std::string_view scheme : {"https://", "http://"}) {
        if (url.size() >= scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            at = scheme.size();
            break;
        }
    }
    if (at == 0) return false;
    // Leaves out '@' and '[', so addresses with a user name or a bracketed IPv6 host are refused.
    auto hostChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    };
    const std::size_t hostStart = at;
    while (at < url.size() && hostChar(url[at])) ++at;
    const std::string_view host = url.substr(hostStart, at - hostStart);
    if (host.empty() || host.front() == '.' || host.front() == '-' ||
        host.find("..") != std::string_view::npos)
        return false;
    if (at < url.size() && url[at] == ':') {
        const std::size_t portStart = ++at;
        while (at < url.size() && std::isdigit(static_cast<unsigned char>(url[at]))) ++at;
        if (at == portStart || at - portStart > 5) return false;
    }
    if (at < url.size() && url[at] != '/' && url[at] != '?' && url[at] != '#') return false;
    // The rest: only the characters an address may hold; '%' must start an escape.
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
    for (; at < url.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(url[at]);
        if (c == '%') {
            // Both hex digits must lie inside the string, so an address ending in "%4" is refused.
            if (at + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[at + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(url[at + 2])))
                return false;
            // Skips the two digits; the loop's own step then skips the last of the three
            // characters.
            at += 2;
        } else if (c >= 0x80 ||
                   !(std::isalnum(c) || allowed.find(static_cast<char>(c)) != std::string_view::npos)) {
            return false;  // spaces, newlines, control characters, quotes, non-ASCII bytes
        }
    }
    return true;
}

// Refused addresses are recorded in urls as well. True means the address was accepted and, if
// launching is on, that the opener started; it does not tell whether a page opened.
bool Application::OpenURL(const std::string& url) {
    const bool allowed = IsWebAddress(url);
    bool launch;
    std::string opener;
    {
        std::lock_guard lock(State().mutex);
        State().urls.push_back(url);
        launch = State().launchUrls;
        opener = State().urlOpener;
    }
    // With launching off the caller still learns whether the address would have been accepted.
    if (!allowed || !launch) return allowed;
    // No shell: the address is one argument and cannot become a command.
    pid_t pid;
    const char* argv[] = {opener.c_str(), url.c_str(), nullptr};
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    // The opener may live as long as the browser it starts; wait for it off the game's thread so
    // it never lingers as a zombie.
    std::thread([pid] {
        // A signal can interrupt the wait before the child ends, so EINTR tries again; any other
        // error ends the thread.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void Application::SetUrlOpener(const std::string& program) {
    std::lock_guard lock(State().mutex);
    // An empty name restores the default opener.
    State().urlOpener = program.empty() ? "xdg-open" : program;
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
    // Only a change from focused to unfocused counts, so repeated false calls add one loss. State
    // starts focused, so a first call with false counts.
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
