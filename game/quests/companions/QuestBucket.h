#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Mossgrove::Quests {

// A bucket carried on the back of the player's animal while its quest runs: it rides the chest
// bone but stays upright, turning only with the animal's heading.
class QuestBucket : public engine::Behaviour {
public:
    static constexpr const char* BACK_PATH = "CG/Pelvis/Spine/Spine1/Spine2";

    engine::Ref<engine::Transform> playerTr;

    QuestBucket() = default;
    QuestBucket(const QuestBucket&) = default;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Mossgrove::Quests
