/*
 * Writes each log line, filtered for display, to stderr and a file, and passes the unfiltered line
 * to the listeners. All state sits in one LogState behind its mutex. Write prints while holding
 * the lock, copies the listeners, and calls them after releasing it. The file is opened by the
 * first line that needs it, and after that only ReopenFile allows another attempt.
 */
#include "engine/core/Log.h"

#include <cstdint>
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
    // Set before the open is tried, so a missing folder or a failed open is not retried for every
    // line.
    bool fileTried = false;
};
// Built on first use, so logging works even from the constructor of another static object.
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
// The tags of the interface's rich text; anything else in angle brackets is text.
bool IsRichTextTag(std::string_view tag) {
    // Strips a leading slash and cuts the name at '='. So "color=red" and "/color" are tags, while
    // a bare "color" or "/color=red" stays text; "b" needs no value.
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    const auto eq = tag.find('=');
    const std::string_view name = tag.substr(0, eq);
    for (std::string_view known : {"b", "i", "u", "s", "size", "color", "material", "quad"})
        if (name == known)
            return closing ? eq == std::string_view::npos
                           : eq != std::string_view::npos || (name != "size" && name != "color");
    return false;
}

// Length of the well-formed UTF-8 sequence at s[i] that is printable (no C1 control), or 0.
std::size_t PrintableSequence(std::string_view s, std::size_t i) {
    // The lead byte gives the length and the top bits of the code point. C0 and C1 could only
    // start overlong forms, and bytes above F4 would pass 10FFFF. For E2 82 AC, cp goes 2, 0x82,
    // 0x20AC, and the result is 3.
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07;
    else
        return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // A value that would fit a shorter sequence is overlong: E0 80 AF decodes to 0x2F and is
    // refused. Surrogates and the C1 range go too, so C2 9B, which decodes to 0x9B, also gives 0.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0x80 && cp <= 0x9F);
    return overlong || invalid ? 0 : n;
}
}  // namespace

std::string Debug::Printable(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    // The loop header does not advance i; every branch has to do it.
    for (std::size_t i = 0; i < message.size();) {
        const auto c = static_cast<unsigned char>(message[i]);
        // A '<' that opens no known tag falls through and is printed, so "a < b > c" comes out
        // unchanged.
        if (c == '<') {
            const auto close = message.find('>', i + 1);
            if (close != std::string_view::npos && IsRichTextTag(message.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        if (c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (const std::size_t n = c >= 0x80 ? PrintableSequence(message, i) : 0) {
            out.append(message.substr(i, n));
            i += n;
            continue;
        }
        // Escapes one byte only and resumes at the next, so a broken sequence does not swallow the
        // valid text after it. ESC becomes \x1b, and a carriage return is escaped as well.
        out += fmt::format("\\x{:02x}", c);
        ++i;
    }
    return out;
}

void Debug::Log(const std::string& m) {
    Write(LogLevel::Info, m);
}
void Debug::LogWarning(const std::string& m) {
    Write(LogLevel::Warning, m);
}
void Debug::LogError(const std::string& m) {
    Write(LogLevel::Error, m);
}

void Debug::Write(LogLevel level, const std::string& message) {
    // Listeners run on a copy outside the lock because the mutex is not recursive: one that logs
    // or removes itself would otherwise deadlock. A listener removed by another thread meanwhile
    // may still receive this line.
    std::vector<std::function<void(LogLevel, const std::string&)>> listeners;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        const std::string printed = Printable(message);
        if (!s.quiet) std::fprintf(stderr, "%s%s\n", Prefix(level), printed.c_str());
        if (!s.file && !s.fileTried) {
            s.fileTried = true;
            // Called with the lock held, so it must not log.
            std::string dir = Application::persistentDataPath();
            if (!dir.empty()) s.file = std::fopen((dir + "/log.txt").c_str(), "a");
        }
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", Prefix(level), printed.c_str());
            // Flushed per line so that the text has left the process if it crashes next.
            std::fflush(s.file);
        }
        for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
    }
    for (auto& fn : listeners) fn(level, message);
}

int Debug::AddListener(std::function<void(LogLevel, const std::string&)> fn) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused after a removal.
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
