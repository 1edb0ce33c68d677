#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Quests {

// Reports PointReached every time the player's animal enters its trigger volume.
class QuestPointReached : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    QuestPointReached() = default;
    QuestPointReached(const QuestPointReached&) = default;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Mossgrove::Quests
