/*
 * Picks the player's language, loads its JSON texts and answers lookups by key. Everything lives
 * in one State: the first lookup goes through EnsureLoaded, which chooses a language and lets Load
 * fill the main and fallback tables. SetLanguage loads another language at once and then notifies
 * subscribers, while Reload only empties the tables so that the next lookup chooses afresh. The
 * state has no lock, so calls belong on one thread.
 */
#include "engine/localization/Localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Font.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Table = std::unordered_map<std::string, std::string>;

struct State {
    std::string contentDir;  // set explicitly; empty: environment or default
    // False until the first lookup and again after Reload.
    bool loaded = false;
    std::string language;
    Table table;     // the current language's
    Table fallback;  // English, when the current language is another
    // Keys whose miss is already logged; emptied on every load, so a new language reports its own
    // gaps.
    std::set<std::string> reported;
    std::map<std::string, std::string> fonts;  // language -> font file, when not the default
    Event<> changed;
};

State& S() {
    static State s;
    return s;
}

// Does not check the code: Load is given only codes that passed HasTable, or the fallback.
std::string TablePath(const std::string& code) {
    return (fs::path(Localization::ContentDir()) / "localization" / (code + ".json")).string();
}

// A code names a table, never a path: letters first, then letters, digits, '-' or '_'.
bool IsLanguageCode(std::string_view code) {
    // Only the first character has to be a letter: "pt-br" passes, "RU" and "../en" do not. The
    // casts matter because the ctype functions are undefined for negative char values.
    if (code.size() < 2 || code.size() > 12 || !std::islower(static_cast<unsigned char>(code[0])))
        return false;
    return std::all_of(code.begin(), code.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return std::islower(c) || std::isdigit(c) || c == '-' || c == '_';
    });
}

// Only the languages the content provides: the stored setting is the player's file to edit, so
// "../" or an absolute path in it must not reach the file system.
bool HasTable(const std::string& code) {
    // The shape is tested first, so a malformed code costs no folder scan; a well-formed one reads
    // the folder on each call.
    if (!IsLanguageCode(code)) return false;
    const auto languages = Localization::AvailableLanguages();
    return std::find(languages.begin(), languages.end(), code) != languages.end();
}

// Stored text shown in a log line: what is not printable ASCII is escaped.
std::string Printable(const std::string& text) {
    // Works on the first 64 bytes. A line break becomes \x0a, so a stored value cannot split the
    // log line.
    std::string out;
    for (unsigned char c : text.substr(0, 64)) {
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return text.size() > 64 ? out + "..." : out;
}

// A file that is missing, malformed or holds non-text values gives what it could read and
// one error line naming the file (and the key).
void LoadFile(const std::string& path, Table& out) {
    std::string data, err;
    if (!ReadWholeFile(path, data, &err)) {
        Debug::LogError("Localization: cannot read " + path + (err.empty() ? "" : ": " + err));
        return;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
    if (j.is_discarded()) {
        Debug::LogError("Localization: " + path + " is not valid JSON");
        return;
    }
    if (!j.is_object()) {
        Debug::LogError("Localization: " + path + " must hold an object of key -> text");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) {
            Debug::LogError("Localization: " + path + ": the value of \"" + it.key() + "\" is not a text");
            continue;
        }
        // emplace never overwrites, so the main table wins over the parts and an earlier part over
        // a later one. Repeats within one file are already merged by the parser, so this reports
        // clashes between files.
        if (!out.emplace(it.key(), it.value().get<std::string>()).second)
            Debug::LogError("Localization: " + path + ": \"" + it.key() +
                            "\" is already given; the first text stays");
    }
}

// A language is its main table plus, optionally, part tables in the folder of the same name
// (<code>/family.json, ...), read in file-name order, so each feature keeps its own texts.
Table LoadTable(const std::string& code) {
    Table out;
    LoadFile(TablePath(code), out);
    std::vector<fs::path> parts;
    // With an error code, a language without a part folder gives an empty range instead of an
    // exception.
    std::error_code ec;
    for (const auto& e :
         fs::directory_iterator(fs::path(Localization::ContentDir()) / "localization" / code, ec))
        if (e.path().extension() == ".json" && e.is_regular_file(ec)) parts.push_back(e.path());
    // Directory order is unspecified; sorting keeps the winner of a repeated key the same on every
    // machine.
    std::sort(parts.begin(), parts.end());
    for (const auto& p : parts) LoadFile(p.string(), out);
    return out;
}

// The stored choice accepts codes and the long names ("Russian").
std::string Normalize(std::string s) {
    // Lowercases first, so "RU" and "Russian" both end as "ru". Other names pass through and are
    // left for HasTable to judge.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s == "english") return "en";
    if (s == "russian") return "ru";
    return s;
}

// Replaces both tables. If the language has no file, the table stays empty and lookups return
// their keys.
void Load(std::string language) {
    State& s = S();
    s.loaded = true;
    s.reported.clear();
    s.language = language;
    s.table = LoadTable(language);
    s.fallback.clear();
    // Checking for the English table first avoids an error line when the content has none.
    if (language != Localization::FALLBACK_LANGUAGE && HasTable(Localization::FALLBACK_LANGUAGE))
        s.fallback = LoadTable(Localization::FALLBACK_LANGUAGE);
}

// Tries the stored setting, then the environment, then English. The setting itself is not
// rewritten when it is unusable.
void EnsureLoaded() {
    State& s = S();
    if (s.loaded) return;
    std::string language;
    if (PlayerPrefs::HasKey(Localization::SETTINGS_KEY)) {
        std::string stored = Normalize(PlayerPrefs::GetString(Localization::SETTINGS_KEY));
        if (HasTable(stored))
            language = stored;
        else
            Debug::LogWarning("Localization: the stored language \"" + Printable(stored) +
                              "\" has no table; using the system's");
    }
    if (language.empty())
        language = Localization::LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                    std::getenv("LANG"));
    // Still needed after the locale step, which may return "ru" without checking that it has a
    // table.
    if (!HasTable(language)) language = Localization::FALLBACK_LANGUAGE;
    Load(language);
}

}  // namespace

std::string Localization::LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            chosen = v;
            break;
        }
    if (!chosen) return FALLBACK_LANGUAGE;
    std::string code;
    // Collects up to three letters so that longer names fail the length test instead of being cut
    // to two: "de_DE.UTF-8" gives "de", but "fil_PH" gives "fil" and so English.
    for (const char* p = chosen; *p && std::isalpha(static_cast<unsigned char>(*p)) && code.size() < 3; ++p)
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    if (code.size() != 2) return FALLBACK_LANGUAGE;  // "C", "POSIX" and the like
    return code == "ru" || HasTable(code) ? code : FALLBACK_LANGUAGE;
}

// Looks in the language's table, then the English one, then returns the key, so a caller always
// has something to show.
std::string Localization::GetTextByKey(const std::string& key) {
    EnsureLoaded();
    State& s = S();
    if (auto it = s.table.find(key); it != s.table.end()) return it->second;
    if (auto it = s.fallback.find(key); it != s.fallback.end()) {
        // insert reports true only for a new key, which limits the log to one line per key and
        // load.
        if (s.reported.insert(key).second)
            Debug::LogWarning("Localization: no text for \"" + key + "\" in " + TablePath(s.language) +
                              "; showing the English one");
        return it->second;
    }
    if (s.reported.insert(key).second)
        Debug::LogWarning("Localization: missing key \"" + key + "\" in " + TablePath(s.language));
    return key;
}

// Counts the English fallback as well, and logs nothing.
bool Localization::HasKey(const std::string& key) {
    EnsureLoaded();
    return S().table.count(key) > 0 || S().fallback.count(key) > 0;
}

std::string Localization::CurrentLanguage() {
    EnsureLoaded();
    return S().language;
}

bool Localization::SetLanguage(const std::string& code, bool remember) {
    std::string c = Normalize(code);
    if (!HasTable(c)) {
        Debug::LogError("Localization: no table for language \"" + Printable(code) + "\"");
        return false;
    }
    // The tables are in place before the event is raised, because handlers such as
    // LocalizedText::Refresh look texts up at once. The event also comes when the same language is
    // set again.
    Load(c);
    if (remember) PlayerPrefs::SetString(SETTINGS_KEY, c);
    S().changed.Invoke();
    return true;
}

// Must not look up texts: EnsureLoaded calls it through HasTable. Part folders are skipped, and a
// missing folder gives an empty list.
std::vector<std::string> Localization::AvailableLanguages() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(ContentDir()) / "localization", ec)) {
        if (e.path().extension() == ".json" && e.is_regular_file(ec) &&
            IsLanguageCode(e.path().stem().string()))
            out.push_back(e.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<Font> Localization::GetFont() {
    EnsureLoaded();
    auto it = S().fonts.find(S().language);
    return it == S().fonts.end() ? Font::Default() : Font::Load(it->second);
}

void Localization::SetFont(const std::string& code, const std::string& fontPath) {
    // Raises no event; the font is picked up at the next GetFont.
    S().fonts[Normalize(code)] = fontPath;
}

Event<>& Localization::LanguageChanged() {
    return S().changed;
}

void Localization::SetContentDir(const std::string& dir) {
    S().contentDir = dir;
    Reload();
}

std::string Localization::ContentDir() {
    if (!S().contentDir.empty()) return S().contentDir;
    return ContentFolder::Find();
}

// Keeps the content folder, the fonts and the subscribers, and raises no event. A language set
// without remember is lost here.
void Localization::Reload() {
    State& s = S();
    s.loaded = false;
    s.language.clear();
    s.table.clear();
    s.fallback.clear();
    s.reported.clear();
}

}  // namespace engine
