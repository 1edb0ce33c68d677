#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/save/SaveBackups.h"

namespace Mossgrove::Menu::Settings {

// The list behind the settings row "Restore a backup": the kept saves, newest first, with their
// time, level and coins, each with a button that asks before it brings that game back. A
// restored game starts again from the menu, so nothing on screen still shows the one it
// replaced; the replaced game becomes the newest backup.
class RestoreBackupList : public engine::Behaviour {
public:
    struct Row {
        engine::Ref<engine::GameObject> root;  // hidden without a backup to show
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Button> restore;  // hidden for a backup that does not read
    };
    std::vector<Row> rows;                    // as many as the game keeps
    engine::Ref<engine::Text> none;           // shown when there is no backup
    engine::Ref<engine::Text> message;        // why the last restore failed
    engine::Ref<engine::GameObject> confirm;  // the question, over the list
    engine::Ref<engine::Text> question;
    engine::Ref<engine::Button> yes;
    engine::Ref<engine::Button> no;
    std::string menuScene = "menu";

    RestoreBackupList() = default;
    RestoreBackupList(const RestoreBackupList& other);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Reads the backups again and shows them.
    void Refresh();
    // Asks whether to bring back the backup of row `index`.
    void Ask(std::size_t index);
    void Confirm();
    void Cancel();

    // "2026-12-25 07:12:03    level 4    54 coins", or that it does not read.
    static std::string RowText(const Data::Save::BackupInfo& backup);
    static std::string QuestionText(const Data::Save::BackupInfo& backup);
    const std::vector<Data::Save::BackupInfo>& shown() const { return shown_; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<Data::Save::BackupInfo> shown_;
    std::size_t asked_ = 0;
    bool listening_ = false;
};

}  // namespace Mossgrove::Menu::Settings
