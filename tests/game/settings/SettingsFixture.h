#pragma once
// A fresh install per test: an empty stored-settings file in a folder of its own, an English text
// table, full volume and the quality level the engine starts on.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineTest.h"
#include "engine/audio/AudioListener.h"
#include "engine/localization/Localization.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/settings/QualityLevels.h"

class SettingsFixture : public enginetest::EngineTest {
protected:
    SettingsFixture() {
        dir = std::filesystem::temp_directory_path() /
              ("mossgrove-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::Application::SetDataPath(dir.string());
        engine::PlayerPrefs::Reload();
        // An English table of the row texts, so the tests see localized text, not keys.
        std::filesystem::create_directories(dir / "localization");
        std::ofstream(dir / "localization" / "en.json") << R"({"On": "Sound on", "Off": "Sound off",
            "Low": "Fast", "Medium": "Balanced", "High": "Beautiful"})";
        engine::Localization::SetContentDir(dir.string());
        engine::AudioListener::volume = 1.f;
        Mossgrove::Settings::QualityLevels::SetQualityLevel(
            Mossgrove::Settings::QualityLevels::DEFAULT_LEVEL);
    }
    ~SettingsFixture() override {
        engine::Application::SetDataPath("");
        engine::PlayerPrefs::Reload();
        engine::Localization::SetContentDir("");
        std::filesystem::remove_all(dir);
        engine::AudioListener::volume = 1.f;
        Mossgrove::Settings::QualityLevels::SetQualityLevel(
            Mossgrove::Settings::QualityLevels::DEFAULT_LEVEL);
    }

    // A settings row on an inactive object, wired, then woken: what the scene builders do.
    template <class Row, class Wire>
    Row* MakeRow(Wire wire) {
        auto* go = engine::GameObject::Create("Row");
        go->SetActive(false);
        auto* row = go->AddComponent<Row>();
        right = engine::GameObject::Create("Right")->AddComponent<engine::Button>();
        left = engine::GameObject::Create("Left")->AddComponent<engine::Button>();
        label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        wire(*row);
        go->SetActive(true);
        return row;
    }

    std::filesystem::path dir;
    engine::Button* right = nullptr;
    engine::Button* left = nullptr;
    engine::Text* label = nullptr;
};
