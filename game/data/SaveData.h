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
    // save is logged; returns false then.
    bool Save();
    // Raised after every save with whether the file was written.
    static inline engine::Event<bool> Saved;
    // Fills the assets from the file, or with the first-launch defaults when there is no file or
    // it cannot be read as this game's save (logged in one line).
    void Load();
    // Deletes the file and every stored setting and resets the assets to their defaults.
    void ClearData();

    // persistentDataPath() + savePath.
    static std::string FilePath();

    void Awake() override;
    void OnApplicationQuit() override;

private:
    bool WriteFile();
    void LoadDefaults();
    bool HasRegistry() const;
};

}  // namespace Mossgrove::Data
