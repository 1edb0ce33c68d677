/*
 * Shows the saved backups in a fixed set of rows and restores the one the player confirms. Refresh
 * reads the backups into shown_, whose indexes match the rows; a row's button calls Ask, which
 * remembers that index in asked_ and opens the question. Confirm then restores that entry and
 * loads the menu scene, or shows the reason for the failure and lists the backups again. The index
 * is only good until the next Refresh, which is why Refresh also closes the question.
 */
#include "game/menu/settings/RestoreBackupList.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/levels/SceneLoader.h"
#include "game/settings/Localized.h"

namespace Mossgrove::Menu::Settings {

using Data::Save::BackupInfo;
using Data::Save::SaveBackups;

namespace {
// The key's text with each "{name}" replaced.
std::string Fill(const std::string& key,
                 std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string text = Mossgrove::Settings::Localized(key);
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + std::string(name) + "}";
        // The search goes on behind the inserted text, so a value that contains its own mark
        // cannot loop forever. A 19-character time put in at position 5 makes the next search
        // start at 24. Marks without a value stay in the text.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.get()) label->text = text;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.get()) g->SetActive(active);
}
}  // namespace

// shown_, asked_ and listening_ are left at their defaults: the copy reads its own list when
// enabled and adds its own listeners in Start.
RestoreBackupList::RestoreBackupList(const RestoreBackupList& other)
    : engine::Behaviour(other),
      rows(other.rows),
      none(other.none),
      message(other.message),
      confirm(other.confirm),
      question(other.question),
      yes(other.yes),
      no(other.no),
      menuScene(other.menuScene) {}

// A new Ref member needs a line here as well as in the copy constructor.
void RestoreBackupList::RemapReferences(const engine::CloneMap& map) {
    for (Row& r : rows) {
        map.Remap(r.root);
        map.Remap(r.label);
        map.Remap(r.restore);
    }
    map.Remap(none);
    map.Remap(message);
    map.Remap(confirm);
    map.Remap(question);
    map.Remap(yes);
    map.Remap(no);
}

void RestoreBackupList::Start() {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (engine::Button* b = rows[i].restore.get())
            b->onClick.AddListener([self = engine::Ref<RestoreBackupList>(this), i] {
                if (RestoreBackupList* list = self.get()) list->Ask(i);
            });
    if (engine::Button* b = yes.get()) b->onClick.AddListener(this, &RestoreBackupList::Confirm);
    if (engine::Button* b = no.get()) b->onClick.AddListener(this, &RestoreBackupList::Cancel);
    listening_ = true;
}

void RestoreBackupList::OnDestroy() {
    // Without a Start there are no listeners to take away.
    if (!listening_) return;
    if (engine::Button* b = yes.get()) b->onClick.RemoveListener(this, &RestoreBackupList::Confirm);
    if (engine::Button* b = no.get()) b->onClick.RemoveListener(this, &RestoreBackupList::Cancel);
}

void RestoreBackupList::OnEnable() {
    // Cleared here and not in Refresh, because Confirm calls Refresh right after writing a failure
    // and the reason would be wiped.
    SetText(message, "");
    Refresh();
}

std::string RestoreBackupList::RowText(const BackupInfo& backup) {
    const std::string time = SaveBackups::FormatTime(backup.time);
    // An unreadable backup shows only its time; its level and coins are not used.
    if (!backup.readable) return Fill("backup.rowDamaged", {{"time", time}});
    return Fill(
        "backup.row",
        {{"time", time}, {"level", std::to_string(backup.level)}, {"coins", std::to_string(backup.coins)}});
}

std::string RestoreBackupList::QuestionText(const BackupInfo& backup) {
    return Fill("backup.confirm", {{"time", SaveBackups::FormatTime(backup.time)},
                                   {"level", std::to_string(backup.level)},
                                   {"coins", std::to_string(backup.coins)}});
}

void RestoreBackupList::Refresh() {
    shown_ = SaveBackups(Data::SaveData::FilePath()).List();
    // Backups beyond the last row are cut from the end of the list. With 5 rows, 7 backups fill
    // rows 0 to 4, while 2 backups leave rows 2 to 4 hidden.
    if (shown_.size() > rows.size()) shown_.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < shown_.size();
        SetActive(rows[i].root, used);
        if (!used) continue;
        SetText(rows[i].label, RowText(shown_[i]));
        if (engine::Button* b = rows[i].restore.get()) b->gameObject()->SetActive(shown_[i].readable);
    }
    if (engine::Text* t = none.get()) t->gameObject()->SetActive(shown_.empty());
    // A question still open would refer to an index that may now stand for another backup.
    SetActive(confirm, false);
}

void RestoreBackupList::Ask(std::size_t index) {
    // Rejects rows past the list and unreadable backups, so the question opens only for an entry
    // that can be described.
    if (index >= shown_.size() || !shown_[index].readable) return;
    asked_ = index;
    SetText(question, QuestionText(shown_[index]));
    SetActive(confirm, true);
}

void RestoreBackupList::Cancel() {
    // asked_ may keep its old value, since Ask sets it again before the question next opens.
    SetActive(confirm, false);
}

void RestoreBackupList::Confirm() {
    SetActive(confirm, false);
    Data::GameData* registry = Data::GameData::Instance();
    // The index is checked again before use; without game data the question closes and nothing
    // else happens.
    if (asked_ >= shown_.size() || !registry || !registry->saveData) return;
    std::string error;
    if (!registry->saveData->RestoreBackup(shown_[asked_].path, &error)) {
        SetText(message, Fill("backup.failed", {{"reason", error}}));
        // Reads the backups afresh, so the rows match what is there after the failed attempt.
        Refresh();
        return;
    }
    // Everything on screen was built from the game it replaced: start over from the menu.
    if (auto* loader = engine::FindObjectOfType<Levels::SceneLoader>())
        loader->Load(menuScene);
    else
        engine::SceneManager::LoadScene(menuScene);
}

}  // namespace Mossgrove::Menu::Settings
