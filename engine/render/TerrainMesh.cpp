#include "engine/render/TerrainMesh.h"

namespace engine {

namespace {
float Speckle(const Vector3& p) {
    // A cheap stable hash of the position: patches of dry grass without a texture.
    float s = std::sin(p.x * 0.173f + p.z * 0.091f) * std::sin(p.z * 0.137f - p.x * 0.057f);
    return Mathf::Clamp01(s * 0.5f + 0.5f);
}
}  // namespace

Color TerrainMesh::ColorAt(const TerrainColors& c, const Vector3& p, const Vector3& n) {
    const float above = p.y - c.waterLevel;
    Color base = Color::Lerp(c.grass, c.grassDry, Speckle(p));
    if (above < c.sandBand) {
        float t = Mathf::InverseLerp(c.sandBand, c.sandBand * 0.4f, above);
        base = Color::Lerp(base, c.sand, t);
    }
    if (above < -0.3f) base = Color::Lerp(c.sand, c.underwater, Mathf::Clamp01(-above / 3.f));
    const float steep = Mathf::InverseLerp(c.rockSlope + 0.08f, c.rockSlope - 0.08f, n.y);
    base = Color::Lerp(base, c.rock, steep);
    if (p.y > c.snowHeight)
        base = Color::Lerp(base, c.snow, Mathf::Clamp01((p.y - c.snowHeight) / 4.f) * n.y);
    base.a = 1.f;
    return base;
}

MeshPtr TerrainMesh::Build(const Heightfield& f, const TerrainColors& colors, int i0, int j0, int i1, int j1,
                           float uvScale) {
    i0 = std::clamp(i0, 0, f.samplesX - 1);
    i1 = std::clamp(i1, i0, f.samplesX - 1);
    j0 = std::clamp(j0, 0, f.samplesZ - 1);
    j1 = std::clamp(j1, j0, f.samplesZ - 1);
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            Vector3 p = f.SamplePosition(i, j);
            // Central differences on the samples: the same on both sides of a chunk border.
            Vector3 n = Vec3::Normalized(
                Vector3(f.At(i - 1, j) - f.At(i + 1, j), 2.f * f.cellSize, f.At(i, j - 1) - f.At(i, j + 1)));
            pos.push_back(p);
            nrm.push_back(n);
            uv.emplace_back(p.x / uvScale, p.z / uvScale);
            col.push_back(ColorAt(colors, p, n));
        }
    std::vector<std::uint32_t> idx;
    const auto row = static_cast<std::uint32_t>(i1 - i0 + 1);
    for (int j = 0; j < j1 - j0; ++j)
        for (int i = 0; i < i1 - i0; ++i) {
            const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1, c = a + row, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    auto m = std::make_shared<Mesh>("Terrain");
    m->SetVertices(std::move(pos));
    m->SetNormals(std::move(nrm));
    m->SetUVs(std::move(uv));
    m->SetColors(std::move(col));
    m->SetTriangles(std::move(idx));
    return m;
}

std::vector<MeshPtr> TerrainMesh::BuildChunks(const Heightfield& f, const TerrainColors& colors,
                                              int chunkCells) {
    chunkCells = std::max(chunkCells, 1);
    std::vector<MeshPtr> out;
    for (int j = 0; j < f.samplesZ - 1; j += chunkCells)
        for (int i = 0; i < f.samplesX - 1; i += chunkCells)
            out.push_back(Build(f, colors, i, j, std::min(i + chunkCells, f.samplesX - 1),
                                std::min(j + chunkCells, f.samplesZ - 1)));
    return out;
}

}  // namespace engine
