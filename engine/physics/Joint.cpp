/*
 * Registers a joint with the physics world while it is enabled and removes it on disable, or on
 * destruction if an entry is still held.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// entry_ is left out on purpose: it belongs to the source's registration, so the copy starts with
// null and gets its own through OnEnable.
Joint::Joint(const Joint& o)
    : Behaviour(o),
      connectedBody(o.connectedBody),
      anchor(o.anchor),
      connectedAnchor(o.connectedAnchor),
      autoConfigureConnectedAnchor(o.autoConfigureConnectedAnchor),
      enableCollision(o.enableCollision) {}

static PhysicsWorldImpl* WorldOrNull() {
    Engine* e = Engine::CurrentOrNull();
    PhysicsWorld* w = e ? e->FindSubsystem<PhysicsWorld>() : nullptr;
    return w ? &w->impl() : nullptr;
}

Joint::~Joint() {
    if (entry_)
        if (PhysicsWorldImpl* w = WorldOrNull()) w->Unregister(*this);
}

void Joint::OnEnable() {
    Engine::Current().GetSubsystem<PhysicsWorld>().impl().Register(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorldImpl* w = WorldOrNull()) w->Unregister(*this);
}

void Joint::ApplyForces(btRigidBody&, btRigidBody*, const btTransform&, const btTransform&, float) const {}

}  // namespace engine
