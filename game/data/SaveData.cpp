#include "game/data/SaveData.h"

#include <filesystem>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialization/nrbf/SerializationError.h"
#include "game/data/GameData.h"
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
    if (!registry.saveData) registry.saveData.Reset(this);
    Load();
}

void SaveData::OnApplicationQuit() {
    GameData* registry = GameData::Instance();
    if (registry && registry->saveData.get() == this) Save();
}

bool SaveData::Save() {
    const bool ok = WriteFile();
    Saved.Invoke(ok);
    return ok;
}

bool SaveData::WriteFile() {
    if (!HasRegistry()) return false;
    SaveRecords records;
    for (ISavable* r : records.InOrder()) r->Save();
    const std::string folder = engine::Application::persistentDataPath();
    if (folder.empty()) {
        engine::Debug::LogError("Cannot save: there is no persistent data folder");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = records.ToBytes();
    } catch (const engine::nrbf::SerializationError& e) {
        engine::Debug::LogError(std::string("Cannot save: ") + e.what());
        return false;
    }
    engine::Debug::Log("<b>File saved at: </b>" + folder + savePath);
    std::string error;
    if (!engine::WriteFileAtomically(
            folder + savePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &error)) {
        engine::Debug::LogError("Save failed, the previous save is kept: " + error);
        return false;
    }
    return true;
}

void SaveData::Load() {
    if (!HasRegistry()) return;
    const std::string folder = engine::Application::persistentDataPath();
    const std::string path = folder + savePath;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::exists(path, ec)) {
        LoadDefaults();
        return;
    }
    engine::Debug::Log("<b>Load File:</b> " + path);
    std::string text;
    std::string error;
    if (!Save::ReadSaveFile(path, text, &error)) {
        engine::Debug::LogError("Cannot read the save file, starting afresh: " + error);
        LoadDefaults();
        return;
    }
    SaveRecords records;
    try {
        records = SaveRecords::FromBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const engine::nrbf::SerializationError& e) {
        // Damaged or truncated: the file stays; the next save replaces it.
        engine::Debug::LogError(e.what());
        LoadDefaults();
        return;
    } catch (const Save::SaveSchemaError& e) {
        engine::Debug::LogError(std::string("The save file is not this game's, starting afresh: ") +
                                e.what());
        LoadDefaults();
        return;
    }
    for (ISavable* r : records.InOrder()) r->Load();
}

void SaveData::LoadDefaults() {
    SaveRecords records;
    for (ISavable* r : records.InOrder()) r->LoadDefault();
}

void SaveData::ClearData() {
    std::error_code ec;
    const std::string folder = engine::Application::persistentDataPath();
    if (!folder.empty()) {
        std::filesystem::remove(folder + savePath, ec);
        std::filesystem::remove(folder + savePath + ".tmp", ec);  // left by a save cut short
    }
    engine::PlayerPrefs::DeleteAll();
    if (GameData::Instance()) LoadDefaults();
}

}  // namespace Mossgrove::Data
