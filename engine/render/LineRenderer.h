#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon through a list of points, turned to face the camera; width and colour run from the
// first point to the last. Drawn unlit (with its material's colour when it has one).
class LineRenderer final : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& o) = default;

    bool useWorldSpace = true;  // else the points are in this object's space
    bool loop = false;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    float widthMultiplier = 1.f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) {
        positions_.resize(static_cast<std::size_t>(std::max(n, 0)), Vector3(0.f));
    }
    void SetPosition(int index, const Vector3& p);  // outside the list: ignored
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    Bounds bounds() const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
