#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

// A component with an enabled flag and the lifecycle callbacks. The engine calls, in order:
// Awake (once, when its object is first active), OnEnable, Start (once, before its first
// FixedUpdate/Update), then FixedUpdate per physics step, Update, LateUpdate per frame;
// OnDisable when it or its object is switched off; OnDestroy before it is deleted.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an active object: the callbacks run.
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }

    // Starts a routine now (it runs to its first suspension before this returns).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    Behaviour() : addedOrder_(NextAddedOrder()) {}
    // A copy is added when it is made: it runs after everything that existed before it.
    Behaviour(const Behaviour& other)
        : Component(other),
          enabled_(other.enabled_),
          callbacks_(other.callbacks_),
          addedOrder_(NextAddedOrder()) {}

private:
    friend class Engine;
    friend class GameObject;
    // Which of FixedUpdate, Update and LateUpdate the concrete type overrides (all, unless the
    // type was known when it was added): the frame skips the others without touching them.
    enum Callback : std::uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4 };
    bool enabled_ = true;
    std::uint8_t callbacks_ = FIXED_UPDATE | UPDATE | LATE_UPDATE;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool queuedForStart_ = false;
    int liveIndex_ = -1;
    int routineCount_ = 0;
    // Callbacks run in the order behaviours were made, whatever enabling and disabling happened since.
    std::uint64_t addedOrder_;
    static std::uint64_t NextAddedOrder() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

}  // namespace engine
