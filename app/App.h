#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "game/data/save/DataFolderLock.h"

union SDL_Event;

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace mossgrove {

class RunRecording;

// The executable's life: window (unless headless), engine, modules, scenes, the frame loop.
// Scenes come from registrations: the built-in test scenes, RegisterGameScenes() (the game's),
// and anything added with AddSceneRegistration before Run.
class App {
public:
    using SceneRegistration = std::function<void()>;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Called once the engine exists, before the first scene loads.
    static void AddSceneRegistration(SceneRegistration registration);
    // The scene started without --scene.
    static inline std::string defaultScene = "test";

    // Runs to the end; returns the exit status (2: no display, unknown scene, device failure;
    // 1: the game could not start or, headless, progress could not be saved).
    int Run();

private:
    bool OpenWindow();
    void StartModules(engine::Engine& engine);
    void RegisterScenes();
    int Loop(engine::Engine& engine, const std::string& scene);
    bool WriteScreenshot(engine::Engine& engine);
    // --record / --replay: hooks the window's events, and hands a recorded event over as the
    // window would have.
    bool StartRecordingOrReplay();
    void DeliverRecorded(const SDL_Event& e);

    static std::vector<SceneRegistration>& registrations();

    AppOptions options_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<RunRecording> run_;
    // Held while the game runs, so the save tool does not restore under it.
    Mossgrove::Data::Save::DataFolderLock folderLock_;
};

}  // namespace mossgrove
