/*
 * Picks the target a starting bite turns to and hands its transform to the controller.
 * OnAttackStarted checks the setting and the component's state, then FindTarget measures
 * everything on the ground plane, so height differences count neither for distance nor for angle.
 */
#include "game/player/PlayerAimAssist.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/player/IDamagable.h"

namespace Mossgrove::Game {

bool PlayerAimAssist::Enabled() {
    return engine::PlayerPrefs::GetInt(PREFS_KEY, 1) != 0;
}

void PlayerAimAssist::Awake() {
    if (!animal) animal.Reset(GetComponent<engine::AnimalController>());
}

IDamagable* PlayerAimAssist::FindTarget() const {
    const engine::Transform* self = transform();
    const engine::Vector3 at = self->position();
    engine::Vector3 facing = self->forward();
    facing.y = 0.f;
    // An animal facing straight up or down has no flat direction, and normalizing a zero vector
    // would give NaN.
    if (glm::dot(facing, facing) < 1e-8f) return nullptr;
    facing = glm::normalize(facing);
    // Angles are compared as cosines of half the width: 60 degrees gives cos 30, about 0.87, and
    // 180 degrees gives cos 90, about 0, which is the front half.
    const float minCos = std::cos(coneAngle * 0.5f * engine::Mathf::Deg2Rad);
    const float closeMinCos = std::cos(closeConeAngle * 0.5f * engine::Mathf::Deg2Rad);
    IDamagable* best = nullptr;
    float bestDistance = reach;
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, reach, engine::Physics::AllLayers,
                                                              engine::QueryTriggerInteraction::Ignore)) {
        if (c->transform()->IsChildOf(self)) continue;
        IDamagable* target = c->GetComponentInParent<IDamagable>();
        if (!target || !target->AimAssistTarget() || target->IsDead()) continue;
        const engine::Transform* t = target->Position();
        if (!t) continue;
        engine::Vector3 to = t->position() - at;
        to.y = 0.f;
        const float d = glm::length(to);
        // The sphere finds colliders by their surface, but this measures to the target's origin,
        // so a large body may touch the sphere and still be too far. Starting at reach and
        // shrinking leaves the nearest; at equal distance the first found stays.
        if (d >= bestDistance) continue;
        // One standing on top of the animal is in front of it whatever the facing.
        if (d > 1e-3f && glm::dot(to / d, facing) < (d < closeReach ? closeMinCos : minCos)) continue;
        best = target;
        bestDistance = d;
    }
    return best;
}

void PlayerAimAssist::OnAttackStarted() {
    engine::AnimalController* a = animal.get();
    if (!a || !isActiveAndEnabled() || !Enabled()) return;
    if (IDamagable* target = FindTarget()) a->AimAttack(target->Position());
}

}  // namespace Mossgrove::Game
