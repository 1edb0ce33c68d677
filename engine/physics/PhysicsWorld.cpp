/*
 * Keeps a Bullet world in line with the engine's colliders, rigidbodies and joints. Registering
 * one makes an entry and raises pending; its collision object, body or constraint comes later in
 * Flush, which assigns colliders to bodies, builds shapes, then rebuilds bodies and finally
 * joints. A plain collider under an active body becomes a child of that body's compound shape,
 * while triggers, concave colliders and colliders without a body get a static object of their own.
 * Entries own the Bullet objects and point at one another with raw pointers, so whatever goes away
 * must first leave the Bullet world and the lists that name it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysicsStep(float fixedDt) {
    impl_->Step(fixedDt);
}
// Handlers run here, after the step, from the list that CollectTriggers queued, so they are not
// called while pairs are still being compared.
void PhysicsWorld::OnAfterPhysicsStep() {
    impl_->DispatchTriggers();
}
// Drops events that were queued but not yet sent, so no handler is called for them during
// shutdown. The entries themselves stay until the destructor runs Clear.
void PhysicsWorld::OnShutdown() {
    impl_->events.clear();
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}
// An overlapping pair counts once, even when both sides are triggers, because PairKey puts the
// smaller id first: ids 3 and 7 give the same key in either order.
int PhysicsWorld::triggerPairCount() const {
    return static_cast<int>(impl_->overlaps.size());
}

// ---------------------------------------------------------------------------------------------

PhysicsWorldImpl::PhysicsWorldImpl() {
    // The dispatcher takes the configuration, and the world takes all four helpers, as raw
    // pointers, so they are created in this order and must outlive the world.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    // A moving box is stretched half its size ahead along its motion: a walking animal then
    // crosses its stretched box every few steps instead of leaving its exact box every step, and
    // each leaving costs a re-insertion and a search for new pairs.
    broadphase->m_prediction = 0.5f;
    // Pairs are looked for once per step, bodies' boxes against everything, instead of each
    // moved box searching both trees at once. Static colliders stay in the tree of fixed boxes
    // even while they move (MoveStaticBox), so thousands of walking animals never search for
    // pairs that their filter would refuse anyway; only bodies do.
    broadphase->m_deferedcollide = true;

    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    // Static objects get their boxes updated when we move them; no need to redo all each step.
    world->setForceUpdateAllAabbs(false);
    // Bodies don't take gravity from the world, since ApplyBodyParams switches that off and hands
    // them this stored value itself.
    appliedGravity = Physics::gravity;
    world->setGravity(ToBt(appliedGravity));
    // Stands for the world itself as the second body of a joint that has no connected body. It has
    // no mass and sits at the identity pose, so a frame relative to it is simply a world pose.
    fixedShape = std::make_unique<btSphereShape>(0.01f);
    fixedBody = std::make_unique<btRigidBody>(0.f, nullptr, fixedShape.get());
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    Clear();
}

// Joints go first because their constraints refer to bodies. Bodies go before the collider entries
// because their compounds point at shapes those entries own. Clearing each component's entry_
// makes a later Unregister return at once.
void PhysicsWorldImpl::Clear() {
    // Components outliving the world (never expected) must not point into it.
    for (JointEntry* j : joints) {
        if (j->constraint) world->removeConstraint(j->constraint.get());
        j->joint->entry_ = nullptr;
        delete j;
    }
    joints.clear();
    for (ColliderEntry* e : colliders) {
        if (e->object) world->removeCollisionObject(e->object.get());
        e->collider->entry_ = nullptr;
    }
    for (BodyEntry* b : bodies) {
        RemoveFromWorld(*b);
        b->rb->entry_ = nullptr;
        delete b;
    }
    bodies.clear();
    for (ColliderEntry* e : colliders) delete e;
    colliders.clear();
    riders.clear();
    overlaps.clear();
    events.clear();
}

// --- colliders ----------------------------------------------------------------------------

void PhysicsWorldImpl::Register(Collider& c) {
    // A second call for the same collider changes nothing. The id given here feeds PairKey, which
    // puts one id in the upper 32 bits and the other in the lower 32, so ids must be unique and
    // fit in 32 bits.
    if (c.entry_) return;
    auto* e = new ColliderEntry;
    e->collider = &c;
    e->transform = c.transform();
    e->id = nextId++;
    c.entry_ = e;
    colliders.push_back(e);
    pending = true;
}

// Pairs are forgotten before the entry is deleted, as the overlap table holds raw pointers to it.
// A collider that leaves this way therefore causes no exit event in the next CollectTriggers.
void PhysicsWorldImpl::Unregister(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) return;
    ForgetPairs(e);
    Detach(*e);
    std::erase(colliders, e);
    std::erase(riders, e);
    c.entry_ = nullptr;
    delete e;
}

// Takes the collider out of Bullet in whichever form it is there, as its own object or as a
// compound child. The owner and the shape are left alone, and the caller decides whether a new
// build follows.
void PhysicsWorldImpl::Detach(ColliderEntry& e) {
    if (e.object) {
        world->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    if (e.body) {
        // The compound points at this shape: take the body out before the shape goes.
        RemoveFromWorld(*e.body);
        // The body entry stays registered and is marked dirty, so the next Flush gives it a
        // compound without this child.
        std::erase(e.body->children, &e);
        MarkBodyDirty(*e.body);
        e.body = nullptr;
    }
}

// Starts at the collider's own object and walks up, so the nearest enabled and registered body
// wins over one higher in the hierarchy. Null means the collider is static.
Rigidbody* PhysicsWorldImpl::FindOwner(const Collider& c) {
    for (Transform* t = c.transform(); t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>()) {
            if (rb->isActiveAndEnabled() && rb->entry_) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorldImpl::Resolve(ColliderEntry& e) {
    e.needsResolve = false;
    Rigidbody* owner = FindOwner(*e.collider);
    // Triggers and concave colliders still get an owner, which SameBody needs, but no place in its
    // compound: they keep a separate object that follows their transform.
    bool compound = owner && !e.collider->isTrigger && !e.collider->concave();
    BodyEntry* body = compound ? owner->entry_ : nullptr;
    // Nothing to do if owner and form are unchanged, but an entry with neither object nor body has
    // not been built yet and must go on. When only the form changes, for instance a collider
    // turned into a trigger under the same body, the pairs are kept and just the Bullet side is
    // redone.
    if (owner == e.owner && body == e.body && (e.object || e.body)) return;
    if (owner != e.owner) ForgetPairs(&e);  // who it belongs to changed: its pairs start over
    Detach(e);
    e.owner = owner;
    e.needsBuild = true;
}

void PhysicsWorldImpl::Build(ColliderEntry& e) {
    e.needsBuild = false;
    Collider& c = *e.collider;
    Transform* t = c.transform();
    if (e.object) {
        world->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    // Worked out afresh, because e.body still tells where the collider was placed by the previous
    // build.
    BodyEntry* body = nullptr;
    if (e.owner && !c.isTrigger && !c.concave()) body = e.owner->entry_;
    if (e.body && e.body != body) {
        RemoveFromWorld(*e.body);
        std::erase(e.body->children, &e);
        MarkBodyDirty(*e.body);
        e.body = nullptr;
    }
    // The compound holds a raw pointer to the old shape, which is freed below when e.shape is
    // reset.
    if (body) RemoveFromWorld(*body);  // before its child shape is replaced

    e.scale = t->lossyScale();
    e.key = c.shapeKey();
    e.trigger = c.isTrigger;
    e.concave = c.concave();
    e.shape = ShapeBuild{};
    c.BuildShape(e.shape, e.scale);
    e.shapeOffset = e.shape.offset;
    // Lets EntryOfWrapper get from a child shape inside a compound back to its collider.
    e.shape.shape->setUserPointer(&e);

    if (body) {
        // A rebuild under the same body keeps its place in the list; adding it again would put the
        // shape into the compound twice.
        if (e.body != body) body->children.push_back(&e);
        e.body = body;
        MarkBodyDirty(*body);
        return;
    }
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.shape.get());
    // The index tells what the user pointer points at. Lookups such as EntryOf cast the pointer on
    // the strength of it, so the two must be set together.
    e.object->setUserIndex(kColliderObject);
    e.object->setUserPointer(&e);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    // Asleep like Bullet's own static bodies, so resting bodies stop being tested against it.
    e.object->setActivationState(ISLAND_SLEEPING);
    // Posed before it is added, since Bullet computes the first box from the transform. Forcing
    // skips MoveStaticBox, which needs a broadphase proxy, and sets moved, so the next
    // CollectTriggers tests the new collider.
    PoseStandalone(e, true);
    if (e.trigger) {
        // With an empty mask Bullet forms no contact pairs for triggers; their overlaps are found
        // by CollectTriggers instead.
        world->addCollisionObject(e.object.get(), kTriggerGroup, 0);
    } else {
        world->addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

// Checks in two stages: an unchanged stamp and centre end it cheaply, then the computed pose is
// compared, so a new stamp with the same pose doesn't count as movement. Needs e.object to exist.
void PhysicsWorldImpl::PoseStandalone(ColliderEntry& e, bool force) {
    Transform* t = e.transform;
    if (!force && t->changeStamp() == e.stamp && e.collider->center == e.lastCenter) return;
    e.stamp = t->changeStamp();
    e.lastCenter = e.collider->center;
    Quaternion rot = t->rotation();
    // The centre goes through the full transform, but the shape's offset is only rotated:
    // BuildShape was given the scale, so the offset must already be in world units.
    Vector3 pos = t->TransformPoint(e.collider->center) + rot * e.shapeOffset;
    if (!force && pos == e.lastPos && rot == e.lastRot) return;
    e.lastPos = pos;
    e.lastRot = rot;
    // Makes CollectTriggers test this collider's pairs again; it is cleared there once the step's
    // overlaps are known.
    e.moved = true;
    e.object->setWorldTransform(ToBt(pos, rot));
    if (!force) MoveStaticBox(*e.object);
}

// The world's updateSingleAabb would move the box into the tree of moving ones and search both
// trees for pairs from it. A static box is updated where it is instead; the once-per-step pair
// search still finds it from any awake body (a sleeping body would not react to it anyway).
// The box is padded and stretched ahead along its motion as the world and its broadphase do.
void PhysicsWorldImpl::MoveStaticBox(btCollisionObject& obj) {
    auto* proxy = static_cast<btDbvtProxy*>(obj.getBroadphaseHandle());
    if (!proxy) return;
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= pad;
    hi += pad;
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    // Bullet marks proxies in the fixed tree with STAGECOUNT. A leaf must be updated in the tree
    // that holds it, or that tree's links would be corrupted.
    btDbvt& tree = broadphase->m_sets[proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0];
    // A small move, where the old leaf still meets the new box, gets the margin and the stretch.
    // The leaf is left as it is while it still contains the new box, so most short moves needn't
    // touch the tree.
    if (Intersect(proxy->leaf->volume, box)) {
        const btVector3 delta = lo - proxy->m_aabbMin;
        // Half the box's size times the prediction, pointed along the motion on each axis: a box 2
        // m wide with prediction 0.5 is stretched by 0.5 m.
        btVector3 ahead = (proxy->m_aabbMax - proxy->m_aabbMin) / 2 * broadphase->m_prediction;
        for (int i = 0; i < 3; ++i)
            if (delta[i] < 0) ahead[i] = -ahead[i];
        if (tree.update(proxy->leaf, box, ahead, gDbvtMargin)) broadphase->m_needcleanup = true;
    } else {
        // The box has jumped clear of its old leaf, so the jump says nothing about where it goes
        // next and no stretch is added.
        tree.update(proxy->leaf, box);
        broadphase->m_needcleanup = true;
    }
    // The proxy keeps the padded box without the stretch, and the next call measures its motion
    // from it.
    proxy->m_aabbMin = lo;
    proxy->m_aabbMax = hi;
}

// --- bodies -------------------------------------------------------------------------------

void PhysicsWorldImpl::Register(Rigidbody& rb) {
    // Colliders already registered below this body may now belong to it, so all of them are
    // resolved again at the next flush. The placeholder is the shape used while the body has no
    // child colliders.
    if (rb.entry_) return;
    auto* b = new BodyEntry;
    b->rb = &rb;
    b->placeholder = std::make_unique<btSphereShape>(0.05f);
    rb.entry_ = b;
    bodies.push_back(b);
    pending = true;
    resolveAll = true;
}

void PhysicsWorldImpl::Unregister(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) return;
    // Keep what the body was doing, for when it comes back.
    if (b->body) {
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    // Must come before the joints' a and b are cleared, because DropConstraints finds the
    // constraints to remove through those pointers.
    RemoveFromWorld(*b);
    for (JointEntry* j : joints) {
        if (j->a == b || j->b == b) {
            j->a = j->b = nullptr;
            j->dirty = true;
        }
    }
    // Its colliders become static (or join a body further up) at the next flush.
    for (ColliderEntry* e : b->children) {
        e->body = nullptr;
        e->needsBuild = true;
    }
    ridersStale = true;
    // Also reaches triggers and concave colliders, which are owned but aren't in children. No
    // owner pointer to this body may remain once it is unregistered.
    for (ColliderEntry* e : colliders)
        if (e->owner == &rb) {
            ForgetPairs(e);
            e->owner = nullptr;
            e->needsBuild = true;
        }
    std::erase(bodies, b);
    rb.entry_ = nullptr;
    delete b;
    pending = true;
    resolveAll = true;
}

// Only notes the work, so several changes before a flush cost one rebuild.
void PhysicsWorldImpl::MarkBodyDirty(BodyEntry& b) {
    b.dirty = true;
    pending = true;
}

// Does nothing for a body that isn't in the world, so callers needn't check. Constraints leave
// first, since they refer to the body. The btRigidBody itself is kept, and with it the velocity,
// until RebuildBody adds it again.
void PhysicsWorldImpl::RemoveFromWorld(BodyEntry& b) {
    if (!b.inWorld) return;
    DropConstraints(&b);
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
    b.dirty = true;
    pending = true;
}

static float DampingPerSecond(float drag) {
    // Our drag takes drag × dt of the speed per step; Bullet wants the fraction lost per second.
    if (drag <= 0.f) return 0.f;
    float dt = Time::fixedDeltaTime > 0.f ? Time::fixedDeltaTime : 0.02f;
    // Each step divides the speed by 1 + drag × dt, and this is the share lost after 1 / dt such
    // steps. With drag 1 and dt 0.02, 1.02 to the power -50 leaves about 0.37, so the damping is
    // about 0.63.
    return Mathf::Clamp01(1.f - std::pow(1.f + drag * dt, -1.f / dt));
}

void PhysicsWorldImpl::ApplyBodyParams(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    body.setDamping(DampingPerSecond(rb.drag_), DampingPerSecond(rb.angularDrag_));
    auto c = rb.constraints_;
    body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f));
    body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
                                    HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
                                    HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f));
    // Without this flag, adding the body to the world would overwrite its gravity with the
    // world's, and a body with gravity switched off would fall.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity_ && !rb.isKinematic_ ? ToBt(appliedGravity) : btVector3(0, 0, 0));
}

// Builds a new compound around the current children and poses the body from its Transform, but
// reuses the btRigidBody so that a moving body keeps its velocity.
void PhysicsWorldImpl::RebuildBody(BodyEntry& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    Transform* t = rb.transform();
    RemoveFromWorld(b);
    // RemoveFromWorld has just set it again.
    b.dirty = false;
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    const Quaternion inv = glm::inverse(rot);

    // Child poses in the object's frame; the centre of mass is their volume-weighted middle.
    std::vector<btTransform> local;
    local.reserve(b.children.size());
    Vector3 weighted(0.f);
    float total = 0.f;
    for (ColliderEntry* e : b.children) {
        e->stamp = 0;  // the next sync compares against the fresh compound
        Transform* ct = e->collider->transform();
        Quaternion crot = ct->rotation();
        Vector3 cpos = ct->TransformPoint(e->collider->center) + crot * e->shape.offset;
        // Only position and rotation are undone, not scale, so child poses stay in world-sized
        // units, matching shapes built with their scale.
        Vector3 lp = inv * (cpos - pos);
        local.push_back(ToBt(lp, inv * crot));
        btVector3 lo, hi;
        e->shape.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // The bounding box stands in for the true volume, so a sphere weighs as much as its cube.
        // The floor keeps a flat shape from having no weight at all.
        float volume = std::max(1e-6f, float(ext.x() * ext.y() * ext.z()));
        weighted += lp * volume;
        total += volume;
    }
    // A child of volume 1 at x = 0 and one of volume 3 at x = 4 give 12 / 4 = 3; in the compound
    // they then sit at -3 and 1.
    b.com = total > 0.f ? weighted / total : Vector3(0.f);
    b.empty = b.children.empty();

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    // Child i of the compound must be children[i], because EntryOf turns Bullet's child index into
    // a collider that way.
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        btTransform lt = local[i];
        lt.setOrigin(lt.getOrigin() - ToBt(b.com));
        compound->addChildShape(lt, b.children[i]->shape.shape.get());
    }
    btCollisionShape* shape = b.empty ? static_cast<btCollisionShape*>(b.placeholder.get()) : compound.get();

    const bool fresh = !b.body;
    if (fresh) {
        b.body = std::make_unique<btRigidBody>(rb.mass_, nullptr, shape);
        b.body->setUserIndex(kBodyObject);
        b.body->setUserPointer(&b);
        b.body->setSleepingThresholds(0.05f, 0.05f);
    }
    btRigidBody& body = *b.body;
    body.setCollisionShape(shape);
    b.compound = std::move(compound);  // the old compound goes only after the body let go of it

    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    // A kinematic body has no mass and is kept from falling asleep, so CollectTriggers treats it
    // as something moving at every step.
    if (rb.isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.f, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(rb.mass_, inertia);
        body.setMassProps(rb.mass_, inertia);
        // The ordinary setter refuses to leave DISABLE_DEACTIVATION, so a body that was kinematic
        // has to be forced back, or it could not fall asleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    // Bullet's body origin is the centre of mass, not the object's origin: an unrotated object at
    // (0, 2, 0) with com (3, 0, 0) puts the body at (3, 2, 0).
    btTransform world = ToBt(pos + rot * b.com, rot);
    body.setWorldTransform(world);
    body.setInterpolationWorldTransform(world);
    body.setCenterOfMassTransform(world);
    // A dynamic body that already existed keeps the velocity Bullet holds. A fresh one starts from
    // the values stored on the component, which is how the velocity saved by Unregister comes
    // back.
    if (fresh || rb.isKinematic_) {
        body.setLinearVelocity(rb.isKinematic_ ? btVector3(0, 0, 0) : ToBt(rb.velocity_));
        body.setAngularVelocity(rb.isKinematic_ ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity_));
    }
    ApplyBodyParams(b);
    int group = rb.isKinematic_ ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    // Kinematic bodies skip static and other kinematic ones, as neither side could be pushed.
    int mask = rb.isKinematic_ ? btBroadphaseProxy::AllFilter ^
                                     (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter)
                               : btBroadphaseProxy::AllFilter;
    if (b.empty) mask = 0;  // a shapeless body touches nothing
    this->world->addRigidBody(&body, group, mask);
    body.activate(true);
    b.inWorld = true;
    b.lastPos = pos;
    b.lastRot = rot;
    // Joint frames are relative to the centre of mass, which may have moved.
    for (JointEntry* j : joints)
        if (j->a == &b || j->b == &b || !j->built) j->dirty = true;
}

// --- joints -------------------------------------------------------------------------------

void PhysicsWorldImpl::Register(Joint& j) {
    if (j.entry_) return;
    auto* e = new JointEntry;
    e->joint = &j;
    j.entry_ = e;
    joints.push_back(e);
    pending = true;
}

// The entry owns the constraint, so the world has to let go of it before the entry is deleted.
void PhysicsWorldImpl::Unregister(Joint& j) {
    JointEntry* e = j.entry_;
    if (!e) return;
    if (e->constraint) world->removeConstraint(e->constraint.get());
    std::erase(joints, e);
    j.entry_ = nullptr;
    delete e;
}

// Null drops the constraints of all joints. The joints stay registered and are marked dirty, so a
// later flush can build them again.
void PhysicsWorldImpl::DropConstraints(const BodyEntry* b) {
    for (JointEntry* j : joints) {
        if (b && j->a != b && j->b != b) continue;
        if (j->constraint) world->removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->built = false;
        j->dirty = true;
        pending = true;
    }
}

// Compares the joint's settings with the copies taken by the last RebuildJoint. keyBody serves
// here just for comparing addresses and is not followed.
bool PhysicsWorldImpl::JointChanged(const JointEntry& e) const {
    const Joint& j = *e.joint;
    return j.connectedBody.get() != e.keyBody || j.anchor != e.keyAnchor ||
           j.connectedAnchor != e.keyConnectedAnchor || j.autoConfigureConnectedAnchor != e.keyAuto ||
           j.enableCollision != e.keyCollision || j.jointKey() != e.keyExtra;
}

void PhysicsWorldImpl::RebuildJoint(JointEntry& e) {
    e.dirty = false;
    if (e.constraint) world->removeConstraint(e.constraint.get());
    e.constraint.reset();
    e.built = false;
    Joint& j = *e.joint;
    // Recorded before the early returns below, so a joint that has to wait doesn't look changed.
    // RebuildBody marks unbuilt joints dirty, which gives it another try when a body goes live.
    e.keyBody = j.connectedBody.get();
    e.keyAnchor = j.anchor;
    e.keyAuto = j.autoConfigureConnectedAnchor;
    e.keyCollision = j.enableCollision;
    e.keyExtra = j.jointKey();
    e.keyConnectedAnchor = j.connectedAnchor;

    Rigidbody* own = j.GetComponent<Rigidbody>();
    e.a = own ? own->entry_ : nullptr;
    Rigidbody* other = j.connectedBody.get();
    e.b = other ? other->entry_ : nullptr;
    if (!e.a || !e.a->inWorld) {
        // A missing Rigidbody is reported once per entry; one that exists but isn't in the world
        // yet is simply waited for.
        if (!own && !e.warned) {
            e.warned = true;
            Debug::LogError("Joint on " + j.gameObject()->name + " needs a Rigidbody on the same object");
        }
        return;
    }
    if (other && (!e.b || !e.b->inWorld)) return;  // waits for the connected body to go live
    if (e.b == e.a) return;

    Transform* ta = j.transform();
    Quaternion rotA = ta->rotation();
    Vector3 pa = ta->TransformPoint(j.anchor);
    Vector3 pb;
    // The connected side is placed where the anchor is now, and written back in the other body's
    // local space, or in world space without one. The key is updated too, or JointChanged would
    // take this write for an edit.
    if (j.autoConfigureConnectedAnchor) {
        pb = pa;
        j.connectedAnchor = other ? other->transform()->InverseTransformPoint(pa) : pa;
        e.keyConnectedAnchor = j.connectedAnchor;
    } else {
        pb = other ? other->transform()->TransformPoint(j.connectedAnchor) : j.connectedAnchor;
    }
    btRigidBody& bodyA = *e.a->body;
    btRigidBody& bodyB = e.b ? *e.b->body : *fixedBody;
    // Both frames use the first body's rotation, so they line up at this moment: the pose at each
    // rebuild becomes the joint's rest pose. They are relative to the bodies' centres of mass.
    e.frameA = bodyA.getWorldTransform().inverse() * ToBt(pa, rotA);
    e.frameB = bodyB.getWorldTransform().inverse() * ToBt(pb, rotA);
    // Joints that use no constraint also count as built, since their frames are ready.
    e.built = true;
    if (!j.usesConstraint()) return;
    e.constraint = j.CreateConstraint(bodyA, bodyB, e.frameA, e.frameB);
    // Bullet's second argument switches collisions between the linked bodies off, hence the
    // negation.
    if (e.constraint) world->addConstraint(e.constraint.get(), !j.enableCollision);
}

// --- flush --------------------------------------------------------------------------------

void PhysicsWorldImpl::Flush() {
    // Each stage can make work for the next: resolving asks for builds, building marks bodies
    // dirty, and rebuilding a body marks its joints dirty. Another order would leave joints made
    // for outdated bodies.
    if (!pending) return;
    pending = false;
    for (ColliderEntry* e : colliders) {
        if (resolveAll || e->needsResolve) Resolve(*e);
    }
    resolveAll = false;
    for (ColliderEntry* e : colliders)
        if (e->needsBuild) Build(*e);
    for (BodyEntry* b : bodies)
        if (b->dirty || !b->inWorld) RebuildBody(*b);
    for (JointEntry* j : joints)
        if (j->dirty) RebuildJoint(*j);
    // Cleared again because removing and rebuilding bodies raises it along the way, for work this
    // same pass has done.
    pending = false;
    ridersStale = true;
}

// --- lookups ------------------------------------------------------------------------------

ColliderEntry* PhysicsWorldImpl::EntryOf(const btCollisionObject* obj, int child) const {
    // A child index is matched against children, so the list must agree with the compound, as it
    // does after a flush. Without a usable index a body with one collider still gives an answer;
    // with three, an index of -1 gives null.
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kColliderObject) return static_cast<ColliderEntry*>(obj->getUserPointer());
    if (obj->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyEntry*>(obj->getUserPointer());
    if (child >= 0 && child < static_cast<int>(b->children.size())) return b->children[child];
    return b->children.size() == 1 ? b->children[0] : nullptr;
}

ColliderEntry* PhysicsWorldImpl::EntryOfWrapper(const btCollisionObjectWrapper* w) const {
    const btCollisionObject* obj = w->getCollisionObject();
    if (obj->getUserIndex() == kColliderObject) return static_cast<ColliderEntry*>(obj->getUserPointer());
    if (obj->getUserIndex() != kBodyObject) return nullptr;
    // Inside a compound the wrapper carries the child's own shape, which points at its entry.
    if (auto* e = static_cast<ColliderEntry*>(w->getCollisionShape()->getUserPointer())) return e;
    return EntryOf(obj, w->m_index);
}

// Uses the trigger state the shape was built with, but reads the layer afresh, so a layer change
// needs no rebuild.
bool PhysicsWorldImpl::Accepts(const ColliderEntry& e, int layerMask, bool triggers) {
    if (e.trigger && !triggers) return false;
    return LayerMask(layerMask).Contains(e.collider->gameObject()->layer);
}

// A coarse check per object, ahead of Accepts. Compounds hold no triggers, so a body just needs to
// have shapes; layers can't be judged here because the children of one body may differ in theirs.
bool PhysicsWorldImpl::ObjectMayAccept(const btCollisionObject* obj, bool triggers) {
    if (obj->getUserIndex() == kColliderObject) {
        return triggers || !static_cast<const ColliderEntry*>(obj->getUserPointer())->trigger;
    }
    if (obj->getUserIndex() == kBodyObject)
        return !static_cast<const BodyEntry*>(obj->getUserPointer())->empty;
    return false;
}

}  // namespace engine
