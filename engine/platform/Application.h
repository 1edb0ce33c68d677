#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Who the application is and where it keeps its files. The executable configures it once
// at start-up; the defaults suit tests.
struct ApplicationConfig {
    std::string folderName = "engine-app";  // under $XDG_DATA_HOME and $XDG_CONFIG_HOME
    std::string identifier = "org.example.app";
    std::string dataDirEnv;  // environment variable that overrides the data folder
    bool developmentBuild = false;
};

struct Application {
    static void Configure(const ApplicationConfig& config);
    // The persistent data folder, created on demand: the override (SetDataPath, the environment
    // variable) or $XDG_DATA_HOME/<folder> (~/.local/share/<folder>). Empty when none can be made.
    static std::string persistentDataPath();
    static void SetDataPath(const std::string& dir);
    // Whether files can be written in the data folder: false, with *why naming the folder and
    // the cause, when it is a file, cannot be made or cannot be written.
    static bool CheckDataPath(std::string* why);
    // The stored-settings file: beside the data when the data folder is overridden, else
    // $XDG_CONFIG_HOME/<folder>/settings.json.
    static std::string settingsFilePath();
    static const std::string& identifier();
    static bool isDevelopmentBuild();
    // Opens an address in the system browser (xdg-open, started without a shell and reaped
    // when it ends). Only well-formed http(s) addresses are passed on.
    static bool OpenURL(const std::string& url);
    // http:// or https://, a host, an optional port, then only characters an address may hold
    // (no spaces, newlines or control characters; '%' starts a two-digit escape).
    static bool IsWebAddress(std::string_view url);
    // The program OpenURL starts; empty goes back to xdg-open (tests use a harmless one).
    static void SetUrlOpener(const std::string& program);
    static const std::vector<std::string>& openedUrls();  // what OpenURL was asked, for tests
    static void SetOpenUrlEnabled(bool launch);           // headless runs record only
    // The window reports keyboard focus here; the game pauses on a loss it has not seen yet.
    static void SetFocused(bool focused);
    static bool isFocused();
    static int focusLossCount();
};

}  // namespace engine
