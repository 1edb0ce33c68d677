#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Mossgrove::Scenes {

// The keyboard side of the game scene's buttons: Escape opens the pause window and closes it
// again, E eats and F picks up (while those buttons show). It also turns "Fire1" into the
// animal's "Attack" button, except while the pointer is over the interface, so pressing a
// button on screen does not bite.
class GameKeys : public engine::Behaviour {
public:
    static constexpr const char* ATTACK_BUTTON = "Attack";

    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> eatButton;
    engine::Ref<engine::Button> pickUpButton;
    engine::Ref<engine::GameObject> pauseScreen;
    engine::Ref<engine::GameObject> gameOverScreen;

    GameKeys() = default;
    GameKeys(const GameKeys& o);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static bool Press(engine::Button* b);
};

}  // namespace Mossgrove::Scenes
