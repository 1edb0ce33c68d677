#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// An upright cylinder that agents keep out of: a body moved by something else than the crowd
// (the player's animal, a cart). It does not cut the mesh; after every crowd step each agent that
// overlaps it is slid out along the mesh, just far enough that the two circles touch, and loses the
// part of its velocity that points inside. So an agent whose destination lies inside the cylinder
// waits at its edge instead of walking into it. An agent against a wall may stay partly inside.
class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle& o);
    ~NavMeshObstacle() override;

    float radius = 0.5f;     // m, horizontal
    float height = 2.f;      // m, from the bottom up
    Vector3 center{0.f};     // local point at the middle of the cylinder's height
    bool pushAgents = true;  // off: agents may walk through it

    // The cylinder in world space: its bottom centre, radius and height (scaled with the object).
    Vector3 WorldBottom() const;
    float WorldRadius() const;
    float WorldHeight() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend struct NavMeshSystemImpl;
    bool registered_ = false;
};

}  // namespace engine
