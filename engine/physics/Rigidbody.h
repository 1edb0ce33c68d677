#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct BodyEntry;

// Makes its object a physical body built from the colliders on the object and its children.
// Dynamic bodies write their pose back to the Transform after each physics step; moving the
// Transform of a dynamic body from code teleports it. Kinematic bodies follow their Transform
// and push dynamic bodies out of the way. Removing the component (or disabling it) leaves the
// colliders in place as static colliders.
//
// Every value may be set while the object is inactive; it is applied when the body goes live.
class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kilograms, > 0
    void SetMass(float kg);
    Vector3 velocity() const;  // m/s, world space
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(const Vector3& w);
    float drag() const { return drag_; }  // 1/s: fraction of speed lost per second at 1
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool on);

    // Pose of the object (the Transform's world pose; the body's after the last step).
    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() final;
    void OnDisable() final;

private:
    friend struct PhysicsWorldImpl;
    BodyEntry* Live() const;  // the world's entry with every pending change applied, or null

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Held while the body is not in the world.
    Vector3 velocity_{0.f};
    Vector3 angularVelocity_{0.f};
    BodyEntry* entry_ = nullptr;
};

}  // namespace engine
