#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Follows a target from behind and above, orbiting with Orbit (stick deltas, in degrees per unit)
// or the mouse (degrees per pixel), zooming with Zoom (wheel). Runs in LateUpdate, after the
// target moved.
//
// With the masks set it keeps a clear view: a sphere of collisionRadius swept from the target
// back to the wanted place stops in front of the first obstacle (terrain, trees, rocks, animals
// walking into the lens), so the camera pulls in at once and eases back out; ground rising close
// behind lifts the view over it instead. It never sinks below floorMask's surfaces (ground, and
// water's trigger volumes too).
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
    float followSharpness = 10.f;     // higher: tighter follow of the target (1/s); 0 snaps
    bool followTargetHeading = true;  // drift behind the target when not orbiting
    float headingReturnDelay = 1.5f;  // seconds after the last orbit before it drifts back

    float yaw = 0.f;  // degrees around +Y, 0 = looking along +Z
    float pitch = 20.f;
    // Reads the mouse through Input each frame: motion orbits while this mouse button is held
    // (or always with mouseLook, when the game holds the pointer), the wheel zooms.
    bool useInput = true;
    int orbitMouseButton = 1;  // 0 left, 1 right, 2 middle, -1 always
    bool mouseLook = false;    // orbit on every motion, button or not
    // 40 pixels of drag turn the view 15 degrees: enough to look round without overshooting.
    float degreesPerPixel = 0.375f;
    bool invertY = false;  // mouse up looks down

    // Layers the camera never passes through (0: it goes through everything).
    int obstacleMask = 0;
    // Layers whose surfaces the camera stays above, triggers included (0: no floor).
    int floorMask = 0;
    float floorClearance = 0.35f;  // metres above the floor
    float collisionRadius = 0.3f;  // metres: kept clear round the lens (above the near plane)
    // Wide tops on narrow colliders (crowns on trunks): the line of sight keeps overheadRadius
    // from these layers' colliders where it passes more than overheadAbove over the focus, so
    // the camera comes in front of a crown it would look through (0: not looked for).
    int overheadMask = 0;
    float overheadRadius = 0.8f;  // metres
    float overheadAbove = 0.6f;   // metres over the focus
    float pullOutSpeed = 4.f;     // metres per second back out once the way is clear
    // Degrees the view may rise over the player's own pitch to look over ground close behind
    // (0: never); past that it pulls in. A bigger lift tips the view down onto the animal and
    // loses the horizon.
    float maxLift = 20.f;
    float liftSharpness = 3.f;  // 1/s: eases toward the lift it wants, up and back down
    float liftSpeed = 30.f;     // degrees per second at most
    // Metres round the target's middle that see-through props (trees) give way in, when they
    // stand between the lens and the target; handed to the Camera on this object each frame
    // (0: they stay solid).
    float seeThroughRadius = 0.f;

    void Orbit(float dx, float dy);
    // Mouse motion in pixels (+y up), with the sensitivity and invert-Y applied.
    void OrbitByPixels(float dx, float dy);
    void Zoom(float delta);
    // Jumps to the wanted place at once (after a teleport or a scene load).
    void Snap();
    // The distance in use now: `distance`, or less while something is in the way.
    float currentDistance() const { return current_; }

    void Start() override;
    void LateUpdate() override;

protected:
    void RemapReferences(const CloneMap& map) override { map.Remap(target); }

private:
    Vector3 Focus() const;
    // How far back from the focus the camera can go along `back`, up to `distance`; the layer of
    // what stopped it, if anything, goes to blockedBy.
    float ClearDistance(const Vector3& focus, const Vector3& back, int* blockedBy = nullptr) const;
    // The clear way back at this pitch (aimed above the floor), its direction in `back`.
    float Reach(const Vector3& focus, float atPitch, Vector3& back, int* blockedBy = nullptr) const;
    // The steepest the view may look down now: the player's pitch and the lift's room over it.
    float SteepestPitch() const;
    Vector3 AboveFloor(Vector3 p) const;
    void Place(const Vector3& focus, float dt, bool snap);
    float sinceOrbit_ = 1e9f;
    float current_ = 0.f;
    float lift_ = 0.f;  // degrees added to the pitch to look over ground close behind
    Vector3 focus_{0.f};
    bool placed_ = false;
};

}  // namespace engine
