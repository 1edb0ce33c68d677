#pragma once
// The game's real scenes, headless, in a fresh install: the save file and the stored settings in
// a folder of their own, the content from the source tree, the scenes registered. Helpers press
// buttons the way a pointer does and step whole seconds of game.
#include <filesystem>
#include <string>

#include "EngineTest.h"
#include "TempDir.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/Tutorial.h"

class SceneFixture : public enginetest::EngineTest {
protected:
    SceneFixture() {
        engine::Application::SetDataPath(dir.string());
        engine::PlayerPrefs::Reload();
        engine::Random::InitState(5);
        engine::Time::timeScale = 1.f;
        Mossgrove::Scenes::GameScenes::RegisterAll();
        // These scenes test other features: no first-run menu or tutorial stops the game.
        Mossgrove::Game::Tutorial::firstStepsEnabled = false;
    }
    ~SceneFixture() override {
        engine::Time::timeScale = 1.f;
        engine::Application::SetDataPath("");
        engine::PlayerPrefs::Reload();
        Mossgrove::Game::Tutorial::firstStepsEnabled = true;
    }

    // Loads a scene as the app does between frames, then lets it run its first frames.
    void Open(const std::string& scene, int frames = 3) {
        engine::SceneManager::LoadScene(scene);
        StepFrames(frames);
    }
    std::string ActiveScene() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60.f + 0.5f)); }
    // A click at the button's centre through the event system, as a finger would.
    static void Click(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        engine::EventSystem::Click(Mossgrove::Scenes::UiKit::ScreenCenter(b->gameObject()), 3);
    }
    // Presses a key for one frame (down this frame, up the next).
    void Tap(engine::KeyCode key) {
        engine::Input::FeedKey(key, true);
        Step();
        engine::Input::FeedKey(key, false);
        Step();
    }

    enginetest::TempDir folder{"mossgrove-scenes"};
    const std::filesystem::path dir = folder.path;
};

// In the game scene from the first frames on, with its game state and the player at hand.
class InGameFixture : public SceneFixture {
protected:
    void SetUp() override {
        Open(Mossgrove::Scenes::GameScenes::GAME, 5);
        game = Mossgrove::Game::GameState::instance.get();
        ASSERT_NE(game, nullptr);
        player = game->player.get();
        ASSERT_NE(player, nullptr);
    }
    Mossgrove::Game::GameState* game = nullptr;
    Mossgrove::Game::Player* player = nullptr;
};
