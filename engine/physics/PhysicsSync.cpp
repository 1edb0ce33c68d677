// The per-step half of the physics world: following Transforms, stepping, writing back.
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// How far ahead the collider walk asks for the memory it is about to read: a collider's entry,
// component, Transform and Bullet objects lie scattered over the heap, and 3000 animals' worth
// does not fit a core's cache, so waiting for each in turn would be a dozen waits per collider.
constexpr std::size_t kAhead = 8;
// The front of an entry, which the check and the pose read (see ColliderEntry).
constexpr std::size_t kHotEntryBytes = offsetof(ColliderEntry, id);

// Every cache line of [p, p + bytes).
void PrefetchLines(const void* p, std::size_t bytes) {
    const auto first = reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(63);
    const auto end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    for (std::uintptr_t a = first; a < end; a += 64) __builtin_prefetch(reinterpret_cast<const void*>(a));
}

}  // namespace

void PhysicsWorldImpl::SyncFromTransforms() {
    Flush();
    const std::size_t n = colliders.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each collider's memory is asked for in stages, as far ahead as the pointer leading to
        // it is known: the entry, then its component, Transform and Bullet object, then the
        // object's broadphase handle and shape, then the handle's tree leaf. Only moved
        // colliders need the last three, but which ones moved is only known on arrival.
        if (i + 4 * kAhead < n) PrefetchLines(colliders[i + 4 * kAhead], kHotEntryBytes);
        if (i + 2 * kAhead < n) {
            const ColliderEntry* ahead = colliders[i + 2 * kAhead];
            PrefetchLines(ahead->collider, 192);
            PrefetchLines(reinterpret_cast<const char*>(ahead->transform) + 64, 192);
            if (ahead->object) PrefetchLines(ahead->object.get(), 256);
        }
        if (i + kAhead < n) {
            if (const btCollisionObject* obj = colliders[i + kAhead]->object.get()) {
                if (const btBroadphaseProxy* h = obj->getBroadphaseHandle())
                    PrefetchLines(h, sizeof(btDbvtProxy));
                PrefetchLines(obj->getCollisionShape(), 96);
            }
        }
        if (i + kAhead / 2 < n) {
            if (const btCollisionObject* obj = colliders[i + kAhead / 2]->object.get())
                if (auto* h = static_cast<const btDbvtProxy*>(obj->getBroadphaseHandle()))
                    __builtin_prefetch(h->leaf);
        }
        ColliderEntry* e = colliders[i];
        Collider& c = *e->collider;
        if (c.isTrigger != e->trigger || c.concave() != e->concave) {
            e->needsResolve = true;
            pending = true;
            continue;
        }
        // An unchanged stamp means an unchanged scale too: no walk up the parents for it.
        Transform* t = e->transform;
        if (c.shapeKey() != e->key || (t->changeStamp() != e->stamp && t->lossyScale() != e->scale)) {
            if (e->body) RemoveFromWorld(*e->body);
            e->needsBuild = true;
            pending = true;
            continue;
        }
        if (e->object) PoseStandalone(*e, false);
    }
    for (JointEntry* j : joints) {
        if (!j->built || JointChanged(*j)) {
            j->dirty = true;
            pending = true;
        }
    }
    Flush();

    if (Physics::gravity != appliedGravity) {
        appliedGravity = Physics::gravity;
        for (BodyEntry* b : bodies)
            if (b->body) ApplyBodyParams(*b);
    }

    for (BodyEntry* b : bodies) {
        if (!b->inWorld) continue;
        Transform* t = b->rb->transform();
        Vector3 pos = t->position();
        Quaternion rot = t->rotation();
        bool moved = pos != b->lastPos || rot != b->lastRot;
        if (!b->empty) {
            // A collider on a child object may have moved relative to the body (animated parts).
            const Quaternion inv = glm::inverse(rot);
            bool changed = false;
            for (std::size_t i = 0; i < b->children.size(); ++i) {
                ColliderEntry* e = b->children[i];
                Transform* ct = e->collider->transform();
                if (ct == t) continue;
                if (ct->changeStamp() == e->stamp && e->collider->center == e->lastCenter) continue;
                e->stamp = ct->changeStamp();
                e->lastCenter = e->collider->center;
                Quaternion crot = ct->rotation();
                Vector3 cpos = ct->TransformPoint(e->collider->center) + crot * e->shape.offset;
                btTransform lt = ToBt(inv * (cpos - pos) - b->com, inv * crot);
                const btTransform& old = b->compound->getChildTransform(static_cast<int>(i));
                if (!(lt.getOrigin() == old.getOrigin()) || !(lt.getBasis() == old.getBasis())) {
                    b->compound->updateChildTransform(static_cast<int>(i), lt, false);
                    changed = true;
                }
            }
            if (changed) {
                b->compound->recalculateLocalAabb();
                b->body->activate();
            }
        }
        if (!moved) continue;
        b->lastPos = pos;
        b->lastRot = rot;
        btTransform world = ToBt(pos + rot * b->com, rot);
        btRigidBody& body = *b->body;
        body.setWorldTransform(world);
        if (!b->rb->isKinematic()) {
            // Moved from code: a teleport, not a sweep.
            body.setInterpolationWorldTransform(world);
            body.activate(true);
        }
        this->world->updateSingleAabb(&body);
    }
}

void PhysicsWorldImpl::Step(float dt) {
    SyncFromTransforms();
    for (JointEntry* j : joints) {
        if (j->built && !j->joint->usesConstraint() && j->a)
            j->joint->ApplyForces(*j->a->body, j->b ? j->b->body.get() : nullptr, j->frameA, j->frameB, dt);
    }
    // maxSubSteps 0: exactly one step of dt, no interpolation.
    world->stepSimulation(dt, 0, dt);
    WriteBack();
    CollectTriggers();
}

void PhysicsWorldImpl::WriteBack() {
    for (BodyEntry* b : bodies) {
        if (!b->inWorld || b->rb->isKinematic() || !b->body->isActive()) continue;
        const btTransform& w = b->body->getWorldTransform();
        Quaternion rot = glm::normalize(FromBt(w.getRotation()));
        Vector3 pos = FromBt(w.getOrigin()) - rot * b->com;
        Transform* t = b->rb->transform();
        t->SetPositionAndRotation(pos, rot);
        // What the Transform reads back (parents round a little): compared at the next sync.
        b->lastPos = t->position();
        b->lastRot = t->rotation();
    }
    // Triggers and terrain-like colliders riding on a body follow it at once, so this step's
    // overlaps see where the body went.
    if (ridersStale) {
        riders.clear();
        for (ColliderEntry* e : colliders)
            if (e->object && e->owner) riders.push_back(e);
        ridersStale = false;
    }
    for (ColliderEntry* e : riders) PoseStandalone(*e, false);
}

}  // namespace engine
