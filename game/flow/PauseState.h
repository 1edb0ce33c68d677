#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/flow/GameTimeController.h"
#include "game/levels/SceneLoader.h"

namespace Mossgrove::Game {

// The pause menu: opening it stops the game, continuing resumes it, the menu button leaves for
// the main menu without resuming (the menu restarts time on its first frame), the quit button
// ends the run (which saves). The window opens by itself when the game window loses focus,
// unless the game is already stopped (paused, or the game-over screen is up).
class PauseState : public engine::Behaviour {
public:
    engine::Ref<engine::Button> openPauseMenuButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> continueButton2;
    engine::Ref<engine::Button> quitButton;
    engine::Ref<Levels::SceneLoader> sceneLoader;
    engine::Ref<engine::GameObject> gamePauseScreen;
    engine::Ref<GameTimeController> timeController;

    PauseState() = default;
    PauseState(const PauseState& other);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OpenPauseMenu();
    void ContinueButton();
    void MenuButton();
    void QuitButton();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int focusLosses_ = 0;  // the window's focus losses already answered
};

}  // namespace Mossgrove::Game
