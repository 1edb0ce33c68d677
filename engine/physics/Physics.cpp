/*
 * Answers ray, sphere-sweep and overlap questions about the physics world. Queries with usable
 * input fetch the world through one helper that flushes pending changes, then let Bullet search
 * and collect the colliders that pass the layer mask and trigger setting. Filtering has two
 * stages, first on the whole collision object and then on the collider entry, because one body can
 * carry several colliders. The ray queries share Cast, and CheckSphere relies on OverlapSphere.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Rays longer than this lose Bullet's precision; the world is far smaller.
constexpr float kMaxQueryDistance = 1.0e5f;

// Flushes but does not sync Transforms, so a query by itself does not pick up a static collider
// moved since the last sync.
PhysicsWorldImpl& World() {
    PhysicsWorldImpl& w = Engine::Current().GetSubsystem<PhysicsWorld>().impl();
    w.Flush();
    return w;
}

bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

RaycastHit MakeHit(const ColliderEntry& e, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = Vec3::Normalized(normal);
    h.distance = distance;
    h.collider = e.collider;
    h.transform = e.collider->transform();
    h.rigidbody = e.owner;
    return h;
}

// Collects ray hits in one of two modes: the single nearest hit, or the nearest hit on each
// collider when all is set.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorldImpl* world;
    int mask;
    bool triggers;
    bool all;
    btVector3 from, to;
    struct Found {
        ColliderEntry* entry;
        float fraction;
        btVector3 normal;
    };
    std::vector<Found> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorldImpl::ObjectMayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                                 triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child index in m_triangleIndex; -1 means no part was
        // reported. EntryOf needs it to tell the colliders of one body apart.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = world->EntryOf(r.m_collisionObject, child);
        // Returning the fraction unchanged makes a rejected collider transparent: the ray goes on
        // and can still hit something behind it.
        if (!e || !PhysicsWorldImpl::Accepts(*e, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            for (Found& f : found) {
                if (f.entry != e) continue;
                // A mesh can be hit in several triangles. Hits at fractions 0.6 and then 0.3 on
                // one collider leave only 0.3.
                if (r.m_hitFraction < f.fraction) f = {e, r.m_hitFraction, n};
                return m_closestHitFraction;
            }
            found.push_back({e, r.m_hitFraction, n});
            m_collisionObject = r.m_collisionObject;
            // The fraction is never lowered in this mode, because a shorter ray would make Bullet
            // skip the colliders farther along.
            return m_closestHitFraction;
        }
        // Shortening the ray to this hit means later results can only be nearer, so replacing the
        // stored one is right.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        found.assign(1, {e, r.m_hitFraction, n});
        return r.m_hitFraction;
    }
};

std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance,
                             int layerMask, QueryTriggerInteraction q, bool all) {
    Vector3 dir = Vec3::Normalized(direction);
    // The default infinite distance becomes a finite end point here, which the ray test needs.
    float len = std::min(maxDistance, kMaxQueryDistance);
    // Written as !(len > 0) so that a NaN distance is refused along with zero and negative ones.
    if (dir == Vector3(0.f) || !(len > 0.f)) return {};
    PhysicsWorldImpl& w = World();
    RayCallback cb;
    cb.world = &w;
    cb.mask = layerMask;
    cb.triggers = HitTriggers(q);
    cb.all = all;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * len);
    w.world->rayTest(cb.from, cb.to, cb);
    std::vector<RaycastHit> out;
    out.reserve(cb.found.size());
    for (auto& f : cb.found) {
        // The fraction is a share of len: with len 20 and fraction 0.25 the hit lies 5 metres
        // along the ray.
        Vector3 p = origin + dir * (len * f.fraction);
        out.push_back(MakeHit(*f.entry, p, FromBt(f.normal), len * f.fraction));
    }
    // Bullet reports hits in the order it visits objects, not by distance.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    auto hits = Cast(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return !Cast(origin, direction, maxDistance, layerMask, triggers, false).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, true);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // Raycast normalizes the difference, so the length is passed separately as the limit. Equal
    // end points give a zero direction and therefore no hit.
    return Raycast(start, end - start, hit, Vec3::Distance(start, end), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    Vector3 dir = Vec3::Normalized(direction);
    float len = std::min(maxDistance, kMaxQueryDistance);
    if (dir == Vector3(0.f) || !(len > 0.f) || !(radius > 0.f)) return false;
    PhysicsWorldImpl& w = World();
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorldImpl* world;
        int mask;
        bool triggers;
        ColliderEntry* entry = nullptr;
        btVector3 point, normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return PhysicsWorldImpl::ObjectMayAccept(
                static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderEntry* e = world->EntryOf(r.m_hitCollisionObject, child);
            if (!e || !PhysicsWorldImpl::Accepts(*e, mask, triggers)) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            entry = e;
            // Despite its name, m_hitPointLocal is in world space for a convex sweep, so it needs
            // no transform, unlike the normal.
            point = r.m_hitPointLocal;
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.world = &w;
    cb.mask = layerMask;
    cb.triggers = HitTriggers(q);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
    w.world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.entry) return false;
    // The distance is how far the sphere's centre travels, not how far away the contact is: a
    // sphere of radius 1 sent straight at a wall 5 metres away reports about 4.
    hit = MakeHit(*cb.entry, FromBt(cb.point), FromBt(cb.normal), len * cb.m_closestHitFraction);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    // Zero is accepted as a point test, while negative and NaN radii find nothing.
    if (!(radius >= 0.f)) return out;
    PhysicsWorldImpl& w = World();
    const bool triggers = HitTriggers(q);
    // A tiny minimum keeps the shape from having no size when the radius is zero.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is never added to the world, so it cannot appear in other
    // queries.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    w.ForEachOverlap(
        probe, [&](const btCollisionObject* obj) { return PhysicsWorldImpl::ObjectMayAccept(obj, triggers); },
        [&](ColliderEntry& e) {
            // One collider may be reported more than once, so the search of out keeps the result
            // free of duplicates.
            if (PhysicsWorldImpl::Accepts(e, layerMask, triggers) &&
                std::find(out.begin(), out.end(), e.collider) == out.end())
                out.push_back(e.collider);
        });
    return out;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    return !OverlapSphere(center, radius, layerMask, q).empty();
}

void Physics::SyncTransforms() {
    // Runs the same sync that begins a physics step, without advancing the simulation.
    World().SyncFromTransforms();
}

}  // namespace engine
