/*
 * Shows the game-over screen when the followed GameState raises Dead, and leads from there to the
 * menu or a new game. Awake hides the screen and connects the buttons and the event; Lose stops
 * time, and either button starts it again before loading its scene. Time goes through the
 * GameTimeController when there is one, otherwise straight through the engine's time scale.
 */
#include "game/flow/GameOverState.h"

#include "engine/core/Time.h"
#include "game/flow/GameState.h"

namespace Mossgrove::Game {

// The shown flag and the subscription are left out, so a copy starts unshown and subscribes in its
// own Awake.
GameOverState::GameOverState(const GameOverState& o)
    : engine::Behaviour(o),
      game(o.game),
      menuButton(o.menuButton),
      restartButton(o.restartButton),
      sceneLoader(o.sceneLoader),
      gameOverScreen(o.gameOverScreen),
      gameTime(o.gameTime) {}

void GameOverState::RemapReferences(const engine::CloneMap& map) {
    map.Remap(game);
    map.Remap(menuButton);
    map.Remap(restartButton);
    map.Remap(sceneLoader);
    map.Remap(gameOverScreen);
    map.Remap(gameTime);
}

void GameOverState::Awake() {
    active = false;
    if (engine::GameObject* screen = gameOverScreen.get()) screen->SetActive(false);
    if (auto* b = menuButton.get()) b->onClick.AddListener(this, &GameOverState::MenuButton);
    if (auto* b = restartButton.get()) b->onClick.AddListener(this, &GameOverState::RestartButton);
    if (GameState* g = game.get()) {
        g->Dead.Add(this, &GameOverState::Lose);
        // Remembers which game state was subscribed to, so OnDisable unsubscribes from that one
        // even if game is reassigned later.
        subscribed_ = game;
    }
}

void GameOverState::OnDisable() {
    if (GameState* g = subscribed_.get()) g->Dead.Remove(this, &GameOverState::Lose);
    subscribed_.Reset();
}

void GameOverState::OnDestroy() {
    if (auto* b = menuButton.get()) b->onClick.RemoveListener(this, &GameOverState::MenuButton);
    if (auto* b = restartButton.get()) b->onClick.RemoveListener(this, &GameOverState::RestartButton);
}

void GameOverState::Lose() {
    // Pausing comes before the active test, so a repeated death stops time again without reopening
    // the screen.
    if (GameTimeController* t = gameTime.get()) {
        t->Pause();
    } else {
        engine::Time::timeScale = 0.f;
    }
    if (active) return;
    if (engine::GameObject* screen = gameOverScreen.get()) screen->SetActive(true);
    active = true;
}

void GameOverState::ResumeTime() {
    if (GameTimeController* t = gameTime.get()) {
        t->Resume();
    } else {
        engine::Time::timeScale = 1.f;
    }
}

void GameOverState::MenuButton() {
    // The time scale is global, so without this the loaded scene could begin frozen.
    ResumeTime();
    if (auto* l = sceneLoader.get()) l->Load(MENU_SCENE);
}

void GameOverState::RestartButton() {
    ResumeTime();
    if (auto* l = sceneLoader.get()) l->Load(GAME_SCENE);
}

}  // namespace Mossgrove::Game
