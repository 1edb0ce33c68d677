#pragma once
#include <sys/types.h>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Mossgrove::Data {

// Reads the save file when it wakes and writes it when the application quits and whenever
// another part of the game asks (GameData::Instance()->saveData->Save()). It reaches the assets
// through the registry, so it must wake after GameData (put it on the registry's object, after it).
class SaveData : public engine::Behaviour {
public:
    static constexpr const char* savePath = "/tovel.dat";

    SaveData() = default;
    SaveData(const SaveData& other) = default;

    // Writes every asset into the file. The new file is written beside the old one, flushed and
    // renamed over it, so a crash or a full disk mid-save leaves the previous save whole. A failed
    // save is logged, raises Failed and is counted; returns false then.
    bool Save();
    // Raised after every save with whether the file was written.
    static inline engine::Event<bool> Saved;
    // Raised after a failed save with the reason, for whoever tells the player.
    static inline engine::Event<std::string> Failed;
    // Failed saves of this run and the reason of the last one (the exit status reads them).
    static int FailureCount();
    static const std::string& LastFailure();
    static void ResetFailures();

    // Fills the assets from the file. A file that is refused is first moved aside
    // ("tovel.dat.damaged-<time>") so the next save cannot overwrite it; one log line names the
    // file, the reason and the copy (if it cannot be moved, saves refuse to write over it). Then
    // the newest backup that reads is loaded and the player told once (RestoredNotice); backups
    // that do not read are moved aside the same way. With no file and no backup, or no backup
    // that reads, the first-launch defaults.
    void Load();
    // Deletes the file and its backups and every stored setting and resets the assets to their
    // defaults.
    void ClearData();

    // Loads the backup at `path` (one of SaveBackups::List) and saves it as the current game; the
    // game it replaces becomes the newest backup, so a restore can be undone. False, with
    // *error, when the backup does not read (it is then left as it is) or the save fails.
    bool RestoreBackup(const std::string& path, std::string* error = nullptr);
    // When this run's load found the save damaged and loaded a backup: that backup's time, once
    // (the one who tells the player takes it).
    static std::optional<std::time_t> TakeRestoredNotice();
    // Raised after RestoreBackup brought a backup back, with the time it was saved.
    static inline engine::Event<std::time_t> Restored;

    // persistentDataPath() + savePath.
    static std::string FilePath();

    void Awake() override;
    void OnApplicationQuit() override;

    // Where a refused save is kept: beside it, named after the local time, never an existing name.
    static std::string DamagedCopyPath(const std::string& path);

private:
    // What tells one version of a file from another without reading it.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        std::time_t seconds = 0;
        long nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> StampOf(const std::string& path);

    bool WriteFile(std::string& error);
    // Moves a refused file aside; false when it had to stay.
    bool Refuse(const std::string& path, const std::string& why, const std::string& next);
    // Loads the newest backup that reads; false when none does.
    bool LoadNewestBackup(const std::string& path, bool damaged);
    // Whether the save file about to be replaced is a good save worth keeping as a backup.
    bool WorthKeeping(const std::string& path);
    void LoadDefaults();
    bool HasRegistry() const;

    std::string unmovedDamagedFile_;  // a refused save still in place: never written over
    std::optional<FileStamp> good_;   // the save file as this run last read or wrote it
    std::size_t goodHash_ = 0;        // and the hash of its bytes
};

}  // namespace Mossgrove::Data
