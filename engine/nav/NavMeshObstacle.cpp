/*
 * Ties an obstacle's enabled state to the navigation system's obstacle list and derives its
 * world-space cylinder from the transform. Enabling creates or finds the system through the
 * current engine; disabling and destruction tolerate either being gone.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavMeshSystemImpl.h"

namespace engine {

namespace {
NavMeshSystemImpl* SystemOrNull() {
    Engine* e = Engine::CurrentOrNull();
    NavMeshSystem* s = e ? e->FindSubsystem<NavMeshSystem>() : nullptr;
    return s ? &s->impl() : nullptr;
}
}  // namespace

// registered_ is left out, so it stays false and the copy's own OnEnable can add it to the list.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& o)
    : Behaviour(o), radius(o.radius), height(o.height), center(o.center), pushAgents(o.pushAgents) {}

NavMeshObstacle::~NavMeshObstacle() {
    if (registered_)
        if (NavMeshSystemImpl* s = SystemOrNull()) s->Unregister(*this);
}

void NavMeshObstacle::OnEnable() {
    Engine::Current().GetSubsystem<NavMeshSystem>().impl().Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavMeshSystemImpl* s = SystemOrNull()) s->Unregister(*this);
}

Vector3 NavMeshObstacle::WorldBottom() const {
    // Only the centre follows rotation; the half height is taken off along world Y, keeping the
    // cylinder upright.
    const Transform* t = transform();
    return t->TransformPoint(center) - Vector3(0.f, WorldHeight() * 0.5f, 0.f);
}

float NavMeshObstacle::WorldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.z));
}

float NavMeshObstacle::WorldHeight() const {
    return height * std::fabs(transform()->lossyScale().y);
}

}  // namespace engine
