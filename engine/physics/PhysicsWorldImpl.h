#pragma once
// Internal to engine/physics: the Bullet side of the world. Components keep a back-link to
// their entry while registered; an entry is freed when its component unregisters (OnDisable
// or its destructor), so no entry outlives its component.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeBuild.h"

namespace engine {

struct BodyEntry;

// What a Bullet object's user index says its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Trigger objects never pair in the solver (mask 0); our own overlap pass finds them.
inline constexpr int kTriggerGroup = 64;

struct ColliderEntry {
    // What every physics step reads for every collider comes first, up to id: the step's walk
    // asks for those bytes ahead of time, and for none of the rest.
    Collider* collider = nullptr;
    Transform* transform = nullptr;             // the collider's, which never changes
    std::unique_ptr<btCollisionObject> object;  // standalone colliders only
    BodyEntry* body = nullptr;                  // set while the shape is a child of the owner's compound
    // The Transform's change stamp and the centre when the pose was last read: both unchanged
    // means the same pose, without walking up the parents again.
    std::uint64_t stamp = 0;
    bool trigger = false;
    bool concave = false;
    // Built or moved since the last trigger pass: pairs of two unmoved standalone colliders
    // keep last step's answer instead of being tested again (a volume lying on the terrain).
    bool moved = true;
    Collider::ShapeKey key{};
    Vector3 lastCenter{0.f};
    Vector3 scale{1.f};
    Vector3 lastPos{0.f};
    Quaternion lastRot{1.f, 0.f, 0.f, 0.f};
    Vector3 shapeOffset{0.f};  // shape.offset, kept here for the pose

    int id = 0;
    Rigidbody* owner = nullptr;  // attachedRigidbody
    ShapeBuild shape;
    bool needsResolve = true;
    bool needsBuild = true;
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body without colliders still falls
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;  // in compound child order
    Vector3 com{0.f};                      // centre of mass in the object's frame (metres)
    Vector3 lastPos{0.f};                  // the Transform pose last read or written
    Quaternion lastRot{1.f, 0.f, 0.f, 0.f};
    bool dirty = true;
    bool inWorld = false;
    bool empty = true;
};

struct JointEntry {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;  // null: tied to the world
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
    bool built = false;
    bool dirty = true;
    bool warned = false;
    // The field values the joint was made from.
    const Rigidbody* keyBody = nullptr;
    Vector3 keyAnchor{0.f}, keyConnectedAnchor{0.f};
    bool keyAuto = true, keyCollision = false;
    std::array<float, 8> keyExtra{};
};

struct TriggerEvent {
    Ref<Collider> a, b;
    bool enter = true;
};

struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    // --- registration (components call these from OnEnable / OnDisable / destructors) ---
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void Register(Joint& j);
    void Unregister(Joint& j);
    void MarkBodyDirty(BodyEntry& b);
    void ApplyBodyParams(BodyEntry& b);

    // Applies pending registrations and rebuilds; safe to call at any time outside a step.
    void Flush();
    // Pushes Transform poses of static colliders and kinematic bodies into Bullet.
    void SyncFromTransforms();
    void Step(float dt);
    void DispatchTriggers();
    void Clear();

    // --- helpers for queries ---
    // The collider behind a Bullet object (child: compound child index, or -1).
    ColliderEntry* EntryOf(const btCollisionObject* obj, int child) const;
    ColliderEntry* EntryOfWrapper(const struct btCollisionObjectWrapper* w) const;
    static bool Accepts(const ColliderEntry& e, int layerMask, bool triggers);
    static bool ObjectMayAccept(const btCollisionObject* obj, bool triggers);
    // Every collider the probe touches: candidates from the broadphase (kept when
    // keepObject(obj) says so), then an exact test; fn(ColliderEntry&) per collider.
    template <class Keep, class Fn>
    void ForEachOverlap(btCollisionObject& probe, Keep&& keepObject, Fn&& fn);

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btSphereShape> fixedShape;
    std::unique_ptr<btRigidBody> fixedBody;  // the world end of joints without a connected body

    std::vector<ColliderEntry*> colliders;
    std::vector<BodyEntry*> bodies;
    std::vector<JointEntry*> joints;
    // Standalone colliders under a body (triggers, terrain-like ones): they follow it right after
    // each step. Made again when the set of colliders or owners changed.
    std::vector<ColliderEntry*> riders;
    bool ridersStale = true;
    int nextId = 1;
    bool pending = false;     // something for Flush to do
    bool resolveAll = false;  // the set of bodies changed: every collider finds its owner again
    Vector3 appliedGravity{0.f, -9.81f, 0.f};

    std::unordered_map<std::uint64_t, std::pair<ColliderEntry*, ColliderEntry*>> overlaps;
    std::vector<TriggerEvent> events;

private:
    static Rigidbody* FindOwner(const Collider& c);  // nearest live body up the tree
    void Resolve(ColliderEntry& e);
    void Build(ColliderEntry& e);
    void Detach(ColliderEntry& e);  // out of the world or out of its body
    void RemoveFromWorld(BodyEntry& b);
    void RebuildBody(BodyEntry& b);
    void DropConstraints(const BodyEntry* b);  // null: every joint
    void RebuildJoint(JointEntry& j);
    bool JointChanged(const JointEntry& j) const;
    void PoseStandalone(ColliderEntry& e, bool force);
    void MoveStaticBox(btCollisionObject& obj);  // its broadphase box after a move
    void WriteBack();
    void CollectTriggers();
    void ForgetPairs(const ColliderEntry* e);
    void Send(Collider& self, Collider& other, bool enter);
};

template <class Keep, class Fn>
void PhysicsWorldImpl::ForEachOverlap(btCollisionObject& probe, Keep&& keepObject, Fn&& fn) {
    struct Gather : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } gather;
    btVector3 lo, hi;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
    broadphase->aabbTest(lo, hi, gather);
    struct Contacts : btCollisionWorld::ContactResultCallback {
        const PhysicsWorldImpl* self;
        const btCollisionObject* other;
        std::vector<ColliderEntry*> hit;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0.f) return 0;
            const btCollisionObjectWrapper* w = w0->getCollisionObject() == other ? w0 : w1;
            if (ColliderEntry* e = self->EntryOfWrapper(w)) {
                if (std::find(hit.begin(), hit.end(), e) == hit.end()) hit.push_back(e);
            }
            return 0;
        }
    };
    for (btCollisionObject* obj : gather.found) {
        if (obj == &probe || !keepObject(obj)) continue;
        Contacts c;
        c.self = this;
        c.other = obj;
        world->contactPairTest(&probe, obj, c);
        for (ColliderEntry* e : c.hit) fn(*e);
    }
}

}  // namespace engine
