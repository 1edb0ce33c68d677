#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/flow/GameTimeController.h"
#include "game/levels/SceneLoader.h"

namespace Mossgrove::Game {

class GameState;

// The game-over screen: when the player dies the game pauses and the screen offers the main
// menu or a fresh game. It shows once; further deaths (every health change at or below zero is
// one) only pause again.
class GameOverState : public engine::Behaviour {
public:
    static constexpr const char* MENU_SCENE = "menu";
    static constexpr const char* GAME_SCENE = "game";

    engine::Ref<GameState> game;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<Levels::SceneLoader> sceneLoader;
    engine::Ref<engine::GameObject> gameOverScreen;
    engine::Ref<GameTimeController> gameTime;
    bool active = false;  // the screen has been shown

    GameOverState() = default;
    GameOverState(const GameOverState& o);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Lose();
    void MenuButton();
    void RestartButton();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ResumeTime();
    engine::Ref<GameState> subscribed_;
};

}  // namespace Mossgrove::Game
