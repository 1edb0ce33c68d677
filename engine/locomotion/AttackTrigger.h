#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimalController;
class Collider;

// One of an animal's attack volumes (index 1..4): a trigger collider on a child object of the
// animal. The animal's controller switches it on only during the active window of an attack
// that uses it; while on, every collider it touches that does not belong to its own animal
// goes to OnTargetTouched. Off means: collider disabled and object inactive.
class AttackTrigger : public Behaviour {
public:
    int index = 1;

    AttackTrigger() = default;
    AttackTrigger(const AttackTrigger& o) : Behaviour(o), index(o.index) {}

    // The animal it belongs to (the controller among its parents).
    AnimalController* animal() const { return animal_.get(); }
    Collider* collider() const;
    bool triggerActive() const { return active_; }
    void SetTriggerActive(bool on);

    // Raised by the default OnTargetTouched.
    Event<Collider&> TargetTouched;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

protected:
    // A collider of something else entered the volume while it was on. Games override this to
    // deal damage; the default raises TargetTouched.
    virtual void OnTargetTouched(Collider& other) { TargetTouched.Invoke(other); }
    void RemapReferences(const CloneMap& map) override { map.Remap(animal_); }

private:
    friend class AnimalController;
    Ref<AnimalController> animal_;
    bool active_ = false;
};

}  // namespace engine
