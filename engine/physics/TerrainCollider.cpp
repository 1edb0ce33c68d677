/*
 * Holds a grid of heights and turns it into a Bullet heightfield, while SampleHeight reads the
 * same grid directly without asking Bullet. SetHeights checks everything before it stores
 * anything, then raises revision_, which is the whole shape key and so stands for the grid's
 * contents.
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeBuild.h"

namespace engine {

bool TerrainCollider::SetHeights(int width, int depth, Vector2 spacing, std::vector<float> heights) {
    const std::string who = "TerrainCollider on " + (gameObject() ? gameObject()->name : std::string("?"));
    if (width < 2 || depth < 2) {
        Debug::LogError(who + ": width and depth need at least 2 samples each");
        return false;
    }
    // Written as a negated test so that NaN is refused too.
    if (!(spacing.x > 0.f) || !(spacing.y > 0.f)) {
        Debug::LogError(who + ": spacing must be positive");
        return false;
    }
    if (heights.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(depth)) {
        Debug::LogError(who + ": heights holds " + std::to_string(heights.size()) +
                        " values, width × depth is " + std::to_string(width * depth));
        return false;
    }
    // The range stays in locals until the loop has passed every value, so a refusal leaves the old
    // field whole.
    float lo = heights[0], hi = heights[0];
    for (float h : heights) {
        if (!std::isfinite(h)) {
            Debug::LogError(who + ": heights has a non-finite value");
            return false;
        }
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    width_ = width;
    depth_ = depth;
    spacing_ = spacing;
    heights_ = std::move(heights);
    minHeight_ = lo;
    maxHeight_ = hi;
    ++revision_;
    return true;
}

float TerrainCollider::SampleHeight(const Vector3& worldPosition) const {
    if (width_ < 2) return 0.f;
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    // The grid starts at its corner, so this is the world position of sample (0, 0).
    Vector3 origin = t->position() + center * s;
    float fx = (worldPosition.x - origin.x) / (spacing_.x * s.x);
    float fz = (worldPosition.z - origin.z) / (spacing_.y * s.z);
    fx = Mathf::Clamp(fx, 0.f, static_cast<float>(width_ - 1));
    fz = Mathf::Clamp(fz, 0.f, static_cast<float>(depth_ - 1));
    // Stops one short of the last sample so that x + 1 exists: with 5 samples, fx = 4 gives x = 3
    // and u = 1, which is the far edge.
    int x = std::min(static_cast<int>(fx), width_ - 2);
    int z = std::min(static_cast<int>(fz), depth_ - 2);
    float u = fx - x, v = fz - z;
    auto h = [&](int i, int j) { return heights_[static_cast<std::size_t>(j) * width_ + i]; };
    // The quad is split along (x, z)-(x+1, z+1), as the collision shape splits it.
    float y = u < v ? h(x, z) + u * (h(x + 1, z + 1) - h(x, z + 1)) + v * (h(x, z + 1) - h(x, z))
                    : h(x, z) + u * (h(x + 1, z) - h(x, z)) + v * (h(x + 1, z + 1) - h(x + 1, z));
    return origin.y + y * s.y;
}

Collider::ShapeKey TerrainCollider::shapeKey() const {
    return {static_cast<float>(revision_), 0, 0, 0, 0, 0, 0, 0};
}

void TerrainCollider::BuildShape(ShapeBuild& out, const Vector3& scale) const {
    if (width_ < 2) {
        // Nothing set yet: a flat 1 m square keeps the world consistent until heights arrive.
        out.floats.assign(4, 0.f);
        auto hf = std::make_unique<btHeightfieldTerrainShape>(2, 2, out.floats.data(), 0.f, 0.f, 1, false);
        // The single cell is 1 unit wide and centred on the shape's origin, so half the scale as
        // offset puts its corner at the object's origin.
        hf->setLocalScaling(btVector3(scale.x, 1.f, scale.z));
        out.offset = Vector3(0.5f * scale.x, 0.f, 0.5f * scale.z);
        out.shape = std::move(hf);
        return;
    }
    // Bullet keeps a pointer to the samples: the build owns its own copy.
    out.floats = heights_;
    auto hf = std::make_unique<btHeightfieldTerrainShape>(width_, depth_, out.floats.data(), minHeight_,
                                                          maxHeight_, 1, false);
    // Bullet's grid has unit cells, so spacing goes into the X and Z scaling; heights are already
    // metres and take only the object's scale.
    hf->setLocalScaling(btVector3(spacing_.x * scale.x, scale.y, spacing_.y * scale.z));
    // Builds the height ranges Bullet uses to skip parts of the field in ray casts.
    hf->buildAccelerator();
    // Bullet centres the field on its box, including the middle of the height range. With 5 × 5
    // samples 2 m apart, heights from 1 to 3 and scale 1, the offset is (4, 2, 4).
    out.offset =
        Vector3(0.5f * (width_ - 1) * spacing_.x * scale.x, 0.5f * (minHeight_ + maxHeight_) * scale.y,
                0.5f * (depth_ - 1) * spacing_.y * scale.z);
    out.shape = std::move(hf);
}

}  // namespace engine
