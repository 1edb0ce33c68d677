#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Plain log lines to stderr and to "log.txt" in the data folder. What is printed is the text of
// the line: rich-text tags (<b>, <color=..>) are dropped and bytes a terminal would act on
// (ESC, other control bytes, broken UTF-8) are shown escaped, so a damaged file quoted in a
// message cannot drive the terminal. Listeners get the line as given.
struct Debug {
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);
    // The line as it is printed.
    static std::string Printable(std::string_view message);

    template <class... A>
    static void Logf(fmt::format_string<A...> f, A&&... a) {
        Log(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogErrorf(fmt::format_string<A...> f, A&&... a) {
        LogError(fmt::format(f, std::forward<A>(a)...));
    }

    // Listeners see every line (tests, the in-game console). Returns an id for RemoveListener.
    static int AddListener(std::function<void(LogLevel, const std::string&)> fn);
    static void RemoveListener(int id);
    // Quiet: nothing on stderr (the log file and listeners still get the lines).
    static void SetQuiet(bool quiet);
    // Closes the log file; the next line reopens it (after the data folder changed).
    static void ReopenFile();

    static inline bool isDebugBuild =
#ifdef NDEBUG
        false;
#else
        true;
#endif
};

}  // namespace engine
