#include "game/scenes/GameKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Mossgrove::Scenes {

using engine::Input;
using engine::KeyCode;

GameKeys::GameKeys(const GameKeys& o)
    : Behaviour(o),
      pauseButton(o.pauseButton),
      continueButton(o.continueButton),
      eatButton(o.eatButton),
      pickUpButton(o.pickUpButton),
      pauseScreen(o.pauseScreen),
      gameOverScreen(o.gameOverScreen) {}

void GameKeys::RemapReferences(const engine::CloneMap& map) {
    map.Remap(pauseButton);
    map.Remap(continueButton);
    map.Remap(eatButton);
    map.Remap(pickUpButton);
    map.Remap(pauseScreen);
    map.Remap(gameOverScreen);
}

void GameKeys::Awake() {
    // Known from the first frame, before anything held it.
    Input::SetVirtualButton(ATTACK_BUTTON, false);
}

void GameKeys::OnDisable() {
    Input::SetVirtualButton(ATTACK_BUTTON, false);
}

bool GameKeys::Press(engine::Button* b) {
    if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) return false;
    b->onClick.Invoke();
    return true;
}

void GameKeys::Update() {
    const bool over = engine::EventSystem::current().IsPointerOverGameObject();
    Input::SetVirtualButton(ATTACK_BUTTON, Input::GetButton("Fire1") && !over);

    const bool gameOver = gameOverScreen && gameOverScreen->activeInHierarchy();
    const bool paused = pauseScreen && pauseScreen->activeInHierarchy();
    if (Input::GetButtonDown("Cancel") && !gameOver) {
        if (paused) {
            Press(continueButton.get());
        } else {
            Press(pauseButton.get());
        }
        return;
    }
    if (gameOver || paused) return;
    if (Input::GetKeyDown(KeyCode::E)) Press(eatButton.get());
    if (Input::GetKeyDown(KeyCode::F)) Press(pickUpButton.get());
}

}  // namespace Mossgrove::Scenes
