#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Quests {

// Wins the running level outright when the player's animal enters its trigger volume.
class QuestFinish : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    QuestFinish() = default;
    QuestFinish(const QuestFinish&) = default;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Mossgrove::Quests
