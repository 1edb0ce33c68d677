/*
 * Lists the backups kept beside a save and puts one of them back. The constructor registers the
 * two subcommands, parsing fills the members, and Run() then hands them to ListBackups or
 * RestoreBackup, whose result is the exit status. RestoreBackup checks its input and reads the
 * chosen backup into memory before it changes any file; after that it keeps the old save, writes
 * the new one and trims the backups last.
 */
#include "tools/mossgrove-save/BackupCommands.h"

#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "game/data/SaveData.h"
#include "game/data/save/DataFolderLock.h"
#include "game/data/save/SaveBackups.h"
#include "game/data/save/SaveFileBytes.h"
#include "tools/mossgrove-save/SaveFile.h"

namespace mossgrove_save {

namespace fs = std::filesystem;
using Mossgrove::Data::Save::BackupInfo;
using Mossgrove::Data::Save::SaveBackups;

// The options are bound to this object's members by reference, so it has to stay at the same
// address until parsing is done.
BackupCommands::BackupCommands(CLI::App& app) {
    list_ =
        app.add_subcommand("list", "List the backups of the save, newest first, with time, level and coins");
    list_->add_option("SAVE", listSave_, "save file (default: the game's, in its data folder)");
    restore_ = app.add_subcommand("restore",
                                  "Make backup N of `list` the save; the save it replaces becomes a backup "
                                  "(refused while the game runs)");
    restore_->add_option("N", number_, "number of the backup, as `list` shows it")
        ->required()
        ->check(CLI::PositiveNumber);
    restore_->add_option("SAVE", restoreSave_, "save file (default: the game's, in its data folder)");
}

std::optional<int> BackupCommands::Run() const {
    if (list_->parsed())
        return ListBackups(listSave_.empty() ? DefaultSavePath() : listSave_, std::cout, std::cerr);
    if (restore_->parsed())
        return RestoreBackup(restoreSave_.empty() ? DefaultSavePath() : restoreSave_, number_, std::cout,
                             std::cerr);
    return std::nullopt;
}

std::string DefaultSavePath() {
    // The game's own rule for its folder, so the tool and the game never look in different places.
    engine::Application::Configure({.folderName = "mossgrove", .dataDirEnv = "MOSSGROVE_DATA_DIR"});
    // Configure has to come first, because the data path depends on the folder name and
    // environment variable set there.
    return engine::Application::persistentDataPath() + Mossgrove::Data::SaveData::savePath;
}

int ListBackups(const std::string& save, std::ostream& out, std::ostream&) {
    const std::vector<BackupInfo> list = SaveBackups(save).List();
    if (list.empty()) {
        out << "No backups of " << save << " yet: each save keeps the one before it.\n";
        return 0;
    }
    int n = 0;
    for (const BackupInfo& b : list) {
        const std::string name = fs::path(b.path).filename().string();
        // A backup that does not read takes a number too. RestoreBackup picks by position among
        // the files, so skipping one here would shift the numbers after it.
        if (b.readable)
            out << fmt::format("{}  {}  level {:<3}{:>6} coins  {}\n", ++n, SaveBackups::FormatTime(b.time),
                               b.level, b.coins, name);
        else
            out << fmt::format("{}  {}  does not read: {}  {}\n", ++n, SaveBackups::FormatTime(b.time),
                               b.error, name);
    }
    return 0;
}

int RestoreBackup(const std::string& save, int number, std::ostream& out, std::ostream& err) {
    // Made absolute first, since a bare file name has an empty parent path and the lock is looked
    // up by folder.
    const std::string folder = fs::absolute(fs::path(save)).parent_path().string();
    if (std::optional<long> game = Mossgrove::Data::Save::DataFolderLock::Holder(folder)) {
        err << "mossgrove-save: the game is running (process " << *game << ", "
            << Mossgrove::Data::Save::DataFolderLock::PathIn(folder)
            << ") and its next save would write over the restored one; close the game first; nothing "
               "restored\n";
        return kGameRunning;
    }
    SaveBackups backups(save);
    const std::vector<BackupInfo> list = backups.Files();
    // Testing for less than 1 first means the cast sees positive numbers alone. With three
    // backups, 1 to 3 pass and become index 0 to 2.
    if (number < 1 || static_cast<std::size_t>(number) > list.size()) {
        err << "mossgrove-save: " << save << " has " << list.size() << " backup"
            << (list.size() == 1 ? "" : "s") << "; there is no number " << number
            << " (see `mossgrove-save list`)\n";
        return kBadFile;
    }
    const BackupInfo& chosen = list[static_cast<std::size_t>(number) - 1];
    std::string error;
    // Read decides whether the backup holds a usable save; ReadSaveFile below fetches the bytes,
    // which are written out unchanged.
    if (!SaveBackups::Read(chosen.path, &error)) {
        err << "mossgrove-save: " << chosen.path << " does not read: " << error << '\n';
        return kBadFile;
    }
    // Held in memory before the set of backups changes below, so the restore no longer depends on
    // the chosen file.
    std::string bytes;
    if (!Mossgrove::Data::Save::ReadSaveFile(chosen.path, bytes, &error)) {
        err << "mossgrove-save: " << error << '\n';
        return kBadFile;
    }
    std::error_code ec;
    // Set when the old save has become a backup. It decides whether a failed write has a copy to
    // undo, whether Trim runs and what the final message says.
    std::optional<std::string> kept;
    if (fs::exists(save, ec)) {
        std::string why;
        if (SaveBackups::Read(save, &why)) {
            kept = backups.Keep(&error);
            if (!kept) {
                err << "mossgrove-save: " << error << "; nothing restored\n";
                return kBadFile;
            }
        } else {
            // Never written over: a damaged save is kept aside like the game keeps it.
            const std::string aside = Mossgrove::Data::SaveData::DamagedCopyPath(save);
            fs::rename(save, aside, ec);
            if (ec) {
                err << "mossgrove-save: " << save << " does not read and cannot be kept aside ("
                    << ec.message() << "); nothing restored\n";
                return kBadFile;
            }
            out << save << " did not read (" << why << "); kept as " << aside << '\n';
        }
    }
    if (!engine::WriteFileAtomically(save, bytes, &error)) {
        // The old save is still in place after a failed write, so its fresh copy is taken out of
        // the backups again.
        if (kept) backups.Unkeep(*kept);
        err << "mossgrove-save: " << error << "; nothing restored\n";
        return kBadFile;
    }
    // Waits for the write to succeed, so that a failed restore costs no older backup.
    if (kept) backups.Trim();
    out << "Restored the backup of " << SaveBackups::FormatTime(chosen.time) << " ("
        << fs::path(chosen.path).filename().string() << ") as " << save;
    if (kept) out << "; the save it replaced is now backup 1";
    out << '\n';
    return 0;
}

}  // namespace mossgrove_save
