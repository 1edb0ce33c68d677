#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimalController;
}

namespace Mossgrove::Game {

class GameTimeController;

// Freezes the player's animal while the game is paused: a disabled controller neither moves nor
// falls, so an animal paused in mid-air hangs there until the game resumes.
class PlayerFixAnimalFall : public engine::Behaviour {
public:
    engine::Ref<engine::AnimalController> animal;
    // Set before the component wakes (that is when it subscribes); when unset, the scene's
    // controller is taken.
    engine::Ref<GameTimeController> timeController;

    PlayerFixAnimalFall() = default;
    PlayerFixAnimalFall(const PlayerFixAnimalFall& o)
        : Behaviour(o), animal(o.animal), timeController(o.timeController) {}

    void Awake() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnPause();
    void OnResume();
    engine::Ref<GameTimeController> subscribed_;
};

}  // namespace Mossgrove::Game
