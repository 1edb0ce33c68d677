#pragma once
// Internal to engine/physics: what a collider hands the world to make its Bullet shape.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShapeBuild {
    std::unique_ptr<btCollisionShape> shape;
    // Storage Bullet only points to (triangle arrays, height samples); lives as long as shape.
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<float> floats;
    std::vector<int> ints;
    // Where the Bullet shape's origin sits, in the collider's frame after scaling (a heightfield
    // is centred on its box, our terrain starts at its corner).
    Vector3 offset{0.f};
};

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace engine
