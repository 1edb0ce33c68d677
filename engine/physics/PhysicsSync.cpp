// The per-step half of the physics world: following Transforms, stepping, writing back.
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// How far ahead the collider walk asks for the memory it is about to read: each collider costs an
// entry, a component and a Transform spread over the heap, which would otherwise be three waits in
// a row per collider.
constexpr std::size_t kAhead = 8;

void PrefetchLines(const void* p, int bytes) {
    const char* c = static_cast<const char*>(p);
    for (int i = 0; i < bytes; i += 64) __builtin_prefetch(c + i);
}

}  // namespace

void PhysicsWorldImpl::SyncFromTransforms() {
    Flush();
    const std::size_t n = colliders.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Entries two strides ahead, then the component and Transform of the next stride (its
        // check reads the first, its pose the rest).
        if (i + 2 * kAhead < n) PrefetchLines(colliders[i + 2 * kAhead], 128);
        if (i + kAhead < n) {
            const ColliderEntry* ahead = colliders[i + kAhead];
            PrefetchLines(ahead->collider, 192);
            PrefetchLines(reinterpret_cast<const char*>(ahead->transform) + 64, 192);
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
