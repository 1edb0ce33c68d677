/*
 * Box arithmetic on a centre and half-size, from which the corners and full size are worked out on
 * demand. Growing a box to take in a point or box goes through its corners and back, while the
 * overlap and containment tests compare centre distances with half-sizes and count touching as
 * inside.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box: centre and half-size, in whatever space its owner says.
struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};

    // A default box is a single point at the origin, so encapsulating (2, 0, 0) into it gives a
    // box reaching from x = 0 to x = 2.
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) {
        return Bounds((mn + mx) * 0.5f, mx - mn);
    }

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 d = glm::abs(b.center - center);
        Vector3 e = extents + b.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    // The box around this box moved by m (exact for rotations: it encloses all eight corners).
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 c = Vector3(m * Vector4(center, 1.f));
        // Absolute values keep negative matrix terms from shrinking the box: extents (1, 2, 3)
        // turned 90 degrees about Z become (2, 1, 3).
        Vector3 e{0.f};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * extents[j];
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace engine
