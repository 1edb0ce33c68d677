/*
 * Turns a grid of height samples into coloured triangle meshes. Build picks the sample columns and
 * rows, adds one vertex per pair, joins them into cells and, if asked, hangs a skirt from the
 * border. BuildChunks tiles the field and calls Build for each tile. Vertices are coloured one by
 * one through ColorAt, from position and normal alone.
 */
#include "engine/render/TerrainMesh.h"

namespace engine {

namespace {
float Speckle(const Vector3& p) {
    // A cheap stable hash of the position: patches of dry grass without a texture.
    float s = std::sin(p.x * 0.173f + p.z * 0.091f) * std::sin(p.z * 0.137f - p.x * 0.057f);
    // The product of sines lies in -1..1 and is moved to 0..1, so 0 becomes an even mix of both
    // grasses.
    return Mathf::Clamp01(s * 0.5f + 0.5f);
}
}  // namespace

// Layers are painted in order, each over the last: grass, sand, underwater, rock, snow. Reordering
// them changes which one wins where they overlap.
Color TerrainMesh::ColorAt(const TerrainColors& c, const Vector3& p, const Vector3& n) {
    const float above = p.y - c.waterLevel;
    Color base = Color::Lerp(c.grass, c.grassDry, Speckle(p));
    if (above < c.sandBand) {
        // With sandBand 1.2, sand starts at 1.2 above the water, is half mixed at 0.84 and full at
        // 0.48.
        float t = Mathf::InverseLerp(c.sandBand, c.sandBand * 0.4f, above);
        base = Color::Lerp(base, c.sand, t);
    }
    if (above < -0.3f) base = Color::Lerp(c.sand, c.underwater, Mathf::Clamp01(-above / 3.f));
    // The rock edge is softened by 0.08 either side of rockSlope: at 0.72, a normal y of 0.80
    // shows no rock, 0.64 only rock.
    const float steep = Mathf::InverseLerp(c.rockSlope + 0.08f, c.rockSlope - 0.08f, n.y);
    base = Color::Lerp(base, c.rock, steep);
    if (p.y > c.snowHeight)
        base = Color::Lerp(base, c.snow, Mathf::Clamp01((p.y - c.snowHeight) / 4.f) * n.y);
    base.a = 1.f;
    return base;
}

MeshPtr TerrainMesh::Build(const Heightfield& f, const TerrainColors& colors, int i0, int j0, int i1, int j1,
                           int step, float skirt, float uvScale) {
    // A step of 0 would keep the sampling loop below from ever ending.
    step = std::max(step, 1);
    i0 = std::clamp(i0, 0, f.samplesX - 1);
    i1 = std::clamp(i1, i0, f.samplesX - 1);
    j0 = std::clamp(j0, 0, f.samplesZ - 1);
    j1 = std::clamp(j1, j0, f.samplesZ - 1);
    // Sample columns and rows, always including the chunk's last one so neighbours share edges.
    auto samples = [step](int from, int to) {
        // From 0 to 10 with step 4 gives 0, 4, 8, 10. Equal ends give a single entry, and so no
        // cells.
        std::vector<int> out;
        for (int k = from; k < to; k += step) out.push_back(k);
        out.push_back(to);
        return out;
    };
    const std::vector<int> is = samples(i0, i1), js = samples(j0, j1);
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    // Normals use the field's direct neighbours whatever the step is, so coarse and fine meshes
    // agree at the samples they share.
    auto add = [&](int i, int j, float drop) {
        Vector3 p = f.SamplePosition(i, j);
        // Central differences on the samples: the same on both sides of a chunk border.
        Vector3 n = Vec3::Normalized(
            Vector3(f.At(i - 1, j) - f.At(i + 1, j), 2.f * f.cellSize, f.At(i, j - 1) - f.At(i, j + 1)));
        // Coloured before the drop, so a skirt vertex matches the ground above it instead of
        // turning to sand or underwater.
        const Color c = ColorAt(colors, p, n);
        p.y -= drop;
        pos.push_back(p);
        nrm.push_back(n);
        uv.emplace_back(p.x / uvScale, p.z / uvScale);
        col.push_back(c);
        return static_cast<std::uint32_t>(pos.size() - 1);
    };
    for (int j : js)
        for (int i : is) add(i, j, 0.f);
    std::vector<std::uint32_t> idx;
    const auto row = static_cast<std::uint32_t>(is.size());
    for (std::size_t j = 0; j + 1 < js.size(); ++j)
        for (std::size_t i = 0; i + 1 < is.size(); ++i) {
            // Corners of the cell: b is one column on, c one row on. With row = 4, j = 1, i = 2
            // they are 6, 7, 10 and 11.
            const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1, c = a + row, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    if (skirt > 0.f) {
        // Walk the border once around; each edge gets a strip facing outwards.
        std::vector<std::pair<int, int>> ring;  // (column, row) indices into is/js
        const int w = static_cast<int>(is.size()), h = static_cast<int>(js.size());
        // Each side leaves its last corner to the next one, so no corner of a full grid is listed
        // twice: 3 by 3 samples give 8 points.
        for (int i = 0; i < w - 1; ++i) ring.emplace_back(i, 0);
        for (int j = 0; j < h - 1; ++j) ring.emplace_back(w - 1, j);
        for (int i = w - 1; i > 0; --i) ring.emplace_back(i, h - 1);
        for (int j = h - 1; j > 0; --j) ring.emplace_back(0, j);
        const std::size_t n = ring.size();
        std::vector<std::uint32_t> top(n), bottom(n);
        for (std::size_t k = 0; k < n; ++k) {
            auto [ci, rj] = ring[k];
            top[k] = static_cast<std::uint32_t>(rj) * row + static_cast<std::uint32_t>(ci);
            // Skirt vertices go after the grid's, which keeps the grid indices in top valid.
            bottom[k] = add(is[static_cast<std::size_t>(ci)], js[static_cast<std::size_t>(rj)], skirt);
        }
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t m = (k + 1) % n;
            idx.insert(idx.end(), {top[k], top[m], bottom[k], top[m], bottom[m], bottom[k]});
        }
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
                                              int chunkCells, int step, float skirt) {
    chunkCells = std::max(chunkCells, 1);
    std::vector<MeshPtr> out;
    // Chunks start on the sample where the previous one ended, and the last may be narrower: 71
    // samples with 32 cells give 0..32, 32..64 and 64..70.
    for (int j = 0; j < f.samplesZ - 1; j += chunkCells)
        for (int i = 0; i < f.samplesX - 1; i += chunkCells)
            out.push_back(Build(f, colors, i, j, std::min(i + chunkCells, f.samplesX - 1),
                                std::min(j + chunkCells, f.samplesZ - 1), step, skirt));
    return out;
}

}  // namespace engine
