/*
 * Keeps a body's settings in two places: the component's own fields, which hold while no body
 * exists, and the Bullet body reached through entry_. Setters store the field and push it on,
 * either by a rebuild (mass, kinematic) or by reapplying parameters to the existing body (drag,
 * gravity, constraints). Velocity reads and forces go through Live(), which first flushes pending
 * changes. Without a live body the velocity getters fall back to the fields, and forces are
 * dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// Looks the world up without creating it, so a component can be disabled or destroyed when no
// engine or physics world exists.
static PhysicsWorldImpl* WorldOrNull() {
    Engine* e = Engine::CurrentOrNull();
    PhysicsWorld* w = e ? e->FindSubsystem<PhysicsWorld>() : nullptr;
    return w ? &w->impl() : nullptr;
}

// entry_ is left out, so the copy starts unregistered and does not share the source's entry. The
// velocities are the stored fields, not values read from Bullet.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_) {}

Rigidbody::~Rigidbody() {
    if (entry_)
        if (PhysicsWorldImpl* w = WorldOrNull()) w->Unregister(*this);
}

// GetSubsystem makes the world on first use, unlike WorldOrNull.
void Rigidbody::OnEnable() {
    Engine::Current().GetSubsystem<PhysicsWorld>().impl().Register(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorldImpl* w = WorldOrNull()) w->Unregister(*this);
}

// The early return spares an unregistered component the flush. inWorld is tested after Flush,
// since a body registered or marked dirty a moment ago is only brought up to date there. Callers
// rely on this and use body without a null check.
BodyEntry* Rigidbody::Live() const {
    if (!entry_) return nullptr;
    if (PhysicsWorldImpl* w = WorldOrNull()) w->Flush();
    return entry_ && entry_->inWorld ? entry_ : nullptr;
}

static void Rebuild(BodyEntry* b) {
    if (!b) return;
    if (PhysicsWorldImpl* w = WorldOrNull()) {
        w->MarkBodyDirty(*b);
        w->Flush();
    }
}

void Rigidbody::SetMass(float kg) {
    // Bullet takes mass 0 to mean a static body, so zero and negative values become 1e-7.
    mass_ = std::max(kg, 1e-7f);
    Rebuild(entry_);
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    // Read before the flag flips and the rebuild runs, while the body still has the motion of its
    // old mode.
    if (BodyEntry* b = Live()) {
        velocity_ = FromBt(b->body->getLinearVelocity());
        angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    isKinematic_ = on;
    Rebuild(entry_);
}

Vector3 Rigidbody::velocity() const {
    if (BodyEntry* b = Live()) return FromBt(b->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    BodyEntry* b = Live();
    if (!b || isKinematic_) return;
    b->body->setLinearVelocity(ToBt(v));
    b->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (BodyEntry* b = Live()) return FromBt(b->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    BodyEntry* b = Live();
    if (!b || isKinematic_) return;
    b->body->setAngularVelocity(ToBt(w));
    b->body->activate(true);
}

// Unlike Rebuild, this marks nothing dirty: the body stays and only its parameters are set again.
// Activating it lets a sleeping body respond, for instance when gravity is switched on.
static void Reapply(BodyEntry* b) {
    if (!b || !b->body) return;
    if (PhysicsWorldImpl* w = WorldOrNull()) w->ApplyBodyParams(*b);
    b->body->activate(true);
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(0.f, d);
    Reapply(Live());
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
    Reapply(Live());
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    Reapply(Live());
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    BodyEntry* b = Live();
    Reapply(b);
    if (!b) return;
    // Frozen axes stop at once, as if the freeze had always been there.
    btVector3 v = b->body->getLinearVelocity() * b->body->getLinearFactor();
    // With rotation frozen about X and Z the factor is (0, 1, 0), so a spin of (1, 2, 3) becomes
    // (0, 2, 0).
    btVector3 w = b->body->getAngularVelocity() * b->body->getAngularFactor();
    b->body->setLinearVelocity(v);
    b->body->setAngularVelocity(w);
}

void Rigidbody::SetFreezeRotation(bool on) {
    auto c = on ? constraints_ | RigidbodyConstraints::FreezeRotation
                : constraints_ & ~RigidbodyConstraints::FreezeRotation;
    SetConstraints(c);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}
void Rigidbody::MovePosition(const Vector3& p) {
    transform()->SetPosition(p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    transform()->SetRotation(q);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // com is already in metres, so it is rotated and moved but not scaled.
    if (BodyEntry* b = Live()) return transform()->position() + transform()->rotation() * b->com;
    return transform()->position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyEntry* b = Live();
    if (!b || isKinematic_) return;
    btRigidBody& body = *b->body;
    btVector3 f = ToBt(force);
    // Bullet divides by the mass, so multiplying by mass_ first cancels it. At 2 kg, an
    // Acceleration of 3 becomes 6 N, and a VelocityChange of 5 becomes an impulse of 10, which
    // adds 5 m/s at once.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(f * mass_);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(transform()->TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    BodyEntry* b = Live();
    if (!b || isKinematic_) return;
    btRigidBody& body = *b->body;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-free modes: scale by the inertia so every body turns alike.
        t = body.getInvInertiaTensorWorld().inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body.applyTorque(t);
    else
        body.applyTorqueImpulse(t);
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    BodyEntry* b = Live();
    if (!b || isKinematic_) return;
    btRigidBody& body = *b->body;
    btVector3 f = ToBt(force);
    // Only the linear part becomes independent of mass; the spin comes from rel × f and still
    // depends on the inertia.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    btVector3 rel = ToBt(worldPoint) - body.getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body.applyForce(f, rel);
    else
        body.applyImpulse(f, rel);
    body.activate(true);
}

bool Rigidbody::IsSleeping() const {
    BodyEntry* b = Live();
    // A body that merely wants to deactivate still counts as awake; without a live body the answer
    // is false.
    return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    BodyEntry* b = Live();
    if (!b || isKinematic_) return;
    // Cleared so that a later wake-up does not resume the old motion.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (BodyEntry* b = Live()) b->body->activate(true);
}

}  // namespace engine
