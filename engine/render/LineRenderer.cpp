/*
 * Holds a line's points and derives their world positions and bounding box.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0.f);
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // World-space points ignore the object's transform; local ones pass through it on each call.
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (auto& p : positions_) out.push_back(transform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto pts = WorldPositions();
    // Without points, the box has no size and sits at the object.
    if (pts.empty()) return Bounds(transform()->position(), Vector3(0.f));
    Bounds b(pts[0], Vector3(0.f));
    for (auto& p : pts) b.Encapsulate(p);
    // Points have no thickness, so the box grows by the ribbon's wider end.
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

}  // namespace engine
