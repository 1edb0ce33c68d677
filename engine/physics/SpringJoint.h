#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Pulls the anchors together like an elastic band once they are further apart than
// maxDistance (and apart when closer than minDistance); rotation is free.
class SpringJoint : public Joint {
public:
    float spring = 10.f;  // newtons per metre of stretch
    float damper = 0.2f;  // newtons per m/s of stretching speed
    float minDistance = 0.f;
    float maxDistance = 0.f;

    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
    bool usesConstraint() const override { return false; }
    void ApplyForces(btRigidBody& a, btRigidBody* b, const btTransform& frameA, const btTransform& frameB,
                     float dt) const override;
    std::array<float, 8> jointKey() const override;
};

}  // namespace engine
