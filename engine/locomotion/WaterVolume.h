#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;

// A body of water animals swim in: the collider on the same object (a trigger box, usually)
// is the water and its top is the surface. Only its outline and its top count: a point is
// in the water when it lies within the outline and below the surface, however deep. So a
// thin slab at the surface is enough, and cheaper for the physics than a box down to the bed.
// A trigger collider on the "Water" layer without this component is water too (the animal
// controller meets it through its trigger callbacks).
class WaterVolume : public Behaviour {
public:
    Collider* collider() const;
    float surfaceHeight() const;
    bool Contains(const Vector3& worldPoint) const;

    // The enabled water volume of the current engine that contains the point (the one with
    // the highest surface if several do), or null.
    static WaterVolume* FindAt(const Vector3& worldPoint);
    // The same tests for any collider taken as water.
    static float SurfaceOf(const Collider& water);
    static bool ColliderContains(const Collider& water, const Vector3& worldPoint);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
