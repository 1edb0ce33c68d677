#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Font;

// The game's texts in the player's language. Each language is one table
// <content>/localization/<code>.json holding a flat object of key -> text (UTF-8); codes are
// "en", "ru", ... The language is the stored setting "language" when it names a table, else
// the system locale's (LC_ALL, LC_MESSAGES, LANG: "ru_RU.UTF-8" -> "ru"), else English.
// A key missing from the language's table falls back to the English text; a key in no table
// reads as the key itself. Each miss is logged once.
//
// The content folder: SetContentDir, else ContentFolder::Find() ($MOSSGROVE_CONTENT_DIR, the
// installed folder, the source tree's content/).
class Localization {
public:
    static constexpr const char* SETTINGS_KEY = "language";
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    static std::string GetTextByKey(const std::string& key);
    static bool HasKey(const std::string& key);
    // Code of the current language ("en", "ru").
    static std::string CurrentLanguage();
    // Switches to a language that has a table (false otherwise) and, with remember, stores the
    // choice; raises LanguageChanged.
    static bool SetLanguage(const std::string& code, bool remember = true);
    // Codes of the tables in the content folder, sorted.
    static std::vector<std::string> AvailableLanguages();
    // The font texts in the current language are drawn with (DejaVu Sans covers Latin and Cyrillic).
    static std::shared_ptr<Font> GetFont();
    static void SetFont(const std::string& code, const std::string& fontPath);
    static Event<>& LanguageChanged();

    static void SetContentDir(const std::string& dir);
    static std::string ContentDir();
    // "ru" for locale strings such as "ru_RU.UTF-8" (first non-empty of the three, like POSIX).
    static std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    // Forgets the tables and the language; the next lookup loads again (tests, a settings reset).
    static void Reload();
};

}  // namespace engine
