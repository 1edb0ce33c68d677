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
    // Its object is waiting to be destroyed (asked this frame).
    bool objectGoing() const { return objectGoing_; }

    // Runs Update in turns, for things far from the player whose every-frame care nobody would see:
    // every `stride` frames (1 to 4), in the frames where Time::frameCount + phase is a multiple of
    // it, with Time::deltaTime and unscaledDeltaTime covering the whole time since its last Update.
    // The frame walk skips it in the other frames without touching it. FixedUpdate and LateUpdate
    // still run every step and frame; a stride of 1 runs every frame again.
    void SetUpdateTurns(int stride, int phase = 0);
    int updateStride() const { return (turns_ & 3) + 1; }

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
    // For a type that needs FixedUpdate only in some settings: switched off meanwhile, the physics
    // step skips it without touching it.
    void WantFixedUpdate(bool wanted);

    Behaviour() : addedOrder_(NextAddedOrder()) {}
    // A copy is added when it is made: it runs after everything that existed before it.
    Behaviour(const Behaviour& other)
        : Component(other),
          enabled_(other.enabled_),
          callbacks_(other.callbacks_),
          muted_(other.muted_),
          addedOrder_(NextAddedOrder()) {}

private:
    friend class Engine;
    friend class GameObject;
    // Which of FixedUpdate, Update and LateUpdate the concrete type overrides (all, unless the
    // type was known when it was added): the frame skips the others without touching them.
    enum Callback : std::uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4 };
    bool enabled_ = true;
    std::uint8_t callbacks_ = FIXED_UPDATE | UPDATE | LATE_UPDATE;
    std::uint8_t muted_ = 0;  // callbacks the type has but does not want now
    // Update turns: bits 0-1 the stride less one, 2-3 the phase, 4 set once it went in turns (from
    // then on its Update is given the time since its own last one).
    std::uint8_t turns_ = 0;
    static constexpr std::uint8_t kOwnClock = 16;
    // Game and real clock at its last Update; while it is not live, the time it is owed.
    float lastUpdateTime_ = 0.f, lastUpdateUnscaled_ = 0.f;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool objectGoing_ = false;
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
