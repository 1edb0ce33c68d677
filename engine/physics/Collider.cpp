/*
 * Ties a collider's enabling, disabling and destruction to the world's registry, and answers
 * questions about its body and box from the entry the world keeps for it. Enabling goes through
 * Engine::Current, while the other paths tolerate a missing engine or world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

static PhysicsWorldImpl* WorldOrNull() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    PhysicsWorld* w = e->FindSubsystem<PhysicsWorld>();
    return w ? &w->impl() : nullptr;
}

Collider::~Collider() {
    // Normally OnDisable already unregistered; this covers deletion without it.
    if (entry_)
        if (PhysicsWorldImpl* w = WorldOrNull()) w->Unregister(*this);
}

void Collider::OnEnable() {
    Engine::Current().GetSubsystem<PhysicsWorld>().impl().Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorldImpl* w = WorldOrNull()) w->Unregister(*this);
}

int Collider::layer() const {
    return gameObject() ? gameObject()->layer : 0;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!entry_) return nullptr;
    // Flush comes first so the owner reflects pending changes; entry_ is then read afresh, not
    // kept from before the call.
    if (PhysicsWorldImpl* w = WorldOrNull()) w->Flush();
    return entry_ ? entry_->owner : nullptr;
}

Bounds Collider::bounds() const {
    if (!entry_) return {transform()->TransformPoint(center), Vector3(0.f)};
    PhysicsWorldImpl* w = WorldOrNull();
    if (w) w->Flush();
    btVector3 lo, hi;
    if (entry_->object) {
        entry_->shape.shape->getAabb(entry_->object->getWorldTransform(), lo, hi);
    } else if (entry_->body && entry_->body->body) {
        BodyEntry& b = *entry_->body;
        // The position in children doubles as the child index in the compound, so both must keep
        // the same order.
        int i =
            static_cast<int>(std::find(b.children.begin(), b.children.end(), entry_) - b.children.begin());
        // Child transforms are relative to the body: unrotated, a body at x = 10 with a child at x
        // = 2 puts the shape at x = 12.
        btTransform t = b.body->getWorldTransform() * b.compound->getChildTransform(i);
        entry_->shape.shape->getAabb(t, lo, hi);
    } else {
        return {transform()->TransformPoint(center), Vector3(0.f)};
    }
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

}  // namespace engine
