/*
 * Works as a force applied to the bodies rather than as a Bullet constraint, which is why
 * CreateConstraint returns null. ApplyForces measures the gap between the two anchors and pushes
 * or pulls along the line joining them.
 */
#include "engine/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::array<float, 8> SpringJoint::jointKey() const {
    return {spring, damper, minDistance, maxDistance, 0, 0, 0, 0};
}

std::unique_ptr<btTypedConstraint> SpringJoint::CreateConstraint(btRigidBody&, btRigidBody&,
                                                                 const btTransform&,
                                                                 const btTransform&) const {
    return nullptr;
}

void SpringJoint::ApplyForces(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                              const btTransform& frameB, float) const {
    btVector3 pa = a.getWorldTransform() * frameA.getOrigin();
    // Without a second body, frameB's origin is already a world position.
    btVector3 pb = b ? b->getWorldTransform() * frameB.getOrigin() : frameB.getOrigin();
    btVector3 d = pb - pa;
    float len = d.length();
    float stretch = 0.f;
    if (len > maxDistance)
        stretch = len - maxDistance;
    else if (len < minDistance)
        stretch = len - minDistance;
    // Between minDistance and maxDistance neither spring nor damper acts; coinciding anchors give
    // no direction to divide out.
    if (stretch == 0.f || len < 1e-6f) return;
    btVector3 dir = d / len;
    btVector3 ra = pa - a.getCenterOfMassPosition();
    btVector3 va = a.getVelocityInLocalPoint(ra);
    btVector3 vb(0, 0, 0), rb(0, 0, 0);
    if (b) {
        rb = pb - b->getCenterOfMassPosition();
        vb = b->getVelocityInLocalPoint(rb);
    }
    float stretchSpeed = (vb - va).dot(dir);
    // Positive pulls a towards b. With spring 10, damper 0.2, stretch 2 and anchors parting at 5
    // m/s: 20 + 1 = 21 N.
    btVector3 f = dir * (spring * stretch + damper * stretchSpeed);
    if (!a.isStaticOrKinematicObject()) {
        a.activate();
        a.applyForce(f, ra);
    }
    if (b && !b->isStaticOrKinematicObject()) {
        b->activate();
        b->applyForce(-f, rb);
    }
}

}  // namespace engine
