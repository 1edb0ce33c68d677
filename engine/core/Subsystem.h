#pragma once

namespace engine {

class Engine;
class GameObject;

// A module that takes part in the frame (physics, navigation, tweens, rendering, input).
// The engine calls the phases in the order written in Engine::Step.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Lower runs first within a phase.
    virtual int order() const { return 0; }
    virtual void OnFrameBegin(float unscaledDt) { (void)unscaledDt; }  // input
    virtual void OnPhysicsStep(float fixedDt) { (void)fixedDt; }       // after FixedUpdate
    virtual void OnAfterPhysicsStep() {}                               // trigger dispatch
    virtual void OnAfterUpdate(float dt, float unscaledDt) {
        (void)dt;
        (void)unscaledDt;
    }                                    // tweens
    virtual void OnAfterLateUpdate() {}  // render, visibility
    virtual void OnFrameEnd() {}
    // Called before the engine starts unloading every scene (shutdown).
    virtual void OnShutdown() {}
};

}  // namespace engine
