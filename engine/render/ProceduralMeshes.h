#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// One ring of a surface of revolution around +Y: its radius, height and the outward normal of
// the profile there (in the radius-height plane). A radius of 0 closes the surface in a point.
struct LatheRing {
    float radius = 0.f;
    float y = 0.f;
    Vector2 normal{1.f, 0.f};  // (outward, up)
    float v = 0.f;             // texture coordinate along the profile
};

// Meshes made in code. Solids are closed, wound so that cross(b - a, c - a) of every triangle
// points out of the solid, with outward normals and UVs; centred on the origin unless noted.
struct ProceduralMeshes {
    static MeshPtr Box(const Vector3& size = Vector3(1.f));
    static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along +Y, total height including the two half-spheres (at least 2 × radius).
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.f, int segments = 20, int rings = 8);
    // capped false: open tubes and cones without their flat ends (fewer vertices for props
    // whose ends are never seen); not closed then.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24, bool capped = true);
    // Base at y = 0, tip at y = height.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.f, int segments = 24, bool capped = true);
    // Flat grid facing +Y (open), `cells` squares along each side.
    static MeshPtr Plane(float width = 10.f, float depth = 10.f, int cellsX = 10, int cellsZ = 10);
    // A finely divided plane for the waving "Water" shader (the waves move its vertices).
    static MeshPtr WaterSurface(float width, float depth, float cellSize = 2.f);

    // Revolves the profile (listed bottom to top) around +Y.
    static MeshPtr Lathe(const std::vector<LatheRing>& profile, int segments);
    // The same into existing lists (for assembling larger meshes).
    static void AppendLathe(const std::vector<LatheRing>& profile, int segments, std::vector<Vector3>& pos,
                            std::vector<Vector3>& nrm, std::vector<Vector2>& uv,
                            std::vector<std::uint32_t>& idx);
    // Profile of an ellipsoid-like body of revolution (radius 1, from y = -1 to 1).
    static std::vector<LatheRing> SphereProfile(int rings);
};

}  // namespace engine
