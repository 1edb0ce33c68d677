#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace Mossgrove::Game {

class GameState;

// Saves progress while the game runs, so a crash loses at most a minute: every `interval`
// seconds of real time since the last save (whoever made it), when the player levels up, when
// the player dies and when the menu scene loads. It saves through the registry's save
// component; put it on the registry's object, after SaveData.
class AutoSave : public engine::Behaviour {
public:
    float interval = 60.f;           // seconds of real time between saves
    std::string menuScene = "menu";  // loading it saves: the player is back at the menu

    AutoSave() = default;
    AutoSave(const AutoSave& o) : Behaviour(o), interval(o.interval), menuScene(o.menuScene) {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Seconds since the last save.
    float sinceSave() const { return sinceSave_; }

private:
    void Save();
    void Follow(GameState* game);
    int PlayerLevel() const;

    float sinceSave_ = 0.f;
    int level_ = -1;  // the player's level at the last look, -1 before the first
    engine::Ref<GameState> followed_;
    bool savedDeath_ = false;  // the followed game's death has been saved
};

}  // namespace Mossgrove::Game
