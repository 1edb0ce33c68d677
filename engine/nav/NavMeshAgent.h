#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

// Walks its object over the navigation mesh, avoiding other agents. Agents move once per
// frame after Update (before LateUpdate), by the frame's game time, so they stop while the
// game is paused. Disabling the component or its object takes the agent off the mesh; enabling
// it again places it at its Transform.
//
// An agent is on the mesh when a mesh point lies close to its position (within a few metres
// up or down). One that is not (warped away, no mesh yet) stays where it is; it tries to get
// back on whenever its Transform has been moved, and when a new mesh is built.
// Moving the Transform of an agent from code teleports the agent there, keeping its destination
// (SetNextPosition instead slides it along the mesh, stopped by walls).
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& o);
    ~NavMeshAgent() override;

    float speed = 3.5f;            // m/s, top speed along the path
    float angularSpeed = 120.f;    // degrees per second the object turns towards its motion
    float acceleration = 8.f;      // m/s²
    float stoppingDistance = 0.f;  // stops this far (along the path) before the destination
    bool autoBraking = true;       // slows down to stop at stoppingDistance instead of overshooting it
    float radius = 0.5f;           // for keeping apart from other agents
    float height = 2.f;
    float baseOffset = 0.f;  // the Transform sits this far above the mesh surface
    int areaMask = -1;       // areas the agent may walk (bit n = area n)
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
    bool updatePosition = true;  // write the simulated position to the Transform
    bool updateRotation = true;  // turn the Transform towards the direction of motion

    // Asks for a path to the mesh point nearest target. False (and a warning, once) when the
    // agent is not on the mesh or no mesh point lies near the target.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    void ResetPath();
    // Metres left along the path to its end: 0 without a destination, the straight distance
    // while the path is being worked out, infinity off the mesh or when no path was found.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    NavMeshPath path() const;  // the next corners of the path (up to four)
    Vector3 steeringTarget() const;

    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    void Stop() { isStopped_ = true; }
    void Resume() { isStopped_ = false; }

    // Puts the agent on the mesh point nearest position (dropping its path); false, with the
    // agent left at position off the mesh, when no mesh point is near.
    bool Warp(const Vector3& position);
    bool isOnNavMesh() const;
    Vector3 velocity() const;  // m/s
    void SetVelocity(const Vector3& v);
    Vector3 desiredVelocity() const;
    // The simulated position; with updatePosition off the object is moved by someone else
    // and SetNextPosition brings the agent along (sliding along the mesh).
    Vector3 nextPosition() const;
    void SetNextPosition(const Vector3& p);

    // Far from the detail centre an agent takes one crowd step every few frames (see NavMesh): false
    // when the last step went by without it, so whoever drives it can think in the same rhythm.
    bool steppedLastFrame() const { return steppedNow_ || crowdIndex_ < 0; }
    // Crowd steps taken so far, so whoever looks only now and then can tell whether it moved since;
    // and the frames its steps cover now (1 near the detail centre).
    std::uint32_t stepCount() const { return stepCount_; }
    int stepStride() const { return stride_; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend struct NavMeshSystemImpl;
    int crowdIndex_ = -1;
    int turn_ = 0;  // its place in the far agents' turns, kept while its crowd slot moves
    bool registered_ = false;
    bool hasDestination_ = false;
    Vector3 destination_{0.f};
    bool isStopped_ = false;
    Vector3 lastWritten_{0.f};  // agent position last written to (or read from) the Transform
    Vector3 lastTry_{1e30f};    // where placement was last tried while off the mesh
    bool warned_ = false;
    // Frames per crowd step: 1 near the detail centre, more far from it, each step that many frames
    // long; its crowd velocity is stored that many times over (read back divided).
    int stride_ = 1;
    bool steppedNow_ = true;  // took part in this frame's crowd step
    std::uint32_t stepCount_ = 0;
    struct Applied {
        float radius = -1, height = -1, accel = -1, maxSpeed = -1, range = -1;
        int avoidance = -1, filter = -1;
    } applied_;
};

}  // namespace engine
