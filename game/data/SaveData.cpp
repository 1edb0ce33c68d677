/*
 * Writes the game's records to one save file and reads them back, keeping earlier saves as backups
 * and moving unreadable files aside. Save gathers the values through SaveRecords, turns them into
 * bytes, has the file on disk backed up and then replaces it atomically. Load tries the save file,
 * then the backups, then the defaults. good_ and goodHash_ identify the file last loaded or
 * written, and unmovedDamagedFile_ blocks writing while a refused file is still in place. A
 * GameData registry must be awake first.
 */
#include "game/data/SaveData.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialization/nrbf/SerializationError.h"
#include "game/data/GameData.h"
#include "game/data/save/SaveBackups.h"
#include "game/data/save/SaveFileBytes.h"
#include "game/data/save/SaveRecords.h"
#include "game/data/save/SaveSchema.h"

namespace Mossgrove::Data {

std::string SaveData::FilePath() {
    return engine::Application::persistentDataPath() + savePath;
}

bool SaveData::HasRegistry() const {
    if (GameData::Instance()) return true;
    engine::Debug::LogError("SaveData: no GameData registry is awake; nothing to save or load");
    return false;
}

void SaveData::Awake() {
    // A second save component (one that came with a reloaded scene) must not load again.
    if (gameObject()->destroyRequested() || !HasRegistry()) return;
    GameData& registry = *GameData::Instance();
    if (registry.saveData && registry.saveData.get() != this) return;
    // The first save component to wake registers itself; the check above turns later ones away.
    if (!registry.saveData) registry.saveData.Reset(this);
    Load();
}

// Only the registered component saves, so a duplicate being shut down cannot write a second time.
void SaveData::OnApplicationQuit() {
    GameData* registry = GameData::Instance();
    if (registry && registry->saveData.get() == this) Save();
}

namespace {
struct FailureLog {
    int count = 0;
    std::string last;
};
// The log is static, so failures are counted across all save components until ResetFailures is
// called.
FailureLog& Failures() {
    static FailureLog log;
    return log;
}
std::optional<std::time_t>& RestoredNotice() {
    static std::optional<std::time_t> notice;
    return notice;
}
}  // namespace

// Reading the notice also clears it, so one restored backup is announced once.
std::optional<std::time_t> SaveData::TakeRestoredNotice() {
    return std::exchange(RestoredNotice(), std::nullopt);
}

// Device, inode, size and modification time in nanoseconds together tell whether the file at path
// is still the same one, without reading it. A file that cannot be examined gives no stamp.
std::optional<SaveData::FileStamp> SaveData::StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// Tells whether the file about to be replaced deserves a backup. False has two meanings that the
// caller separates through unmovedDamagedFile_: when it is empty there is nothing to protect and
// the write may go on, when it is set the write must stop.
bool SaveData::WorthKeeping(const std::string& path) {
    // Not a file at all (a folder of that name): no save to keep, and the write reports it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto stamp = StampOf(path);
    if (!stamp) return false;
    // An unchanged stamp means this component loaded or wrote the file itself, so it need not be
    // parsed again.
    if (good_ && *stamp == *good_) return true;
    // Put there by someone else while the game ran (mossgrove-save restore, a copied file): kept
    // only if it reads, and a damaged one is moved aside rather than saved over.
    std::string why;
    if (Save::SaveBackups::Read(path, &why)) return true;
    if (!Refuse(path, why, "saving the game over it")) unmovedDamagedFile_ = path;
    return false;
}

int SaveData::FailureCount() {
    return Failures().count;
}
const std::string& SaveData::LastFailure() {
    return Failures().last;
}
void SaveData::ResetFailures() {
    Failures() = {};
}

// Saved fires after each attempt with its outcome, and Failed follows only on failure. The failure
// is recorded before both, so listeners can already read FailureCount and LastFailure.
bool SaveData::Save() {
    std::string error;
    const bool ok = WriteFile(error);
    if (!ok) {
        ++Failures().count;
        Failures().last = error;
    }
    Saved.Invoke(ok);
    if (!ok) Failed.Invoke(error);
    return ok;
}

bool SaveData::WriteFile(std::string& error) {
    if (!HasRegistry()) {
        error = "the game's data is not loaded";
        return false;
    }
    const std::string folder = engine::Application::persistentDataPath();
    if (folder.empty()) {
        error = "there is no usable data folder";
        engine::Debug::LogError("Cannot save: " + error);
        return false;
    }
    const std::string path = folder + savePath;
    // A refused file that could not be moved still holds the player's only copy of that data, so
    // saving stays blocked for as long as it exists.
    if (!unmovedDamagedFile_.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(unmovedDamagedFile_, ec)) {
            error = "the refused save " + unmovedDamagedFile_ +
                    " could not be kept aside and is not written over";
            engine::Debug::LogError("Cannot save: " + error);
            return false;
        }
        unmovedDamagedFile_.clear();  // moved or removed by someone else: nothing left to lose
    }
    SaveRecords records;
    // Every record collects its values before any file is touched, so a serialization error leaves
    // the disk as it was.
    for (ISavable* r : records.InOrder()) r->Save();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = records.ToBytes();
    } catch (const engine::nrbf::SerializationError& e) {
        error = e.what();
        engine::Debug::LogError("Cannot save: " + error);
        return false;
    }
    Save::SaveBackups backups(path);
    std::optional<std::string> kept;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t hash = std::hash<std::string_view>{}(text);
    // Saving what the file already holds (a minute at the menu, the save on the way back to it)
    // must not push a different game out of the backups for a copy of this one.
    const bool unchanged = good_ && good_ == StampOf(path) && hash == goodHash_;
    if (!unchanged) {
        if (WorthKeeping(path)) {
            std::string why;
            kept = backups.Keep(&why);
            // A failed backup is logged but does not stop the save.
            if (!kept) engine::Debug::LogError("Saving without a backup of the previous save: " + why);
        } else if (!unmovedDamagedFile_.empty()) {
            // The name was empty after the check above, so if it is set now, WorthKeeping has just
            // refused the file and could not move it.
            error = "the refused save " + unmovedDamagedFile_ +
                    " could not be kept aside and is not written over";
            engine::Debug::LogError("Cannot save: " + error);
            return false;
        }
    }
    if (!engine::WriteFileAtomically(path, text, &error)) {
        // The old save is still in place, so the backup just made of it is withdrawn.
        if (kept) backups.Unkeep(*kept);
        std::error_code ec;
        engine::Debug::LogError(std::filesystem::exists(path, ec)
                                    ? "Save failed, the previous save is kept: " + error
                                    : "Save failed: " + error);
        return false;
    }
    // The stamp is taken again after the write, because replacing the file changes it; the old one
    // would make the next save treat this file as foreign.
    good_ = StampOf(path);
    goodHash_ = hash;
    // Older backups are dropped only once the new save is on disk, so a failed write costs none of
    // them.
    if (kept) backups.Trim();
    engine::Debug::Log("<b>File saved at: </b>" + path);
    return true;
}

// Finds a name that is not in use, because rename would silently replace an existing file. If the
// name with the time stamp is taken, "-2" is added, then "-3" and so on.
std::string SaveData::DamagedCopyPath(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::error_code ec;
    std::string candidate = base;
    for (int n = 2; std::filesystem::exists(candidate, ec) || ec; ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves an unreadable file aside instead of deleting it. Returns true when it was moved and false
// when it is still at path; next is only text for the log.
bool SaveData::Refuse(const std::string& path, const std::string& why, const std::string& next) {
    const std::string kept = DamagedCopyPath(path);
    std::error_code ec;
    std::filesystem::rename(path, kept, ec);
    if (ec) {
        engine::Debug::LogError("Refused the save file " + path + ": " + why +
                                ". It could not be kept aside (" + ec.message() +
                                "), so it stays and will not be saved over; " + next);
        return false;
    }
    engine::Debug::LogError("Refused the save file " + path + ": " + why + ". It is kept as " + kept + "; " +
                            next);
    return true;
}

// Loads the first backup in the order of Files() that reads, and moves aside the ones that do not.
// good_ stays empty, because the file at the save path is not what was loaded.
bool SaveData::LoadNewestBackup(const std::string& path, bool damaged) {
    for (const Save::BackupInfo& backup : Save::SaveBackups(path).Files()) {
        std::string why;
        std::optional<SaveRecords> records = Save::SaveBackups::Read(backup.path, &why);
        if (!records) {
            Refuse(backup.path, why, "trying an older one");
            continue;
        }
        engine::Debug::Log("Loaded the backup " + backup.path + " of " +
                           Save::SaveBackups::FormatTime(backup.time));
        // The notice is set only when a damaged save was replaced, not when the save file was
        // simply absent.
        if (damaged) RestoredNotice() = backup.time;
        for (ISavable* r : records->InOrder()) r->Load();
        return true;
    }
    return false;
}

void SaveData::Load() {
    if (!HasRegistry()) return;
    const std::string folder = engine::Application::persistentDataPath();
    const std::string path = folder + savePath;
    // Cleared first, so that each early return below leaves no stamp and the next save examines
    // whatever file it finds.
    good_.reset();
    std::error_code ec;
    if (folder.empty()) {
        LoadDefaults();
        return;
    }
    const bool hasBackups = !Save::SaveBackups(path).Files().empty();
    const char* const next = hasBackups ? "loading the newest backup that reads" : "starting afresh";
    if (!std::filesystem::exists(path, ec)) {
        // Only a save cut short on a disk without hard links, or one whose backup was loaded and
        // not saved yet, leaves backups without the file.
        if (!LoadNewestBackup(path, false)) LoadDefaults();
        return;
    }
    engine::Debug::Log("<b>Load File:</b> " + path);
    std::string text;
    std::string error;
    // Taken before reading: if the file is replaced in between, this stamp no longer matches and
    // the next save checks the newer file instead of taking it for the one loaded.
    const std::optional<FileStamp> stamp = StampOf(path);
    std::optional<SaveRecords> records;
    if (!Save::ReadSaveFile(path, text, &error)) {
        error = "it cannot be read (" + error + ")";
    } else {
        try {
            records = SaveRecords::FromBytes(
                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        } catch (const engine::nrbf::SerializationError& e) {
            error = e.what();
        } catch (const Save::SaveSchemaError& e) {
            error = std::string("it is not this game's save (") + e.what() + ")";
        }
    }
    if (!records) {
        // Remembers the path only when the file could not be moved; WriteFile then refuses to save
        // over it.
        unmovedDamagedFile_ = Refuse(path, error, next) ? std::string() : path;
        if (!hasBackups || !LoadNewestBackup(path, true)) {
            if (hasBackups) engine::Debug::LogError("No backup of " + path + " reads; starting afresh");
            LoadDefaults();
        }
        return;
    }
    unmovedDamagedFile_.clear();
    good_ = stamp;
    goodHash_ = std::hash<std::string_view>{}(text);
    // Values reach the game only after the whole file has been decoded, so a damaged file cannot
    // leave it half loaded.
    for (ISavable* r : records->InOrder()) r->Load();
}

// The backup is decoded before anything changes, so an unreadable one leaves the running game as
// it was. If the save afterwards fails, the result is false, but the restored values remain in the
// running game.
bool SaveData::RestoreBackup(const std::string& backupPath, std::string* error) {
    if (!HasRegistry()) return false;
    std::string why;
    std::optional<SaveRecords> records = Save::SaveBackups::Read(backupPath, &why);
    if (!records) {
        if (error) *error = why;
        engine::Debug::LogError("Cannot restore the backup " + backupPath + ": " + why);
        return false;
    }
    const std::optional<FileStamp> stamp = StampOf(backupPath);  // the save may drop the file
    for (ISavable* r : records->InOrder()) r->Load();
    engine::Debug::Log("Restored the backup " + backupPath);
    if (Save()) {
        // Listeners get the backup file's modification time, or 0 when its stamp could not be
        // taken.
        Restored.Invoke(stamp ? stamp->seconds : std::time_t(0));
        return true;
    }
    if (error) *error = LastFailure();
    return false;
}

void SaveData::LoadDefaults() {
    SaveRecords records;
    for (ISavable* r : records.InOrder()) r->LoadDefault();
}

// Removes the save, its temporary file and its backups, clears the preferences and, if a registry
// is awake, puts the default values back. Removal errors are ignored, since a file may simply not
// exist.
void SaveData::ClearData() {
    std::error_code ec;
    const std::string folder = engine::Application::persistentDataPath();
    if (!folder.empty()) {
        std::filesystem::remove(folder + savePath, ec);
        std::filesystem::remove(folder + savePath + ".tmp", ec);  // left by a save cut short
        // Else the next start would bring the cleared game back from its backup.
        for (const Save::BackupInfo& b : Save::SaveBackups(folder + savePath).Files())
            std::filesystem::remove(b.path, ec);
    }
    // The file this stamp described has been cleared, so the next save must not take it for a
    // known one.
    good_.reset();
    engine::PlayerPrefs::DeleteAll();
    if (GameData::Instance()) LoadDefaults();
}

}  // namespace Mossgrove::Data
