#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Joint;
class LineRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Mossgrove::Quests {

// A balloon tied to the tongue of the player's animal while its quest runs: the joint on the
// balloon holds it to the animal's body, the line draws the string, and the animal is made
// feather-light so the balloon can carry it. Its mass comes back when the balloon goes.
class QuestBaloon : public engine::Behaviour {
public:
    static constexpr const char* TONGUE_PATH = "CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw/Tongue";
    static constexpr float LIGHT_MASS = 0.05f;  // kilograms

    engine::Ref<engine::Joint> joint;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::Transform> lineStart;
    engine::Ref<engine::Rigidbody> playerRb;
    float playerInitialMass = 1.f;
    engine::Ref<engine::Transform> tongueTr;
    // Newtons upward on the balloon's own body each physics step: what keeps it up on its string.
    float lift = 0.04f;

    QuestBaloon() = default;
    QuestBaloon(const QuestBaloon&) = default;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine ReleaseBody();
    bool heldKinematic_ = false;  // the player's body is kinematic for the joint's first frame
};

}  // namespace Mossgrove::Quests
