#pragma once
#include <memory>

#include "engine/core/Subsystem.h"

namespace engine {

struct PhysicsWorldImpl;

// The Bullet world of one engine, made on demand by the first collider or query:
// Engine::Current().GetSubsystem<PhysicsWorld>(). Each fixed step it
//   1. applies pending changes (new, removed or reshaped colliders and bodies, joints),
//   2. follows the Transforms of static colliders and kinematic bodies (and teleports
//      dynamic bodies whose Transform was moved from code),
//   3. steps the simulation by exactly Time::fixedDeltaTime,
//   4. writes dynamic bodies back to their Transforms,
//   5. collects trigger overlaps and compares them with the previous step.
// The trigger callbacks are then sent in OnAfterPhysicsStep.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    int order() const override { return -100; }
    void OnPhysicsStep(float fixedDt) override;
    void OnAfterPhysicsStep() override;
    void OnShutdown() override;

    // Counts for tools and benchmarks.
    int colliderCount() const;
    int bodyCount() const;
    int triggerPairCount() const;

    PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
