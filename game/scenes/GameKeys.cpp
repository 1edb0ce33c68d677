#include "game/scenes/GameKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ThirdPersonCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/HouseAdCards.h"
#include "game/home/ImprovementController.h"
#include "game/menu/settings/RebindController.h"
#include "game/settings/ControlSettings.h"

namespace Mossgrove::Scenes {

using engine::Input;
using engine::KeyCode;
using Mossgrove::Settings::ControlSettings;

GameKeys::GameKeys(const GameKeys& o)
    : Behaviour(o),
      pauseButton(o.pauseButton),
      continueButton(o.continueButton),
      eatButton(o.eatButton),
      pickUpButton(o.pickUpButton),
      pauseScreen(o.pauseScreen),
      gameOverScreen(o.gameOverScreen),
      settingsScreen(o.settingsScreen),
      settingsCloseButton(o.settingsCloseButton),
      controlsScreen(o.controlsScreen),
      controlsCloseButton(o.controlsCloseButton),
      shopScreen(o.shopScreen),
      shopCloseButton(o.shopCloseButton),
      familyScreen(o.familyScreen),
      familyCloseButton(o.familyCloseButton),
      familySkinScreen(o.familySkinScreen),
      familySkinCloseButton(o.familySkinCloseButton),
      achievementsScreen(o.achievementsScreen),
      achievementsCloseButton(o.achievementsCloseButton),
      camera(o.camera),
      mapButton(o.mapButton),
      mapScreen(o.mapScreen),
      mapCloseButton(o.mapCloseButton),
      looksScreen(o.looksScreen),
      looksCloseButton(o.looksCloseButton),
      messageScreen(o.messageScreen),
      messageNextButton(o.messageNextButton),
      firstRunScreen(o.firstRunScreen) {}

void GameKeys::RemapReferences(const engine::CloneMap& map) {
    map.Remap(looksScreen);
    map.Remap(looksCloseButton);
    map.Remap(messageScreen);
    map.Remap(messageNextButton);
    map.Remap(firstRunScreen);
    map.Remap(pauseButton);
    map.Remap(continueButton);
    map.Remap(eatButton);
    map.Remap(pickUpButton);
    map.Remap(pauseScreen);
    map.Remap(gameOverScreen);
    map.Remap(settingsScreen);
    map.Remap(settingsCloseButton);
    map.Remap(controlsScreen);
    map.Remap(controlsCloseButton);
    map.Remap(shopScreen);
    map.Remap(shopCloseButton);
    map.Remap(familyScreen);
    map.Remap(familyCloseButton);
    map.Remap(familySkinScreen);
    map.Remap(familySkinCloseButton);
    map.Remap(achievementsScreen);
    map.Remap(achievementsCloseButton);
    map.Remap(camera);
    map.Remap(mapButton);
    map.Remap(mapScreen);
    map.Remap(mapCloseButton);
}

void GameKeys::Awake() {
    // Known from the first frame, before anything held it.
    Input::SetVirtualButton(ATTACK_BUTTON, false);
}

void GameKeys::OnDisable() {
    Input::SetVirtualButton(ATTACK_BUTTON, false);
    Input::SetPointerCaptured(false);
    appliedRevision_ = -1;
}

bool GameKeys::Press(engine::Button* b) {
    if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) return false;
    b->onClick.Invoke();
    return true;
}

void GameKeys::ApplyControlSettings() {
    if (appliedRevision_ == ControlSettings::revision()) return;
    appliedRevision_ = ControlSettings::revision();
    const ControlSettings s = ControlSettings::Load();
    mouseLook_ = s.mouseLook;
    if (engine::ThirdPersonCamera* cam = camera.get()) {
        cam->degreesPerPixel = s.camSensitivity;
        cam->invertY = s.invertY;
    }
}

engine::Button* GameKeys::DenTutorClose() {
    auto* den = engine::FindObjectOfType<Data::Home::ImprovementController>();
    if (!den) return nullptr;
    engine::GameObject* tutor = den->homeTutorMessage.get();
    return tutor && tutor->activeInHierarchy() ? den->closeTutorButton.get() : nullptr;
}

void GameKeys::Update() {
    ApplyControlSettings();
    const bool gameOver = gameOverScreen && gameOverScreen->activeInHierarchy();
    const bool paused = pauseScreen && pauseScreen->activeInHierarchy();
    const bool controlsOpen = controlsScreen && controlsScreen->activeInHierarchy();
    const bool settingsOpen = controlsOpen || (settingsScreen && settingsScreen->activeInHierarchy());
    const bool mapOpen = mapScreen && mapScreen->activeInHierarchy();
    if (mapOpen && (Input::GetButtonDown("Map") || Input::GetButtonDown("Cancel"))) {
        Press(mapCloseButton.get());
        return;
    }
    // Any other window that stops the game (a level-up choice, say) stops time too.
    const bool playing = !gameOver && !paused && !settingsOpen && engine::Time::timeScale > 0.f;
    Input::SetPointerCaptured(mouseLook_ && playing);
    if (engine::ThirdPersonCamera* cam = camera.get()) cam->mouseLook = Input::pointerCaptured();

    // A held pointer sits in the middle of the view, never over a button.
    const bool over = !Input::pointerCaptured() && engine::EventSystem::current().IsPointerOverGameObject();
    Input::SetVirtualButton(ATTACK_BUTTON, Input::GetButton("Fire1") && !over);

    // Escape while a control is being rebound belongs to the controls screen.
    if (Input::GetButtonDown("Cancel") && !gameOver && !Menu::Settings::RebindController::Busy()) {
        // An advertisement covers everything: Esc closes its card (once it may be), and never opens
        // the pause window hidden under it, which the card's ending would set running again.
        if (Ad::HouseAdCards* card = engine::FindObjectOfType<Ad::HouseAdCards>(); card && card->open()) {
            card->Close();
            return;
        }
        // The count before the card too: the break puts back the time it found when it ends.
        if (Ad::AdBreakScreen* adBreak = engine::FindObjectOfType<Ad::AdBreakScreen>();
            adBreak && adBreak->running())
            return;
        if (controlsOpen) {
            Press(controlsCloseButton.get());
        } else if (settingsOpen) {
            Press(settingsCloseButton.get());
        } else if (shopScreen && shopScreen->activeInHierarchy()) {
            Press(shopCloseButton.get());
        } else if (looksScreen && looksScreen->activeInHierarchy()) {
            Press(looksCloseButton.get());
        } else if (firstRunScreen && firstRunScreen->activeInHierarchy()) {
            // No pause over it: continuing from one would run the game under the menu.
        } else if (messageScreen && messageScreen->activeInHierarchy() && !paused) {
            Press(messageNextButton.get());
        } else if (engine::Button* denClose = DenTutorClose(); denClose && !paused) {
            // The den's first-visit message goes before a pause would open behind it.
            Press(denClose);
        } else if (!paused && familySkinScreen && familySkinScreen->activeInHierarchy()) {
            Press(familySkinCloseButton.get());
        } else if (!paused && familyScreen && familyScreen->activeInHierarchy()) {
            // Not the pause window over it: its continue would set the game running under the screen.
            Press(familyCloseButton.get());
        } else if (achievementsScreen && achievementsScreen->activeInHierarchy()) {
            Press(achievementsCloseButton.get());
        } else if (paused) {
            Press(continueButton.get());
        } else {
            Press(pauseButton.get());
        }
        return;
    }
    if (!playing) return;
    // The right stick turns the view as the mouse would, camera speed and invert Y included.
    if (engine::ThirdPersonCamera* cam = camera.get()) {
        const float lx = Input::GetAxis("Look Horizontal"), ly = Input::GetAxis("Look Vertical");
        if (lx != 0.f || ly != 0.f) {
            const float px = STICK_PIXELS_PER_SECOND * engine::Time::unscaledDeltaTime;
            cam->OrbitByPixels(lx * px, ly * px);
        }
    }
    if (Input::GetButtonDown("Eat")) Press(eatButton.get());
    if (Input::GetButtonDown("PickUp")) Press(pickUpButton.get());
    if (Input::GetButtonDown("Map")) Press(mapButton.get());
}

}  // namespace Mossgrove::Scenes
