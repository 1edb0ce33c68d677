/*
 * Steps the game through the available languages and keeps the texts of the settings rows in line
 * with the choice. Start shows the current language and ties the buttons to Right and Left, which
 * both end in Step; OnDestroy unties them. Step works in three passes that cannot change places:
 * note the key behind each value text, switch the language, then write those keys again.
 */
#include "game/settings/LanguageSettingRow.h"

#include <algorithm>

#include "engine/localization/Localization.h"
#include "game/settings/Localized.h"

namespace Mossgrove::Settings {

using engine::Localization;

LanguageSettingRow::LanguageSettingRow(const LanguageSettingRow& other)
    : engine::Behaviour(other),
      moveRightButton(other.moveRightButton),
      moveLeftButton(other.moveLeftButton),
      textCurrentState(other.textCurrentState),
      valueTexts(other.valueTexts),
      valueKeys(other.valueKeys) {}

void LanguageSettingRow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moveRightButton);
    map.Remap(moveLeftButton);
    map.Remap(textCurrentState);
    for (auto& t : valueTexts) map.Remap(t);
}

void LanguageSettingRow::Step(int by) {
    const std::vector<std::string> codes = Localization::AvailableLanguages();
    if (codes.empty()) return;
    const auto at = std::find(codes.begin(), codes.end(), Localization::CurrentLanguage());
    const int n = static_cast<int>(codes.size());
    // A current language missing from the list counts as the first entry.
    const int here = at == codes.end() ? 0 : static_cast<int>(at - codes.begin());
    // The added n keeps the index from going negative, as % keeps the sign in C++: with 2
    // languages, Left from 0 gives -1 % 2 + 2 = 1, the last one.
    const std::string& next = codes[static_cast<std::size_t>(((here + by) % n + n) % n)];
    // Which key each value shows, read while the old language is still in use.
    std::vector<std::string> shown(valueTexts.size());
    // A text that matches no key stays as it is; if two keys read the same, the later one wins.
    for (std::size_t i = 0; i < valueTexts.size(); ++i) {
        const engine::Text* t = valueTexts[i].get();
        if (!t) continue;
        for (const std::string& key : valueKeys)
            if (Localized(key) == t->text) shown[i] = key;
    }
    Localization::SetLanguage(next);
    for (std::size_t i = 0; i < valueTexts.size(); ++i)
        if (engine::Text* t = valueTexts[i].get(); t && !shown[i].empty()) t->text = Localized(shown[i]);
    Show();
}

void LanguageSettingRow::Show() {
    if (engine::Text* t = textCurrentState.get())
        t->text = Localized(std::string(NAME_KEY_PREFIX) + Localization::CurrentLanguage());
}

void LanguageSettingRow::Start() {
    Show();
    if (auto* b = moveRightButton.get()) b->onClick.AddListener(this, &LanguageSettingRow::Right);
    if (auto* b = moveLeftButton.get()) b->onClick.AddListener(this, &LanguageSettingRow::Left);
}

void LanguageSettingRow::OnDestroy() {
    if (auto* b = moveRightButton.get()) b->onClick.RemoveListener(this, &LanguageSettingRow::Right);
    if (auto* b = moveLeftButton.get()) b->onClick.RemoveListener(this, &LanguageSettingRow::Left);
}

}  // namespace Mossgrove::Settings
