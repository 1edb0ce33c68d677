#pragma once
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class btRigidBody;
class btTypedConstraint;
class btTransform;

namespace engine {

struct JointEntry;

// Ties the Rigidbody on its own object to connectedBody (or, without one, to a fixed point in
// the world). It acts while it is enabled, its object is active and both bodies are live; it
// is rebuilt when its fields change. Its object needs a Rigidbody (an error is logged once
// otherwise).
class Joint : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0.f};           // own object's local space
    Vector3 connectedAnchor{0.f};  // connected body's local space, or world space without one
    // When set, connectedAnchor is worked out when the joint is made so that both anchors
    // meet where the bodies are now (and the field is updated to that value).
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // whether the two bodies still collide with each other

    ~Joint() override;
    void OnEnable() final;
    void OnDisable() final;

    // --- used by the physics world ---
    // Frames are relative to each body's Bullet frame; both meet at the anchor, oriented by
    // the own object's rotation when the joint was made.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const = 0;
    // Joints made of forces instead of a constraint (springs) return false above and act here.
    virtual bool usesConstraint() const { return true; }
    virtual void ApplyForces(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                             const btTransform& frameB, float dt) const;
    // Type-specific values; a change rebuilds the joint.
    virtual std::array<float, 8> jointKey() const { return {}; }

protected:
    Joint() = default;
    Joint(const Joint& o);
    void RemapReferences(const CloneMap& map) override { map.Remap(connectedBody); }

private:
    friend struct PhysicsWorldImpl;
    JointEntry* entry_ = nullptr;
};

}  // namespace engine
