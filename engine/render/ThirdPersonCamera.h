#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Follows a target from behind and above, orbiting with Orbit (mouse or stick deltas) and
// zooming with Zoom (wheel), by itself from Input's mouse axes unless useInput is off. Runs in
// LateUpdate, after the target moved. Collision-free: it does not push in front of walls.
class ThirdPersonCamera final : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 6.f;  // world units behind the target
    float height = 1.2f;   // world units above the target's origin that it looks at
    float minDistance = 2.f;
    float maxDistance = 20.f;
    float minPitch = -10.f;  // degrees (positive looks down on the target)
    float maxPitch = 70.f;
    float orbitSpeed = 0.25f;         // degrees per unit of Orbit input
    float zoomSpeed = 1.f;            // world units per unit of Zoom input
    float followSharpness = 10.f;     // higher: tighter follow (1/s); 0 snaps
    bool followTargetHeading = true;  // drift behind the target when not orbiting
    float headingReturnDelay = 1.5f;  // seconds after the last orbit before it drifts back

    float yaw = 0.f;  // degrees around +Y, 0 = looking along +Z
    float pitch = 20.f;
    // Reads the mouse through Input each frame: "Mouse X" / "Mouse Y" orbit while this mouse
    // button is held (-1: always, as in game), the wheel zooms.
    bool useInput = true;
    int orbitMouseButton = 1;      // 0 left, 1 right, 2 middle, -1 always
    float inputOrbitSpeed = 40.f;  // Orbit units per unit of the mouse axes (0.1 per pixel)

    void Orbit(float dx, float dy);
    void Zoom(float delta);
    // Jumps to the wanted place at once (after a teleport or a scene load).
    void Snap();

    void Start() override;
    void LateUpdate() override;

protected:
    void RemapReferences(const CloneMap& map) override { map.Remap(target); }

private:
    Vector3 Wanted() const;
    float sinceOrbit_ = 1e9f;
    bool placed_ = false;
};

}  // namespace engine
