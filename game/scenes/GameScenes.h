#pragma once
#include <optional>
#include <string>

namespace Mossgrove::Scenes {

// The game's scenes: "boot" (the persistent registry, then straight on to the menu), "menu" and
// "game", and the sub-level "home". Each builder also makes the registry when the run started in its scene.
struct GameScenes {
    static constexpr const char* BOOT = "boot";
    static constexpr const char* MENU = "menu";
    static constexpr const char* GAME = "game";
    static constexpr const char* HOME = "home";          // the den, added to "game" while visited
    static constexpr const char* TRAINING = "training";  // the walled meadow of the rigid-body unit

    static void RegisterAll();

    static void BuildBoot();
    static void BuildMenu();
    static void BuildGame();
    static void BuildHome();
    static void BuildTraining();

    // The content error that stopped the run, if any (the registry's or the world's).
    static std::optional<std::string> StartupError();
    // A builder could not read its content: logs the error, keeps it for StartupError and asks
    // the engine to quit.
    static void Fail(const std::string& error);
};

}  // namespace Mossgrove::Scenes
