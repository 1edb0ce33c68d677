/*
 * Turns the local axis and degree limits into a Bullet hinge, and packs the same fields into a key
 * so that editing one makes the world rebuild the joint.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeBuild.h"

namespace engine {

std::array<float, 8> HingeJoint::jointKey() const {
    return {axis.x, axis.y, axis.z, useLimits ? 1.f : 0.f, limits.min, limits.max, 0, 0};
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    // The frames share the own object's world orientation, so the local axis maps the same
    // way into both.
    Vector3 n = Vec3::Normalized(axis);
    // A zero axis gives no direction to turn about, so X stands in for it.
    if (n == Vector3(0.f)) n = Vec3::right;
    btVector3 axisWorldLocal = ToBt(n);
    btVector3 axisA = frameA.getBasis() * axisWorldLocal;
    btVector3 axisB = frameB.getBasis() * axisWorldLocal;
    auto hinge =
        std::make_unique<btHingeConstraint>(a, b, frameA.getOrigin(), frameB.getOrigin(), axisA, axisB);
    // Bullet takes radians, so limits of -90 and 90 become about -1.571 and 1.571. Without this
    // call the hinge turns freely.
    if (useLimits) hinge->setLimit(limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad);
    return hinge;
}

}  // namespace engine
