/*
 * Builds basic shapes as meshes. Round shapes are written as a profile of rings, each with a
 * radius, height, normal and v coordinate, which AppendLathe() sweeps round the Y axis; the
 * sphere, capsule, cylinder and cone differ only in the profile they pass on. The box and the flat
 * grid lay out their own vertices, and the water surface is such a grid with its cell counts
 * worked out from a cell size. Profiles run from bottom to top, since the triangle order relies on
 * that to face outwards.
 */
#include "engine/render/ProceduralMeshes.h"

namespace engine {

namespace {

// Positions must go in first, because Mesh checks the other lists and the indices against the
// vertex count.
MeshPtr MakeMesh(const char* name, std::vector<Vector3> pos, std::vector<Vector3> nrm,
                 std::vector<Vector2> uv, std::vector<std::uint32_t> idx) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(pos));
    m->SetNormals(std::move(nrm));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(idx));
    return m;
}

}  // namespace

// Adds to the caller's lists, so several lathes can share one mesh. Positions, normals and UVs
// should be equally long on entry, as the new indices count from the end of the positions.
void ProceduralMeshes::AppendLathe(const std::vector<LatheRing>& profile, int segments,
                                   std::vector<Vector3>& pos, std::vector<Vector3>& nrm,
                                   std::vector<Vector2>& uv, std::vector<std::uint32_t>& idx) {
    segments = std::max(segments, 3);
    const auto base = static_cast<std::uint32_t>(pos.size());
    // With 8 segments a ring has 9 vertices; the first and last share a place but have u = 0 and u
    // = 1.
    const auto stride = static_cast<std::uint32_t>(segments + 1);  // the seam repeats for the UVs
    for (const LatheRing& r : profile) {
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments);
            const float a = t * 2.f * Mathf::PI;
            const float c = std::cos(a), s = std::sin(a);
            pos.emplace_back(r.radius * c, r.y, r.radius * s);
            // The profile's normal is flat, x pointing away from the axis and y up, and is turned
            // by the same angle as the position.
            nrm.push_back(Vec3::Normalized(Vector3(r.normal.x * c, r.normal.y, r.normal.x * s)));
            uv.emplace_back(t, r.v);
        }
    }
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        // A ring of radius zero is a single point, so a triangle with two corners on it has no
        // area. Each band therefore loses one triangle per segment at a pole, and a band between
        // two poles vanishes.
        const bool lowPole = profile[k].radius <= 0.f, highPole = profile[k + 1].radius <= 0.f;
        if (lowPole && highPole) continue;
        // Two rings in one place only change the normals (a hard edge): no band between them.
        if (profile[k].radius == profile[k + 1].radius && profile[k].y == profile[k + 1].y) continue;
        for (int i = 0; i < segments; ++i) {
            // With base 0 and 8 segments, k = 1 and i = 2 give a = 11, b = 12 on the lower ring
            // and c = 20, d = 21 above them.
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(k) * stride + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1, c = a + stride, d = c + 1;
            // Angles grow from +X towards +Z, so (a, c, b) faces away from the axis.
            if (!lowPole) idx.insert(idx.end(), {a, c, b});
            if (!highPole) idx.insert(idx.end(), {b, c, d});
        }
    }
}

MeshPtr ProceduralMeshes::Lathe(const std::vector<LatheRing>& profile, int segments) {
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    AppendLathe(profile, segments, pos, nrm, uv, idx);
    auto m = MakeMesh("Lathe", std::move(pos), std::move(nrm), std::move(uv), std::move(idx));
    return m;
}

// Describes a sphere of radius 1 as rings + 1 entries; 2 rings give the south pole, the equator
// and the north pole.
std::vector<LatheRing> ProceduralMeshes::SphereProfile(int rings) {
    rings = std::max(rings, 2);
    std::vector<LatheRing> p;
    for (int k = 0; k <= rings; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(rings);
        const float phi = -Mathf::PI * 0.5f + t * Mathf::PI;  // south pole to north pole
        // The poles are set to exactly zero because a float cosine of 90 degrees is not, and
        // AppendLathe() finds poles by testing the radius against zero.
        const float r = k == 0 || k == rings ? 0.f : std::cos(phi);
        p.push_back({r, std::sin(phi), Vector2(std::cos(phi), std::sin(phi)), t});
    }
    return p;
}

MeshPtr ProceduralMeshes::Sphere(float radius, int segments, int rings) {
    auto profile = SphereProfile(rings);
    // Only the radius and height scale; the normals are directions and keep their length of 1.
    for (auto& r : profile) {
        r.radius *= radius;
        r.y *= radius;
    }
    auto m = Lathe(profile, segments);
    m->name = "Sphere";
    return m;
}

MeshPtr ProceduralMeshes::Capsule(float radius, float height, int segments, int rings) {
    rings = std::max(rings, 2);
    // The height includes both round ends, so this is half the straight part: radius 0.5 and
    // height 2 give 0.5. A height below two radii gives a plain sphere.
    const float half = std::max(height * 0.5f - radius, 0.f);
    std::vector<LatheRing> p;
    const float total = std::max(height, 2.f * radius);
    for (int k = 0; k <= rings; ++k) {  // lower half-sphere
        const float phi =
            -Mathf::PI * 0.5f + static_cast<float>(k) / static_cast<float>(rings) * Mathf::PI * 0.5f;
        const float y = -half + std::sin(phi) * radius;
        // Here v follows the height, from 0 at the bottom to 1 at the top, so the texture is not
        // squeezed into the ends.
        p.push_back({k == 0 ? 0.f : std::cos(phi) * radius, y, Vector2(std::cos(phi), std::sin(phi)),
                     (y + total * 0.5f) / total});
    }
    // Starts with a second ring at full radius; the band between it and the last lower ring is the
    // straight side. When there is no straight part the two coincide and AppendLathe() skips the
    // band.
    for (int k = 0; k <= rings; ++k) {  // upper half-sphere
        const float phi = static_cast<float>(k) / static_cast<float>(rings) * Mathf::PI * 0.5f;
        const float y = half + std::sin(phi) * radius;
        p.push_back({k == rings ? 0.f : std::cos(phi) * radius, y, Vector2(std::cos(phi), std::sin(phi)),
                     (y + total * 0.5f) / total});
    }
    auto m = Lathe(p, segments);
    m->name = "Capsule";
    return m;
}

MeshPtr ProceduralMeshes::Cylinder(float radius, float height, int segments, bool capped) {
    const float h = height * 0.5f;
    // Caps and side have their own rings so the edges stay sharp.
    std::vector<LatheRing> p = {{0.f, -h, {0, -1}, 0.f},    {radius, -h, {0, -1}, 0.1f},
                                {radius, -h, {1, 0}, 0.1f}, {radius, h, {1, 0}, 0.9f},
                                {radius, h, {0, 1}, 0.9f},  {0.f, h, {0, 1}, 1.f}};
    // Keeps only the two side rings. The braced list copies them before p is overwritten.
    if (!capped) p = {p[2], p[3]};
    auto m = Lathe(p, segments);
    m->name = "Cylinder";
    return m;
}

// The base lies at y = 0 and the tip at y = height, unlike the cylinder, which is centred on the
// origin.
MeshPtr ProceduralMeshes::Cone(float radius, float height, int segments, bool capped) {
    // The side runs along (-radius, height) in the profile, so (height, radius) is perpendicular
    // to it: radius 3 and height 4 give (0.8, 0.6).
    const Vector2 side = glm::normalize(Vector2(height, radius));
    std::vector<LatheRing> p = {{0.f, 0.f, {0, -1}, 0.f},
                                {radius, 0.f, {0, -1}, 0.2f},
                                {radius, 0.f, side, 0.2f},
                                {0.f, height, side, 1.f}};
    if (!capped) p = {p[2], p[3]};
    auto m = Lathe(p, segments);
    m->name = "Cone";
    return m;
}

MeshPtr ProceduralMeshes::Box(const Vector3& size) {
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    const Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {Vec3::right, Vec3::left, Vec3::up, Vec3::down, Vec3::forward, Vec3::back};
    // Each face has its own 4 vertices, 24 in all, so the edges stay sharp and every face shows
    // the whole texture.
    for (const Vector3& n : normals) {
        // The v axis must not be parallel to the normal, or the cross product below would be zero.
        const Vector3 v = std::fabs(n.y) > 0.5f ? Vec3::forward : Vec3::up;
        const Vector3 u = glm::cross(v, n);  // u × v = n
        const auto base = static_cast<std::uint32_t>(pos.size());
        // The products go by component, so each axis picks its own half size: for size (2, 4, 6)
        // the +X face is centred at (1, 0, 0), and dv is (0, 2, 0).
        const Vector3 c = n * h, du = u * h, dv = v * h;
        pos.insert(pos.end(), {c - du - dv, c + du - dv, c + du + dv, c - du + dv});
        nrm.insert(nrm.end(), 4, n);
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return MakeMesh("Box", std::move(pos), std::move(nrm), std::move(uv), std::move(idx));
}

// The grid is centred on the origin with one more vertex than cells each way: 2 by 1 cells have 6
// vertices and 4 triangles.
MeshPtr ProceduralMeshes::Plane(float width, float depth, int cellsX, int cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cellsX);
            const float v = static_cast<float>(z) / static_cast<float>(cellsZ);
            pos.emplace_back((u - 0.5f) * width, 0.f, (v - 0.5f) * depth);
            nrm.push_back(Vec3::up);
            uv.emplace_back(u, v);
        }
    const auto row = static_cast<std::uint32_t>(cellsX + 1);
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            const std::uint32_t b = a + 1, c = a + row, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});  // facing +Y
        }
    return MakeMesh("Plane", std::move(pos), std::move(nrm), std::move(uv), std::move(idx));
}

MeshPtr ProceduralMeshes::WaterSurface(float width, float depth, float cellSize) {
    // The lower limit also keeps a zero or negative cell size out of the divisions.
    cellSize = std::max(cellSize, 0.1f);
    // Rounding up makes cells no larger than asked: width 10 at size 3 gives 4 cells of 2.5. Past
    // 256 cells a side the cells stretch instead, which holds the grid to 257 × 257 vertices.
    const int cx = std::clamp(static_cast<int>(std::ceil(width / cellSize)), 1, 256);
    const int cz = std::clamp(static_cast<int>(std::ceil(depth / cellSize)), 1, 256);
    auto m = Plane(width, depth, cx, cz);
    m->name = "Water";
    return m;
}

}  // namespace engine
