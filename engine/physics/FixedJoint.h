#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in their pose relative to each other.
class FixedJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

}  // namespace engine
