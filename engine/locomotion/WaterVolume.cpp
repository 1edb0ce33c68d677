/*
 * Tests whether a point is in water and picks the volume that holds it. Volumes join a registry
 * kept per engine when enabled and leave it when disabled, so FindAt walks a short list instead of
 * the scene. Each volume hands its own collider to the static tests, which also serve colliders
 * without this component. A point counts when it is at or below the surface and inside the
 * outline; its depth plays no part.
 */
#include "engine/locomotion/WaterVolume.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// The engine's enabled water volumes, so animals need not search the scene every step.
class WaterVolumes : public Subsystem {
public:
    std::vector<Ref<WaterVolume>> live;
    void Prune() {
        live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<WaterVolume>& r) { return !r; }),
                   live.end());
    }
};

}  // namespace

Collider* WaterVolume::collider() const {
    return GetComponent<Collider>();
}

float WaterVolume::surfaceHeight() const {
    Collider* c = collider();
    return c ? SurfaceOf(*c) : transform()->position().y;
}

bool WaterVolume::Contains(const Vector3& p) const {
    Collider* c = collider();
    return c && c->enabled() && ColliderContains(*c, p);
}

float WaterVolume::SurfaceOf(const Collider& water) {
    // Boxes are read from their own size: their physics bounds exist only after a step.
    if (auto* box = dynamic_cast<const BoxCollider*>(&water)) {
        // The top is worked out in the box's local space and then transformed, so the object's
        // scale and position count: centre y 0 and size y 2 give a local top of 1, which a scale
        // of 3 puts 3 m above the object.
        Vector3 top = box->center + Vector3(0.f, box->size.y * 0.5f, 0.f);
        return box->transform()->TransformPoint(top).y;
    }
    return water.bounds().max().y;
}

bool WaterVolume::ColliderContains(const Collider& water, const Vector3& p) {
    if (p.y > SurfaceOf(water)) return false;
    if (auto* box = dynamic_cast<const BoxCollider*>(&water)) {
        // Local y is left out on purpose, so a point far below a thin slab is still in the water.
        Vector3 local = box->transform()->InverseTransformPoint(p) - box->center;
        return std::fabs(local.x) <= box->size.x * 0.5f && std::fabs(local.z) <= box->size.z * 0.5f;
    }
    Bounds b = water.bounds();
    return p.x >= b.min().x && p.x <= b.max().x && p.z >= b.min().z && p.z <= b.max().z;
}

WaterVolume* WaterVolume::FindAt(const Vector3& p) {
    Engine* e = Engine::CurrentOrNull();
    auto* reg = e ? e->FindSubsystem<WaterVolumes>() : nullptr;
    if (!reg) return nullptr;
    WaterVolume* best = nullptr;
    float bestSurface = 0.f;
    for (const auto& r : reg->live) {
        WaterVolume* w = r.get();
        if (!w || !w->isActiveAndEnabled() || !w->Contains(p)) continue;
        float s = w->surfaceHeight();
        // The strict comparison keeps the volume registered first when two surfaces are equally
        // high.
        if (!best || s > bestSurface) {
            best = w;
            bestSurface = s;
        }
    }
    return best;
}

void WaterVolume::OnEnable() {
    auto& reg = Engine::Current().GetSubsystem<WaterVolumes>();
    reg.Prune();
    reg.live.emplace_back(this);
}

void WaterVolume::OnDisable() {
    Engine* e = Engine::CurrentOrNull();
    auto* reg = e ? e->FindSubsystem<WaterVolumes>() : nullptr;
    if (!reg) return;
    reg->live.erase(std::remove_if(reg->live.begin(), reg->live.end(),
                                   [this](const Ref<WaterVolume>& r) { return !r || r.get() == this; }),
                    reg->live.end());
}

}  // namespace engine
