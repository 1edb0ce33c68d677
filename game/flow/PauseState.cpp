/*
 * Shows and hides the pause screen and sets the time scale itself, using the time controller only
 * to fire PauseE and ResumeE, so the menu also works without one. Awake connects the buttons and
 * OnDestroy disconnects them. Update compares the application's running count of focus losses with
 * the last value it answered.
 */
#include "game/flow/PauseState.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace Mossgrove::Game {

// focusLosses_ is not copied; the clone's own Awake takes the current count.
PauseState::PauseState(const PauseState& other)
    : engine::Behaviour(other),
      openPauseMenuButton(other.openPauseMenuButton),
      menuButton(other.menuButton),
      continueButton(other.continueButton),
      continueButton2(other.continueButton2),
      quitButton(other.quitButton),
      sceneLoader(other.sceneLoader),
      gamePauseScreen(other.gamePauseScreen),
      timeController(other.timeController) {}

void PauseState::RemapReferences(const engine::CloneMap& map) {
    map.Remap(openPauseMenuButton);
    map.Remap(menuButton);
    map.Remap(continueButton);
    map.Remap(continueButton2);
    map.Remap(quitButton);
    map.Remap(sceneLoader);
    map.Remap(gamePauseScreen);
    map.Remap(timeController);
}

void PauseState::Awake() {
    if (engine::GameObject* screen = gamePauseScreen.get()) screen->SetActive(false);
    if (auto* b = openPauseMenuButton.get()) b->onClick.AddListener(this, &PauseState::OpenPauseMenu);
    // Both continue buttons share one handler.
    if (auto* b = continueButton.get()) b->onClick.AddListener(this, &PauseState::ContinueButton);
    if (auto* b = continueButton2.get()) b->onClick.AddListener(this, &PauseState::ContinueButton);
    if (auto* b = menuButton.get()) b->onClick.AddListener(this, &PauseState::MenuButton);
    if (auto* b = quitButton.get()) b->onClick.AddListener(this, &PauseState::QuitButton);
    focusLosses_ = engine::Application::focusLossCount();  // a loss before the game is not this game's
}

void PauseState::Update() {
    const int losses = engine::Application::focusLossCount();
    if (losses == focusLosses_) return;
    // Marked as answered before the checks below, so a loss during a stop is dropped and does not
    // open the menu later, when time runs again. A jump from 3 to 5 between two frames opens it
    // once.
    focusLosses_ = losses;
    engine::GameObject* screen = gamePauseScreen.get();
    // Stopped already (paused, the game-over screen, a window of its own): leave it as it is.
    if ((screen && screen->activeSelf()) || engine::Time::timeScale == 0.f) return;
    OpenPauseMenu();
}

void PauseState::OnDestroy() {
    // Mirrors Awake pair by pair; a button that outlives this component would otherwise keep a
    // listener pointing to it.
    if (auto* b = openPauseMenuButton.get()) b->onClick.RemoveListener(this, &PauseState::OpenPauseMenu);
    if (auto* b = continueButton.get()) b->onClick.RemoveListener(this, &PauseState::ContinueButton);
    if (auto* b = continueButton2.get()) b->onClick.RemoveListener(this, &PauseState::ContinueButton);
    if (auto* b = menuButton.get()) b->onClick.RemoveListener(this, &PauseState::MenuButton);
    if (auto* b = quitButton.get()) b->onClick.RemoveListener(this, &PauseState::QuitButton);
}

void PauseState::OpenPauseMenu() {
    if (engine::GameObject* screen = gamePauseScreen.get()) screen->SetActive(true);
    // Screen and time scale are set before the event, so listeners find the game already stopped.
    engine::Time::timeScale = 0.f;
    if (auto* t = timeController.get()) t->PauseE.Invoke();
}

void PauseState::ContinueButton() {
    if (engine::GameObject* screen = gamePauseScreen.get()) screen->SetActive(false);
    // Time goes back to 1, not to a remembered value. The focus check in Update relies on this
    // too, as it takes a scale of 0 for a stopped game.
    engine::Time::timeScale = 1.f;
    if (auto* t = timeController.get()) t->ResumeE.Invoke();
}

void PauseState::MenuButton() {
    if (auto* loader = sceneLoader.get()) loader->Load("menu");
}

void PauseState::QuitButton() {
    engine::Engine::Current().RequestQuit();
}

}  // namespace Mossgrove::Game
