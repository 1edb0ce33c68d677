#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Game {
class PopupController;
}

namespace Mossgrove::Quests {

// An energy pickup on the course: the player's animal running through its trigger gets its full
// energy back (also when it had it already) and the pickup is used up.
class RestoreEnergy : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* SOUND = "chpok";
    static constexpr const char* TEXT_KEY = "energyFill";

    engine::Ref<Game::PopupController> popup;  // the scene's, on the first frame

    RestoreEnergy() = default;
    RestoreEnergy(const RestoreEnergy&) = default;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Mossgrove::Quests
