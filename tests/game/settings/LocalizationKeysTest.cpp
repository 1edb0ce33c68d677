// Every text key the game looks up is in the English and the Russian tables: keys are found in
// the sources (the literals handed to the lookups and to the interface kit's labelled widgets),
// in the content (upgrade, level, quest, achievement and tutorial texts), in the lists the
// settings rows cycle through and in the numbered families the code builds at run time ("adTip"
// and a number). A missing key fails naming the table and the key, and where the key was found;
// a key put together in a lookup that no family here covers fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/ConsentManager.h"
#include "game/ad/HouseAdCards.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyInfoController.h"
#include "game/scenes/WorldMap.h"
#include "game/settings/LanguageSettingRow.h"
#include "game/settings/QualityLevels.h"
#include "game/settings/TimeOfDaySettingRow.h"

namespace fs = std::filesystem;

namespace {

fs::path SourceDir() {
    const char* src = std::getenv("MOSSGROVE_SOURCE_DIR");
    return fs::path(src ? src : ".");
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// key -> where it was first found
using Found = std::map<std::string, std::string>;

// The arguments of the call whose '(' is at `open`, split at the top level; empty if unbalanced.
std::vector<std::string> Arguments(const std::string& text, std::size_t open) {
    std::vector<std::string> args;
    std::string cur;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            cur += c;
            if (c == '\\' && i + 1 < text.size())
                cur += text[++i];
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        if (c == '(' || c == '{' || c == '[') {
            if (depth++ == 0) continue;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) {
                args.push_back(cur);
                return args;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    return {};
}

// A key argument put together at run time: a "+" outside its literals.
bool Built(const std::string& arg) {
    static const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    return std::regex_replace(arg, literal, "").find('+') != std::string::npos;
}

// Every "literal" in an argument (a ternary hands either); none from a key put together with +,
// whose whole is known only at run time.
std::vector<std::string> Literals(const std::string& arg) {
    std::vector<std::string> out;
    static const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    if (Built(arg)) return out;
    for (auto it = std::sregex_iterator(arg.begin(), arg.end(), literal); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

struct Lookup {
    const char* call;  // the text just before '('
    int argument;      // which argument holds the key
};

// How the game asks for a text by key.
constexpr Lookup LOOKUPS[] = {
    {"GetTextByKey", 0},  {"Settings::Localized", 0}, {" Localized", 0},  {"UiKit::Localized", 2},
    {"UiKit::Button", 2}, {"UiKit::Window", 3},       {"SettingsRow", 1},
};

// Keys the code builds at run time, each family with every key it can make. `marker` is what a
// lookup building one of them shows in its key argument (the literal start, or the constant).
struct Family {
    std::string marker;
    std::vector<std::string> keys;
};

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

std::vector<Family> Families() {
    std::vector<Family> out;
    out.push_back({"\"adTip\"", Numbered("adTip", Mossgrove::Ad::HouseAdCards::TIP_COUNT)});
    Family consent{"\"Settings_Consent_\"", {}};
    for (auto status : {engine::ConsentStatus::Unknown, engine::ConsentStatus::Required,
                        engine::ConsentStatus::NotRequired, engine::ConsentStatus::Obtained})
        consent.keys.push_back(std::string("Settings_Consent_") + engine::ConsentStatusName(status));
    out.push_back(consent);
    Family languages{"NAME_KEY_PREFIX", {}};
    for (const char* code : {"en", "ru"})
        languages.keys.push_back(std::string(Mossgrove::Settings::LanguageSettingRow::NAME_KEY_PREFIX) +
                                 code);
    out.push_back(languages);
    // Names for the mates and babies, and what a fed family member says.
    const Mossgrove::Family::FamilyController names;
    out.push_back({"female", names.femaleNames});
    out.push_back({"male", names.maleNames});
    out.push_back({"feedMessage", Mossgrove::Family::FamilyInfoController().feedMessages});
    return out;
}

// Key arguments built at run time -> where they are.
using BuiltArguments = std::vector<std::pair<std::string, std::string>>;

void ScanSources(Found& found, BuiltArguments* built = nullptr) {
    const fs::path root = SourceDir();
    static const std::regex keyField("[.>]key = \"([^\"]+)\"");
    for (const char* folder : {"game", "app"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = Read(e.path());
            const std::string where = fs::relative(e.path(), root).string();
            for (const Lookup& l : LOOKUPS) {
                const std::string call = std::string(l.call) + "(";
                for (std::size_t at = text.find(call); at != std::string::npos;
                     at = text.find(call, at + 1)) {
                    const auto args = Arguments(text, at + call.size() - 1);
                    if (static_cast<int>(args.size()) <= l.argument) continue;
                    const std::string& arg = args[static_cast<std::size_t>(l.argument)];
                    if (built && Built(arg)) built->emplace_back(arg, where);
                    for (const std::string& key : Literals(arg))
                        if (!key.empty()) found.emplace(key, where);
                }
            }
            for (auto it = std::sregex_iterator(text.begin(), text.end(), keyField);
                 it != std::sregex_iterator(); ++it)
                found.emplace((*it)[1], where);
        }
    }
}

void ScanContent(Found& found) {
    const fs::path content = SourceDir() / "content";
    auto fields = [&](const char* file, const char* list, std::vector<const char*> names) {
        std::ifstream in(content / file);
        const nlohmann::json root = nlohmann::json::parse(in);
        for (const auto& entry : root.at(list))
            for (const char* name : names)
                if (entry.contains(name) && entry.at(name).is_string() &&
                    !entry.at(name).get<std::string>().empty())
                    found.emplace(entry.at(name).get<std::string>(),
                                  std::string("content/") + file + " " + name);
    };
    fields("upgrades.json", "elements", {"name", "description"});
    fields("levels.json", "levels",
           {"description", "specialNameLocalizationName", "shortDescriptionLocalizationKey", "loseMessage",
            "itemLocalizationName"});
    fields("quests.json", "objects", {"caption"});
    fields("achievements.json", "achievements", {"achievementName", "description"});
    fields("tutorial.json", "touch", {"message", "short"});
    fields("tutorial.json", "click", {"message", "short"});
}

// Keys made at run time from lists: the settings rows' values and the places' names.
void AddListed(Found& found) {
    for (const std::string& q : Mossgrove::Settings::QualityLevels::Names())
        found.emplace(q, "QualityLevels");
    for (const auto& o : Mossgrove::Settings::TimeOfDaySettingRow::Options())
        found.emplace(o.key, "TimeOfDaySettingRow");
    for (const char* s : {"On", "Off"}) found.emplace(s, "SoundState");
    for (const Family& f : Families())
        for (const std::string& key : f.keys) found.emplace(key, "the family " + f.marker);
    const Mossgrove::World::WorldMap map = Mossgrove::World::WorldMap::Generate({});
    for (const auto& l : map.landmarks()) found.emplace(l.name, "WorldMap landmarks");
}

std::set<std::string> Table(const std::string& code) {
    const fs::path folder = SourceDir() / "content" / "localization";
    std::vector<fs::path> files{folder / (code + ".json")};
    if (fs::is_directory(folder / code))
        for (const auto& part : fs::directory_iterator(folder / code)) files.push_back(part.path());
    std::set<std::string> keys;
    for (const auto& f : files) {
        std::ifstream in(f);
        const nlohmann::json t = nlohmann::json::parse(in);
        for (auto it = t.begin(); it != t.end(); ++it) keys.insert(it.key());
    }
    return keys;
}

TEST(LocalizationKeys, EveryKeyTheGameUsesIsInEnglishAndRussian) {
    Found found;
    ScanSources(found);
    ScanContent(found);
    AddListed(found);
    // The scan must find the game's texts, not quietly nothing.
    ASSERT_GT(found.size(), 80u);
    for (const char* code : {"en", "ru"}) {
        const std::set<std::string> table = Table(code);
        for (const auto& [key, where] : found)
            EXPECT_TRUE(table.contains(key)) << "content/localization/" << code << ".json (and " << code
                                             << "/*.json) lacks \"" << key << "\", used in " << where;
    }
}

TEST(LocalizationKeys, EveryKeyBuiltAtRunTimeBelongsToAListedFamily) {
    Found found;
    BuiltArguments built;
    ScanSources(found, &built);
    // The scan must see the families the game builds, not quietly nothing.
    ASSERT_GE(built.size(), 3u);
    const std::vector<Family> families = Families();
    for (const auto& [arg, where] : built)
        EXPECT_TRUE(std::any_of(families.begin(), families.end(),
                                [&](const Family& f) { return arg.find(f.marker) != std::string::npos; }))
            << where << " builds a key at run time (" << arg
            << "): list its family and how many keys it makes in Families()";
    for (const Family& f : families) EXPECT_FALSE(f.keys.empty()) << f.marker;
}

TEST(LocalizationKeys, TheScanFindsKeysInEveryFormTheGameUses) {
    // A small fixture of each form, so a change in how the scan reads calls shows here.
    const std::string text =
        "a = GetTextByKey(on ? \"On\" : \"Off\");\n"
        "UiKit::Localized(panel, key + \" Caption\", \"caption\", 26, {250.f, 50.f});\n"
        "UiKit::Button(panel, \"Close Button\", \"close\", {240.f, 64.f});\n"
        "t = GetTextByKey(\"adTip\" + std::to_string(n));\n"
        "UiKit::Window(canvas, \"W\", {620.f, 690.f}, \"settings\");\n";
    std::vector<std::string> keys;
    for (const Lookup& l : LOOKUPS) {
        const std::string call = std::string(l.call) + "(";
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            const auto args = Arguments(text, at + call.size() - 1);
            if (static_cast<int>(args.size()) > l.argument)
                for (const std::string& k : Literals(args[static_cast<std::size_t>(l.argument)]))
                    keys.push_back(k);
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"On", "Off", "caption", "close", "settings"}));
}

}  // namespace
