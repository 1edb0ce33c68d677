#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Joint;
class Rigidbody;
}  // namespace engine

namespace Mossgrove::Quests {

// A cart harnessed to the player's animal while its quest runs: the joint on the cart ties its
// shafts to a point on the animal's back.
class QuestCart : public engine::Behaviour {
public:
    engine::Ref<engine::Joint> joint;
    engine::Vector3 connectedAnchor{0.f, 0.7f, 0.32f};  // on the animal, in its own space

    QuestCart() = default;
    QuestCart(const QuestCart&) = default;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(joint); }

private:
    engine::Routine ReleaseBody();
    engine::Ref<engine::Rigidbody> playerRb_;
    bool heldKinematic_ = false;
};

}  // namespace Mossgrove::Quests
