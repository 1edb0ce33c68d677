#pragma once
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

    // Fills the assets from the file, or with the first-launch defaults when there is no file or
    // it cannot be read as this game's save. A file that is refused is first moved aside
    // ("tovel.dat.damaged-<time>") so the next save cannot overwrite it; one log line names the
    // file, the reason and the copy. If it cannot be moved, saves refuse to write over it.
    void Load();
    // Deletes the file and every stored setting and resets the assets to their defaults.
    void ClearData();

    // persistentDataPath() + savePath.
    static std::string FilePath();

    void Awake() override;
    void OnApplicationQuit() override;

    // Where a refused save is kept: beside it, named after the local time, never an existing name.
    static std::string DamagedCopyPath(const std::string& path);

private:
    bool WriteFile(std::string& error);
    void Refuse(const std::string& path, const std::string& why);
    void LoadDefaults();
    bool HasRegistry() const;

    std::string unmovedDamagedFile_;  // a refused save still in place: never written over
};

}  // namespace Mossgrove::Data
