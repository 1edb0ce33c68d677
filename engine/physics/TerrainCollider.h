#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A height field over the object's local XZ plane: width samples along +X and depth samples
// along +Z, spacing metres apart, starting at the object's origin (plus center). Heights are
// metres along local +Y, row by row: heights[z * width + x].
class TerrainCollider : public Collider {
public:
    // Refuses (with an error in the log, keeping the old data) fewer than 2×2 samples, a
    // non-positive spacing, a height count other than width × depth, or a non-finite height.
    bool SetHeights(int width, int depth, Vector2 spacing, std::vector<float> heights);

    int width() const { return width_; }
    int depth() const { return depth_; }
    Vector2 spacing() const { return spacing_; }
    const std::vector<float>& heights() const { return heights_; }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }
    // World height of the surface under a world point (same triangles as the collision
    // shape), ignoring the object's rotation; the nearest edge height outside the field.
    float SampleHeight(const Vector3& worldPosition) const;

    bool concave() const override { return true; }
    ShapeKey shapeKey() const override;
    void BuildShape(ShapeBuild& out, const Vector3& scale) const override;

private:
    int width_ = 0, depth_ = 0;
    Vector2 spacing_{1.f};
    std::vector<float> heights_;
    float minHeight_ = 0.f, maxHeight_ = 0.f;
    int revision_ = 0;
};

}  // namespace engine
