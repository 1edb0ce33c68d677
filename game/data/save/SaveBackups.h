#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "game/data/save/SaveRecords.h"

namespace Mossgrove::Data::Save {

// One kept save, with what a player picks a backup by.
struct BackupInfo {
    std::string path;
    std::int64_t number = 0;  // grows with every save: the highest is the newest
    std::time_t time = 0;     // when the game wrote it
    bool readable = false;
    std::string error;  // why it does not read, when it does not
    int level = 0;      // the player's
    int coins = 0;
};

// The last good saves, kept beside the save file as "<save>.backup-<n>". Before a save replaces
// the file, the old one gets a second name (a hard link: no bytes are copied, the file is never
// missing) and the oldest beyond KEEP is dropped once the new save is in place. A backup that
// turns out damaged is moved aside like a damaged save, never deleted.
class SaveBackups {
public:
    static constexpr int KEEP = 5;
    static constexpr const char* INFIX = ".backup-";

    explicit SaveBackups(std::string savePath) : savePath_(std::move(savePath)) {}

    // The backups on disk, newest first (not read).
    std::vector<BackupInfo> Files() const;
    // The same, each read: readable with level and coins, or the reason it is not.
    std::vector<BackupInfo> List() const;

    // Gives the save file its backup name ahead of a save. Returns the new backup's path, or
    // nullopt when there is no save file or it cannot be kept (*error then says why; the save
    // may still go ahead: the file it would replace is then the only copy lost).
    std::optional<std::string> Keep(std::string* error = nullptr);
    // Takes back a Keep whose save then failed, so a failed save does not push out a backup.
    void Unkeep(const std::string& kept);
    // Drops the oldest backups beyond KEEP.
    void Trim();

    // Reads one backup (or any save file): the records, or nullopt with *error saying why.
    static std::optional<SaveRecords> Read(const std::string& path, std::string* error);
    // The player's level and coin balance recorded in a save.
    static int LevelOf(const SaveRecords& records);
    static int CoinsOf(const SaveRecords& records);
    // Local time as the backup list shows it: "2026-12-25 07:12:03".
    static std::string FormatTime(std::time_t time);

    const std::string& savePath() const { return savePath_; }

private:
    std::string savePath_;
    bool renamed_ = false;  // the last Keep had to rename (no hard links on this disk)
};

}  // namespace Mossgrove::Data::Save
