#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

namespace Mossgrove::Game {

// Poses the training unit's limbs from the state its animation machine plays: a walk cycle
// while moving, a swing of the right arm in an attack, knees drawn up in the air, a flinch on a
// hit and a fall on death. The machine decides what plays; this only turns the pivots.
class CharacterPose : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> body;  // bobs and leans
    engine::Ref<engine::Transform> leftArm, rightArm, leftLeg, rightLeg;
    engine::Ref<engine::Transform> shadow;  // laid on the ground under the unit
    int shadowMask = ~0;

    CharacterPose() = default;
    CharacterPose(const CharacterPose&) = default;

    void LateUpdate() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
