#pragma once
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Queries against the current engine's physics world. They see colliders as of the last
// physics step, plus colliders enabled or reshaped since (a static collider moved from code
// since the last step is seen at its old place until the next step or SyncTransforms()).
// Layer masks select objects by layer (bit n = layer n); the default takes every layer.
class Physics {
public:
    static constexpr int AllLayers = LayerMask::Everything;
    static inline Vector3 gravity{0.f, -9.81f, 0.f};  // m/s²
    // What QueryTriggerInteraction::UseGlobal means.
    static inline bool queriesHitTriggers = true;

    // The nearest hit along the ray within maxDistance metres (direction need not be unit length).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders the sphere already overlaps at the start are missed.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether any collider touches the sphere.
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching the sphere (valid for this frame; keep Ref<Collider> beyond it).
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Pushes Transforms moved since the last step into the world now.
    static void SyncTransforms();
};

}  // namespace engine
