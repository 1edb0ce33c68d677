#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Quests {

// Rides on the head bone of the player's animal while enabled, so the trigger volume on its object
// (tagged "Destroyer") knocks away what the head bumps into.
class QuestDestroyer : public engine::Behaviour {
public:
    static constexpr const char* HEAD_PATH = "CG/Pelvis/Spine/Spine1/Spine2/Neck/Head";

    QuestDestroyer() = default;
    QuestDestroyer(const QuestDestroyer&) = default;

    void OnEnable() override;
};

}  // namespace Mossgrove::Quests
