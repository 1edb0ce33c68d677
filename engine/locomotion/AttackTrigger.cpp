#include "engine/locomotion/AttackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/physics/Collider.h"

namespace engine {

Collider* AttackTrigger::collider() const {
    return GetComponent<Collider>();
}

void AttackTrigger::Awake() {
    if (!animal_) animal_.Reset(GetComponentInParent<AnimalController>());
    // Off until the controller opens an attack window: a volume already overlapping a target
    // when switched on must report it then, not before.
    if (Collider* c = collider()) {
        c->isTrigger = true;
        if (!active_) c->SetEnabled(false);
    }
}

void AttackTrigger::SetTriggerActive(bool on) {
    active_ = on;
    Collider* c = collider();
    if (on) {
        if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
        if (c) c->SetEnabled(true);
    } else {
        if (c) c->SetEnabled(false);
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    }
}

void AttackTrigger::OnTriggerEnter(Collider& other) {
    if (!active_) return;
    AnimalController* own = animal_.get();
    if (own && other.GetComponentInParent<AnimalController>() == own) return;
    OnTargetTouched(other);
}

}  // namespace engine
