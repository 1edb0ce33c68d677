#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/character/IControlable.h"

namespace Mossgrove::Game {

// Feeds the unit on its object from the input axes and buttons: the axes every frame (zero while
// the game is paused, so nothing steers behind a window), the buttons as requests in the frame
// they go down. A request is only ever set here; the unit clears it when it acts on it.
class PlayerInput : public engine::Behaviour {
public:
    static constexpr float PAUSED_TIME_SCALE = 0.05f;  // at or below it the axes read 0
    static constexpr const char* JUMP_BUTTON = "Jump";
    static constexpr const char* ATTACK_BUTTON = "Fire1";
    static constexpr const char* FLY_BUTTON = "Flying";

    engine::Ref<IControlable> controlableUnit;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // A press over the interface (a HUD button) is the button's, not an attack.
    bool ignorePressesOverUi = true;

    PlayerInput() = default;
    PlayerInput(const PlayerInput&) = default;

    void Awake() override;
    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(controlableUnit); }
};

}  // namespace Mossgrove::Game
