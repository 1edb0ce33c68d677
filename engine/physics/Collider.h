#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;
struct ShapeBuild;
struct ColliderEntry;

// Base of every collider kind. A collider takes part in physics while it is enabled and its
// object is active; its layer is its object's layer.
//
// A collider moves with the nearest enabled Rigidbody on its object or its parents
// (attachedRigidbody). Without one it is static: the world still follows its Transform every
// physics step, so static colliders may be moved from code (at a small cost per move).
// Terrain and non-convex mesh colliders never join a body's shape; under a body they follow
// the transform like a static one.
//
// Triggers: a trigger collider reports OnTriggerEnter/OnTriggerExit for every other enabled
// collider it overlaps (solid or trigger, static or moving), once per collider pair, so an
// object with two colliders entering a volume is reported twice. Colliders that share a
// Rigidbody (or, without one, the same object) never trigger each other. The callbacks go to
// every behaviour on the active objects of both colliders (disabled behaviours included, as
// the usual engines do) and to the object of each side's attachedRigidbody. They are sent after
// the physics step, from what the step collected, never from inside the solver.
// A collider that is disabled, deactivated or destroyed while overlapping sends nothing and
// receives nothing; its pairs are dropped on both sides, so entering again later reports a
// fresh OnTriggerEnter.
class Collider : public Behaviour {
public:
    Vector3 center{0.f};  // shape centre in the object's local space (scaled with the object)
    bool isTrigger = false;

    ~Collider() override;

    // The body this collider moves with; null for a static collider or an inactive one.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (what the physics world uses after the last sync).
    Bounds bounds() const;
    int layer() const;
    virtual bool concave() const { return false; }

    // --- used by the physics world ---
    // The values the shape is built from; the world rebuilds the shape when they change.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey shapeKey() const = 0;
    virtual void BuildShape(ShapeBuild& out, const Vector3& scale) const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    Collider(const Collider& o) : Behaviour(o), center(o.center), isTrigger(o.isTrigger) {}

private:
    friend struct PhysicsWorldImpl;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
