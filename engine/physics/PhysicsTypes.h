#pragma once
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class ForceMode {
    Force,           // newtons, spread over the step: mass matters
    Acceleration,    // m/s², spread over the step: mass ignored
    Impulse,         // N·s, at once: mass matters
    VelocityChange,  // m/s, at once: mass ignored
};

// Whether a query reports trigger colliders. UseGlobal reads Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Bit values match the usual engine's, so masks written in content files keep their meaning.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & 126);
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// One ray or sweep hit. The pointers are valid for the frame of the query only; keep a
// Ref<Collider> to hold on to what was hit.
struct RaycastHit {
    Vector3 point{0.f};    // world space
    Vector3 normal{0.f};   // world space, unit length
    float distance = 0.f;  // metres from the query's origin
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's transform
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace engine
