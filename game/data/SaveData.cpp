#include "game/data/SaveData.h"

#include <ctime>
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

namespace {
struct FailureLog {
    int count = 0;
    std::string last;
};
FailureLog& Failures() {
    static FailureLog log;
    return log;
}
}  // namespace

int SaveData::FailureCount() {
    return Failures().count;
}
const std::string& SaveData::LastFailure() {
    return Failures().last;
}
void SaveData::ResetFailures() {
    Failures() = {};
}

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
    for (ISavable* r : records.InOrder()) r->Save();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = records.ToBytes();
    } catch (const engine::nrbf::SerializationError& e) {
        error = e.what();
        engine::Debug::LogError("Cannot save: " + error);
        return false;
    }
    if (!engine::WriteFileAtomically(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        std::error_code ec;
        engine::Debug::LogError(std::filesystem::exists(path, ec)
                                    ? "Save failed, the previous save is kept: " + error
                                    : "Save failed: " + error);
        return false;
    }
    engine::Debug::Log("<b>File saved at: </b>" + path);
    return true;
}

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

void SaveData::Refuse(const std::string& path, const std::string& why) {
    const std::string kept = DamagedCopyPath(path);
    std::error_code ec;
    std::filesystem::rename(path, kept, ec);
    if (ec) {
        unmovedDamagedFile_ = path;
        engine::Debug::LogError("Refused the save file " + path + ": " + why +
                                ". It could not be kept aside (" + ec.message() +
                                "), so it stays and will not be saved over; starting afresh");
    } else {
        unmovedDamagedFile_.clear();
        engine::Debug::LogError("Refused the save file " + path + ": " + why + ". It is kept as " + kept +
                                "; starting afresh");
    }
    LoadDefaults();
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
        Refuse(path, "it cannot be read (" + error + ")");
        return;
    }
    SaveRecords records;
    try {
        records = SaveRecords::FromBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const engine::nrbf::SerializationError& e) {
        Refuse(path, e.what());
        return;
    } catch (const Save::SaveSchemaError& e) {
        Refuse(path, std::string("it is not this game's save (") + e.what() + ")");
        return;
    }
    unmovedDamagedFile_.clear();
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
