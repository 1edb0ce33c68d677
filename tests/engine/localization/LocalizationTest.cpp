// Texts by key in the player's language: which language, what a missing key reads as, bad tables.
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the scope of a test.
class Env {
public:
    Env(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv or unsetenv runs, since either may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Env() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    // Tells a variable that was not set from one set to an empty value, so that the destructor
    // unsets the first and restores the second.
    bool had_ = false;
};

// Gives each test its own folder with an English and a Russian table and fresh settings. The
// Russian table lacks "only.english", which lets a test see the fallback to English.
class Texts : public enginetest::EngineTest {
protected:
    Texts() {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("engine-localization-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "content" / "localization");
        Application::SetDataPath((dir / "data").string());
        // Drops settings already in memory, so that a language stored earlier cannot decide the
        // outcome here.
        PlayerPrefs::Reload();
        Write("en", R"({"play": "Play", "coins": "Coins", "only.english": "Only in English"})");
        Write("ru", R"({"play": "Играть", "coins": "Монеты"})");
        // Tables are read at the first lookup, not here. A test can therefore still set LANG or
        // rewrite a table in its body before asking for a text.
        Localization::SetContentDir((dir / "content").string());
    }
    // The folder is deleted last, after the paths have been changed and the settings and log
    // reopened.
    ~Texts() override {
        Localization::SetContentDir("");
        Application::SetDataPath("");
        PlayerPrefs::Reload();
        Debug::ReopenFile();
        fs::remove_all(dir);
    }
    void Write(const std::string& code, const std::string& json) {
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        // An existing table is replaced whole.
        std::ofstream(dir / "content" / "localization" / (code + ".json"), std::ios::binary) << json;
    }
    fs::path dir;
    // LC_ALL and LC_MESSAGES outrank LANG, so both stay unset for the fixture's lifetime and a
    // test needs to set only LANG. As members they are restored after the destructor's body has
    // run.
    Env lcAll{"LC_ALL", nullptr};
    Env lcMessages{"LC_MESSAGES", nullptr};
};

TEST_F(Texts, AMissingKeyReadsAsItselfAndIsLoggedOnce) {
    Env lang("LANG", "en_GB.UTF-8");
    enginetest::LogCapture log;
    EXPECT_EQ(Localization::GetTextByKey("coins"), "Coins");
    EXPECT_EQ(Localization::GetTextByKey("questNobodyWrote"), "questNobodyWrote");
    EXPECT_EQ(Localization::GetTextByKey("questNobodyWrote"), "questNobodyWrote");
    int lines = 0;
    for (auto& l : log.lines) lines += l.find("questNobodyWrote") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("en.json"));
    // Asking for a missing key must not add it to the table.
    EXPECT_FALSE(Localization::HasKey("questNobodyWrote"));
}

TEST_F(Texts, TheLanguageComesFromTheSettingElseTheLocale) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *expected;
    } locales[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {"en_US.UTF-8", nullptr, "ru_RU.UTF-8", "en"},
        {"", "ru_UA", "en_US", "ru"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "en"},  // no German table
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "RU", "ru"},
    };
    // The language is the part before the underscore, in lower case: "ru_RU.UTF-8" gives "ru" and
    // "RU" does too. In the second row LC_ALL's en_US beats LANG's ru_RU. A locale that leads to
    // no table ends at "en".
    for (const Case& c : locales)
        EXPECT_EQ(Localization::LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lang ? c.lang : "(none)");

    Env lang("LANG", "ru_RU.UTF-8");
    Localization::Reload();
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");
    EXPECT_EQ(Localization::GetTextByKey("play"), "Играть");

    // The stored setting wins over the locale, and survives a restart.
    EXPECT_TRUE(Localization::SetLanguage("en"));
    EXPECT_EQ(PlayerPrefs::GetString(Localization::SETTINGS_KEY), "en");
    PlayerPrefs::Reload();
    // LANG still says Russian, so "en" can come only from the setting that was read back.
    Localization::Reload();
    EXPECT_EQ(Localization::CurrentLanguage(), "en");

    // A stored language without a table gives way to the locale.
    PlayerPrefs::SetString(Localization::SETTINGS_KEY, "de");
    Localization::Reload();
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");
    // A language without a table is refused, and the return value tells the caller so.
    EXPECT_FALSE(Localization::SetLanguage("de"));
    EXPECT_EQ(Localization::AvailableLanguages(), (std::vector<std::string>{"en", "ru"}));
}

// The stored setting is a file the player can edit: it picks one of the content's tables and never
// a path, so a table-shaped .json elsewhere on disk is never read.
TEST_F(Texts, AStoredLanguageIsOnlyEverOneOfTheContentsTables) {
    // With a Russian locale, a rejected setting shows as "ru" and "Играть", which neither decoy
    // file contains.
    Env lang("LANG", "ru_RU.UTF-8");
    // This file sits exactly where "../../elsewhere" plus ".json" leads from the localization
    // folder, so code that joined the setting into a path would find it.
    std::ofstream(dir / "elsewhere.json", std::ios::binary) << R"({"play": "Read from elsewhere"})";
    fs::create_directories(dir / "content" / "localization" / "sub");
    std::ofstream(dir / "content" / "localization" / "sub" / "de.json", std::ios::binary)
        << R"({"play": "Spielen"})";
    const std::string outside = (dir / "elsewhere").string();
    for (const std::string& stored :
         {std::string("../../elsewhere"), outside, std::string("en/../ru"), std::string("sub/de"),
          std::string("./en"), std::string("en\n"), std::string("")}) {
        PlayerPrefs::SetString(Localization::SETTINGS_KEY, stored);
        Localization::Reload();
        EXPECT_EQ(Localization::CurrentLanguage(), "ru") << stored;
        EXPECT_EQ(Localization::GetTextByKey("play"), "Играть") << stored;
        // Needed beside the checks above: "en/../ru" taken as a path could also end at the Russian
        // table, and only the refusal tells the two apart. "./en" and "en\n" show that a near
        // match is not tidied into a valid code.
        EXPECT_FALSE(Localization::SetLanguage(stored, false)) << stored;
    }
    EXPECT_EQ(Localization::AvailableLanguages(), (std::vector<std::string>{"en", "ru"}));
    PlayerPrefs::SetString(Localization::SETTINGS_KEY, "English");  // the old setting's names still work
    Localization::Reload();
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

TEST_F(Texts, RussianFallsBackToEnglishAndLabelsFollowALanguageSwitch) {
    Env lang("LANG", "en_US.UTF-8");
    GameObject* go = GameObject::Create("Label");
    go->AddComponent<RectTransform>();
    auto* text = go->AddComponent<Text>();
    auto* localized = go->AddComponent<LocalizedText>();
    localized->key = "play";
    // Fills the label at once, as no frame is stepped in this test.
    localized->Refresh();
    EXPECT_EQ(text->text, "Play");
    int changes = 0;
    auto token = Localization::LanguageChanged().Add([&] { ++changes; });
    // The false keeps the choice out of the settings, which the HasKey check below confirms. The
    // label changes during this call, without a Step or another Refresh.
    Localization::SetLanguage("ru", false);
    EXPECT_EQ(text->text, "Играть");
    EXPECT_EQ(text->font, Localization::GetFont());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Localization::GetTextByKey("only.english"), "Only in English");
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::SETTINGS_KEY));  // not remembered
    // The handler refers to the local `changes`, so it has to be removed before the test returns.
    Localization::LanguageChanged().Remove(token);
}

TEST_F(Texts, BadTablesGiveErrorsNamingTheFileAndTheKey) {
    Env lang("LANG", "ru_RU.UTF-8");
    Write("ru", R"({"play": "Играть", "coins": 5, "nested": {"a": "b"}})");
    {
        // The capture has to exist before the first lookup, because that is when the table is read
        // and its errors are logged.
        enginetest::LogCapture log;
        EXPECT_EQ(Localization::GetTextByKey("play"), "Играть");
        EXPECT_EQ(Localization::GetTextByKey("coins"), "Coins");  // the English text stands in
        // One error for the number and one for the nested object. Bad entries are dropped one by
        // one, so "play" from the same file still works.
        ASSERT_EQ(log.errors.size(), 2u);
        EXPECT_NE(log.errors[0].find("ru.json"), std::string::npos);
        EXPECT_TRUE(log.Contains("\"coins\""));
        EXPECT_TRUE(log.Contains("\"nested\""));
    }
    // A text cut off in the middle, valid JSON that is an array instead of an object, and bytes
    // that are not UTF-8. Each loses the whole Russian table, so "play" comes from the English
    // one.
    for (const char* junk : {"{\"play\": \"Игр", "[\"play\"]", "\xff\xfe"}) {
        Write("ru", junk);
        // Discards the table loaded before. The new one is read at the lookup below, which is why
        // a capture made after this line still sees the error.
        Localization::Reload();
        enginetest::LogCapture log;
        EXPECT_EQ(Localization::GetTextByKey("play"), "Play");
        ASSERT_FALSE(log.errors.empty()) << junk;
        EXPECT_NE(log.errors[0].find("ru.json"), std::string::npos);
    }
}

TEST_F(Texts, PartTablesAddTheirKeysAndADuplicateKeepsTheFirstText) {
    Env lang("LANG", "ru_RU.UTF-8");
    // A folder named after the language holds its part tables, next to the main ru.json.
    fs::create_directories(dir / "content" / "localization" / "ru");
    std::ofstream(dir / "content" / "localization" / "ru" / "b.json")
        << R"({"family": "Семья", "play": "Вперёд"})";
    std::ofstream(dir / "content" / "localization" / "ru" / "a.json") << R"({"home": "Дом"})";
    std::ofstream(dir / "content" / "localization" / "ru" / "notes.txt") << "not a table";
    enginetest::LogCapture log;
    EXPECT_EQ(Localization::GetTextByKey("family"), "Семья");
    EXPECT_EQ(Localization::GetTextByKey("home"), "Дом");
    // Both ru.json and b.json give "play". The main table's text stays, and the one error names
    // the part that repeated the key.
    EXPECT_EQ(Localization::GetTextByKey("play"), "Играть");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.Contains("b.json")) << log.errors[0];
    // Neither the folder nor its parts count as further languages.
    EXPECT_EQ(Localization::AvailableLanguages(), (std::vector<std::string>{"en", "ru"}));
}

// The game's own tables: every key translated, every character drawable.
TEST(ContentTables, EveryKeyIsInEveryLanguageAndEveryGlyphIsInTheFont) {
    // Without the variable the tables are looked for under the current directory.
    const char* src = std::getenv("MOSSGROVE_SOURCE_DIR");
    fs::path folder = fs::path(src ? src : ".") / "content" / "localization";
    // A language's main table and its part tables (<code>/*.json) together.
    std::map<std::string, nlohmann::json> tables;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".json") continue;
        const std::string code = e.path().stem().string();
        std::vector<fs::path> files{e.path()};
        // Every file in the folder is taken as a part, whatever its extension, so it has to be
        // JSON: parse throws on anything else.
        if (fs::is_directory(folder / code))
            for (const auto& part : fs::directory_iterator(folder / code)) files.push_back(part.path());
        nlohmann::json& table = tables[code];
        table = nlohmann::json::object();
        for (const auto& f : files) {
            std::ifstream in(f);
            const nlohmann::json part = nlohmann::json::parse(in);
            for (auto it = part.begin(); it != part.end(); ++it) {
                const std::string& key = it.key();
                const nlohmann::json& value = it.value();
                // Checked while merging, because afterwards the later text has replaced the
                // earlier one and the repeat can no longer be seen.
                EXPECT_FALSE(table.contains(key)) << f << ": \"" << key << "\" is given twice";
                table[key] = value;
            }
        }
    }
    // With no tables the loops below would check nothing and pass.
    ASSERT_TRUE(tables.count("en") && tables.count("ru"));
    ImFont* face = Font::Default()->Face(20);
    for (auto& [code, table] : tables) {
        // Every table is compared with every other in both directions, so a key found only in
        // Russian is reported as missing from English.
        for (auto& [other, otherTable] : tables)
            for (auto it = otherTable.begin(); it != otherTable.end(); ++it)
                EXPECT_TRUE(table.contains(it.key()))
                    << code << ".json lacks \"" << it.key() << "\" (in " << other << ")";
        for (auto it = table.begin(); it != table.end(); ++it) {
            std::string s = it.value().get<std::string>();
            // utf8::Next moves `i` past the character it decodes, so the loop has no step of its
            // own.
            for (std::size_t i = 0; i < s.size();) {
                char32_t cp = utf8::Next(s, i);
                // The range is tested before the cast, since a 16-bit ImWchar would cut U+1F600
                // down to U+F600 and look up the wrong character. The NoFallback lookup returns
                // null for a missing glyph, where the plain one would return a substitute.
                EXPECT_TRUE(cp <= 0xFFFF && face->FindGlyphNoFallback(static_cast<ImWchar>(cp)))
                    << code << ".json \"" << it.key() << "\": no glyph for U+" << std::hex
                    << static_cast<int>(cp);
            }
        }
    }
}

}  // namespace
