#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace mossgrove_save {

// The backups the game keeps beside its save: `list [SAVE]` and `restore N [SAVE]`. SAVE is the
// game's save file in its data folder ($MOSSGROVE_DATA_DIR, else $XDG_DATA_HOME/mossgrove)
// unless given.
class BackupCommands {
public:
    explicit BackupCommands(CLI::App& app);
    // After parsing: the exit status of the command that was given, or nullopt if neither was.
    std::optional<int> Run() const;

private:
    CLI::App* list_;
    CLI::App* restore_;
    std::string listSave_;
    std::string restoreSave_;
    int number_ = 0;
};

// Where the game keeps its save when no file is named.
std::string DefaultSavePath();
// `list`: one line per backup, newest first, numbered from 1: time, level, coins (or why it
// does not read) and the file.
int ListBackups(const std::string& save, std::ostream& out, std::ostream& err);
// `restore N`: backup N becomes the save file; the save it replaces becomes the newest backup
// (a save that does not read is moved aside instead), so a restore can be undone.
int RestoreBackup(const std::string& save, int number, std::ostream& out, std::ostream& err);

}  // namespace mossgrove_save
