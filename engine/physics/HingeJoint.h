#pragma once
#include "engine/physics/Joint.h"

namespace engine {

struct JointLimits {
    float min = 0.f;  // degrees
    float max = 0.f;  // degrees
};

// Lets the bodies turn about one axis through the anchor.
class HingeJoint : public Joint {
public:
    Vector3 axis{1.f, 0.f, 0.f};  // own object's local space
    bool useLimits = false;
    JointLimits limits;

    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
    std::array<float, 8> jointKey() const override;
};

}  // namespace engine
