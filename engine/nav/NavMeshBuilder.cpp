/*
 * Turns meshes, boxes and terrains into a tiled Detour navigation mesh. Gather checks the sources
 * and brings them into world space, and Build then cuts the ground plane into square tiles. For
 * each tile it rasterizes the geometry into a Recast height field, filters and shrinks the
 * walkable surface, applies the modifier boxes, and traces what is left into polygons that are
 * added to the mesh. Area numbers are shifted by one on the way into Recast and shifted back
 * before Detour sees them. Bad input ends the build with a message in the report and a null mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Detour accepts polygons of at most six vertices, so Recast must not merge them into larger ones.
constexpr int kVertsPerPoly = 6;
constexpr int kNotWalkableArea = 1;

// Recast keeps 0 for "nothing here": our area n is Recast area n + 1.
unsigned char RecastArea(int area) {
    // Area 0 becomes 1 and area 2 becomes 3, while area 1 becomes the null area and so counts as
    // an obstacle. Build subtracts the 1 again once the polygons are made.
    return area == kNotWalkableArea ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

struct Triangle {
    Vector3 a, b, c;
    unsigned char area;  // Recast area, before the slope test
};

// Height samples placed in the world (terrains never rotate).
struct Grid {
    // Points into the caller's source list, because the heights are not copied; the list must stay
    // unchanged until Build returns.
    const NavMeshBuildSource* src;
    Vector3 origin;  // world position of sample (0, 0)
    Vector3 step;    // world metres per sample along X and Z, and the height scale in y
    unsigned char area;
};

// A ModifierBox: its footprint (convex, world XZ) and height range.
struct Modifier {
    std::vector<float> verts;  // x, y, z per corner
    float hmin, hmax;
    unsigned char area;
    // World XZ bounds, with Z in the y component, for a quick test against a tile.
    Vector2 lo, hi;
};

// A box filled solid column by column (its faces alone would leave a hollow inside that
// Recast takes for a walkable room).
struct SolidBox {
    Matrix4x4 toLocal;
    Vector3 half;
    Vector2 lo, hi;  // world XZ bounds
    unsigned char topArea;
};

struct Geometry {
    std::vector<Triangle> triangles;
    std::vector<SolidBox> boxes;
    std::vector<Grid> grids;
    std::vector<Modifier> modifiers;
    // Starts inverted, so the first point passed to Grow sets both ends.
    Vector3 lo{1e30f}, hi{-1e30f};
    void Grow(const Vector3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
};

std::string Name(std::size_t i, const NavMeshBuildSource& s) {
    // Indexed by the enum's value, so the order here must follow NavMeshBuildSourceShape.
    static const char* kinds[] = {"Mesh", "Terrain", "Box", "ModifierBox"};
    return "source " + std::to_string(i) + " (" + kinds[static_cast<int>(s.shape)] + ")";
}

Vector3 Apply(const Matrix4x4& m, const Vector3& p) {
    return Vector3(m * Vector4(p, 1.f));
}

void BoxCorners(const NavMeshBuildSource& s, Vector3 out[8]) {
    Vector3 h = s.size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary
        // 101) is +x, -y, +z. The face table in Gather depends on this numbering.
        Vector3 c((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        out[i] = Apply(s.transform, c);
    }
}

// Convex hull of the box's footprint on XZ, counter-clockwise (monotone chain).
std::vector<Vector2> Hull(const Vector3 corners[8]) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 8; ++i) pts.emplace_back(corners[i].x, corners[i].z);
    std::sort(pts.begin(), pts.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for both chains. The first loop builds the lower one from left to right, the second the
    // upper one back to the start. A point that makes no left turn is popped, which also removes
    // duplicates: the eight corners of an upright box fall on four points in XZ, and four remain.
    std::vector<Vector2> h(pts.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f) --k;
        h[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f) --k;
        h[k++] = pts[i];
    }
    // The upper chain ends on the starting point, so the last entry repeats the first and is
    // dropped.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

// Returns an empty string on success, otherwise a message naming the first bad source. Sources
// before it are already in g by then, so g is of use only when the result is empty.
std::string Gather(const std::vector<NavMeshBuildSource>& sources, Geometry& g) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const NavMeshBuildSource& s = sources[i];
        if (s.area < 0 || s.area >= 16)
            return Name(i, s) + ": area " + std::to_string(s.area) + " is outside 0..15";
        const unsigned char area = RecastArea(s.area);
        switch (s.shape) {
            case NavMeshBuildSourceShape::Mesh: {
                if (s.indices.size() % 3 != 0) return Name(i, s) + ": index count is not a multiple of 3";
                for (std::size_t t = 0; t < s.indices.size(); t += 3) {
                    Vector3 v[3];
                    for (int k = 0; k < 3; ++k) {
                        int idx = s.indices[t + k];
                        // Checked before the vertex is read, since indices come straight from the
                        // caller.
                        if (idx < 0 || static_cast<std::size_t>(idx) >= s.vertices.size())
                            return Name(i, s) + ": index " + std::to_string(idx) + " is outside the vertices";
                        v[k] = Apply(s.transform, s.vertices[idx]);
                        g.Grow(v[k]);
                    }
                    g.triangles.push_back({v[0], v[1], v[2], area});
                }
                break;
            }
            case NavMeshBuildSourceShape::Box: {
                Vector3 c[8];
                BoxCorners(s, c);
                // A box is kept twice: as a solid for the column fill and, below, as face
                // triangles. The absolute value keeps the half extents positive for a negative
                // size, which the inside test in VerticalSpan relies on.
                SolidBox box{glm::inverse(s.transform), glm::abs(s.size) * 0.5f, Vector2(1e30f),
                             Vector2(-1e30f), area};
                for (auto& p : c) {
                    g.Grow(p);
                    box.lo = glm::min(box.lo, Vector2(p.x, p.z));
                    box.hi = glm::max(box.hi, Vector2(p.x, p.z));
                }
                g.boxes.push_back(box);
                // The faces give exact edges; the bottom is left out, the column fill covers it.
                static const int faces[5][4] = {
                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
                for (auto& f : faces) {
                    g.triangles.push_back({c[f[0]], c[f[1]], c[f[2]], area});
                    g.triangles.push_back({c[f[0]], c[f[2]], c[f[3]], area});
                }
                break;
            }
            case NavMeshBuildSourceShape::Terrain: {
                if (s.width < 2 || s.depth < 2)
                    return Name(i, s) + ": width and depth need at least 2 samples";
                // The negated comparison refuses NaN as well as zero and negative spacing.
                if (!(s.spacing.x > 0.f) || !(s.spacing.y > 0.f))
                    return Name(i, s) + ": spacing must be positive";
                if (s.heights.size() != static_cast<std::size_t>(s.width) * s.depth)
                    return Name(i, s) + ": heights holds " + std::to_string(s.heights.size()) +
                           " values, width × depth is " + std::to_string(s.width * s.depth);
                Vector3 origin = Apply(s.transform, Vector3(0.f));
                // The lengths of the matrix columns are the scale along each axis; any rotation is
                // dropped. A spacing of 2 with an x scale of 0.5 puts samples 1 m apart.
                Vector3 sx = Vector3(s.transform[0]), sy = Vector3(s.transform[1]),
                        sz = Vector3(s.transform[2]);
                Grid grid{
                    &s, origin,
                    Vector3(glm::length(sx) * s.spacing.x, glm::length(sy), glm::length(sz) * s.spacing.y),
                    area};
                float lo = s.heights[0], hi = s.heights[0];
                for (float h : s.heights) {
                    if (!std::isfinite(h)) return Name(i, s) + ": heights has a non-finite value";
                    lo = std::min(lo, h);
                    hi = std::max(hi, h);
                }
                g.Grow(origin + Vector3(0.f, lo * grid.step.y, 0.f));
                // The far edge is one step less than the sample count: 5 samples 2 m apart span 8
                // m.
                g.Grow(origin +
                       Vector3((s.width - 1) * grid.step.x, hi * grid.step.y, (s.depth - 1) * grid.step.z));
                g.grids.push_back(grid);
                break;
            }
            case NavMeshBuildSourceShape::ModifierBox: {
                Vector3 c[8];
                BoxCorners(s, c);
                Modifier m;
                m.area = area;
                m.hmin = 1e30f;
                m.hmax = -1e30f;
                for (auto& p : c) {
                    m.hmin = std::min(m.hmin, p.y);
                    m.hmax = std::max(m.hmax, p.y);
                }
                // The footprint is stored flat at hmin; the height range travels separately in
                // hmin and hmax.
                for (const Vector2& q : Hull(c)) m.verts.insert(m.verts.end(), {q.x, m.hmin, q.y});
                m.lo = Vector2(1e30f);
                m.hi = Vector2(-1e30f);
                for (auto& p : c) {
                    m.lo = glm::min(m.lo, Vector2(p.x, p.z));
                    m.hi = glm::max(m.hi, Vector2(p.x, p.z));
                }
                // Fewer than three corners means the footprint collapsed to a line or a point and
                // marks nothing. Modifiers do not call Grow either, so they cannot enlarge the
                // area that gets built.
                if (m.verts.size() >= 9) g.modifiers.push_back(std::move(m));
                break;
            }
        }
    }
    return {};
}

// The float tests are written as negated conditions, so a NaN fails them. Cell size and cell
// height must be above zero because Build divides by both.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    auto bad = [](const char* field, const char* rule) {
        return std::string("NavMeshBuildSettings.") + field + " " + rule;
    };
    if (!(s.cellSize > 0.f)) return bad("cellSize", "must be positive");
    if (!(s.cellHeight > 0.f)) return bad("cellHeight", "must be positive");
    if (!(s.agentHeight > 0.f)) return bad("agentHeight", "must be positive");
    if (!(s.agentRadius >= 0.f)) return bad("agentRadius", "must not be negative");
    if (!(s.agentClimb >= 0.f)) return bad("agentClimb", "must not be negative");
    if (!(s.agentSlope >= 0.f && s.agentSlope < 90.f)) return bad("agentSlope", "must be in [0, 90)");
    if (s.tileSize < 8 || s.tileSize > 1024) return bad("tileSize", "must be in 8..1024");
    return {};
}

// Triangles of one tile in the flat arrays Recast reads. One instance serves tile after tile, and
// Clear keeps the vectors' capacity.
struct TileBuffers {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // A triangle that is too steep is still added, with the null area, so that it blocks the way.
    // With a limit of 45 degrees walkableCos is about 0.71: a face tilted by 60 degrees has a
    // normal with y 0.5 and becomes an obstacle.
    void Add(const Vector3& a, const Vector3& b, const Vector3& c, unsigned char area, float walkableCos) {
        Vector3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has no normal, and the slope test below would divide by zero.
        if (len < 1e-12f) return;
        // Either winding counts: content meshes are not consistent about it.
        if (area != RC_NULL_AREA && std::fabs(n.y / len) <= walkableCos) area = RC_NULL_AREA;
        int base = static_cast<int>(verts.size() / 3);
        verts.insert(verts.end(), {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
        tris.insert(tris.end(), {base, base + 1, base + 2});
        areas.push_back(area);
    }
    void Clear() {
        verts.clear();
        tris.clear();
        areas.clear();
    }
};

// Where a vertical line through (x, z) crosses the box, as a world height range.
bool VerticalSpan(const SolidBox& b, float x, float z, float& y0, float& y1) {
    // The line is taken into the box's space: o is its point at world height 0 and d is one world
    // metre upwards, so the parameter t is itself a world height. For an upright box centred at
    // height 5 with half height 1, o.y is -5 and d.y is 1, which gives a range of 4 to 6.
    Vector3 o = Vector3(b.toLocal * Vector4(x, 0.f, z, 1.f));
    Vector3 d = Vector3(b.toLocal * Vector4(0.f, 1.f, 0.f, 0.f));
    float t0 = -1e30f, t1 = 1e30f;
    for (int k = 0; k < 3; ++k) {
        // The line runs parallel to this pair of faces: it either misses the box altogether or is
        // not limited by them.
        if (std::fabs(d[k]) < 1e-9f) {
            if (std::fabs(o[k]) > b.half[k]) return false;
            continue;
        }
        float a = (-b.half[k] - o[k]) / d[k], c = (b.half[k] - o[k]) / d[k];
        // Where d is negative the line meets the far face first, so the two crossings are ordered
        // before they narrow the range.
        t0 = std::max(t0, std::min(a, c));
        t1 = std::min(t1, std::max(a, c));
    }
    if (t0 > t1) return false;
    y0 = t0;
    y1 = t1;
    return true;
}

void FillBoxes(rcContext& ctx, const std::vector<SolidBox>& boxes, rcHeightfield& hf, int flagMergeThr,
               float walkableCos) {
    for (const SolidBox& b : boxes) {
        if (b.hi.x < hf.bmin[0] || b.lo.x > hf.bmax[0] || b.hi.y < hf.bmin[2] || b.lo.y > hf.bmax[2])
            continue;
        // The top is walkable when one of the box's axes stands up steeply enough.
        unsigned char area = RC_NULL_AREA;
        Matrix4x4 toWorld = glm::inverse(b.toLocal);
        // Each axis is tried because a box lying on its side stands on x or z; the absolute value
        // lets an upside-down box count too.
        for (int k = 0; k < 3; ++k)
            if (std::fabs(Vec3::Normalized(Vector3(toWorld[k])).y) > walkableCos) area = b.topArea;
        int x0 = std::max(0, static_cast<int>((b.lo.x - hf.bmin[0]) / hf.cs));
        int x1 = std::min(hf.width - 1, static_cast<int>((b.hi.x - hf.bmin[0]) / hf.cs));
        int z0 = std::max(0, static_cast<int>((b.lo.y - hf.bmin[2]) / hf.cs));
        int z1 = std::min(hf.height - 1, static_cast<int>((b.hi.y - hf.bmin[2]) / hf.cs));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                float y0, y1;
                // Sampled at the cell's centre, so cells that the box only clips at the edge get
                // nothing here and rely on the face triangles.
                if (!VerticalSpan(b, hf.bmin[0] + (x + 0.5f) * hf.cs, hf.bmin[2] + (z + 0.5f) * hf.cs, y0,
                                  y1))
                    continue;
                // Rounded outwards to whole cells: with cells 0.2 high and the field starting at
                // 0, a range of 0.5 to 1.1 becomes cells 2 to 6.
                int s0 = static_cast<int>(std::floor((y0 - hf.bmin[1]) / hf.ch));
                int s1 = static_cast<int>(std::ceil((y1 - hf.bmin[1]) / hf.ch));
                if (s1 < 0) continue;
                s0 = std::clamp(s0, 0, RC_SPAN_MAX_HEIGHT);
                s1 = std::clamp(s1, s0 + 1, RC_SPAN_MAX_HEIGHT);
                rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(s0), static_cast<unsigned short>(s1),
                          area, flagMergeThr);
            }
        }
    }
}

// Owns the intermediate Recast results of one tile. Build leaves a tile by continue at many
// points, and the destructor frees whatever had been allocated by then; pointers not yet set are
// null, which the free functions accept.
struct RecastTile {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastTile() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

}  // namespace

// Returns null with report.error set when settings, sources or bounds rule out a mesh. A single
// tile that yields nothing is skipped and the rest still get built, so report.tiles counts the
// tiles really added.
DtNavMeshPtr NavMeshBuilder::Build(const NavMeshBuildSettings& s,
                                   const std::vector<NavMeshBuildSource>& sources,
                                   NavMeshBuildReport& report) {
    const auto started = std::chrono::steady_clock::now();
    report = {};
    if (std::string e = CheckSettings(s); !e.empty()) {
        report.error = e;
        return nullptr;
    }
    Geometry g;
    if (std::string e = Gather(sources, g); !e.empty()) {
        report.error = e;
        return nullptr;
    }
    // Boxes need no test of their own because each one also added face triangles. Modifiers alone
    // are not geometry.
    if (g.triangles.empty() && g.grids.empty()) {
        report.error = "no geometry to build from (no Mesh, Box or Terrain source)";
        return nullptr;
    }
    Vector3 lo = g.lo, hi = g.hi;
    // In x and z the bounds can only cut the geometry down: ground from -50 to 50 with a size of
    // 40 around 0 is built from -20 to 20.
    if (s.boundsSize.x > 0.f && s.boundsSize.z > 0.f) {
        Vector3 half = s.boundsSize * 0.5f;
        lo = glm::max(lo, s.boundsCenter - half);
        hi = glm::min(hi, s.boundsCenter + half);
        if (s.boundsSize.y > 0.f) {
            lo.y = s.boundsCenter.y - half.y;
            hi.y = s.boundsCenter.y + half.y;
        }
    }
    // Flat ground alone would give a height range of zero; this adds one agent height above the
    // highest point.
    hi.y += s.agentHeight;
    if (!(hi.x > lo.x && hi.z > lo.z)) {
        report.error = "the build bounds hold no geometry";
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Metres become whole cells, rounded against the agent: height and radius up, climb down. With
    // cells 0.3 high, a height of 2 gives 7 cells and a climb of 0.5 gives 1; with cells 0.2 wide,
    // a radius of 0.5 gives 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Areas are divided by the cell's area: 2 square metres with cells of 0.25 m are 32 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = s.tileSize;
    // Each tile also rasterizes a rim of its neighbours, so that erosion and regions at its edge
    // come out as if the ground went on. A radius of 3 cells gives a border of 6, and a tile of 64
    // cells becomes 76 wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // Zero switches off the extra height samples inside polygons.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    const float tileWorld = cfg.tileSize * cfg.cs;
    const int tilesX = static_cast<int>(std::ceil((hi.x - lo.x) / tileWorld));
    const int tilesZ = static_cast<int>(std::ceil((hi.z - lo.z) / tileWorld));
    // Finds the smallest power of two that holds all tiles: 100 tiles need 7 bits. Tile and
    // polygon numbers share 22 bits of a Detour reference, so 7 bits for tiles leave 15, or 32768
    // polygons per tile. The limit of 14 tile bits keeps at least 256 polygons per tile.
    int tileBits = 0;
    while ((1 << tileBits) < tilesX * tilesZ) ++tileBits;
    if (tileBits > 14) {
        report.error = "NavMeshBuildSettings.tileSize: " + std::to_string(tilesX * tilesZ) +
                       " tiles are too many; raise tileSize or cellSize";
        return nullptr;
    }
    dtNavMeshParams params{};
    // The mesh origin is the same corner the tile loop counts from, so tile (tx, tz) here is tile
    // (tx, tz) in Detour.
    params.orig[0] = lo.x;
    params.orig[1] = lo.y;
    params.orig[2] = lo.z;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    DtNavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        report.error = "Detour could not make a mesh of " + std::to_string(tilesX * tilesZ) + " tiles";
        return nullptr;
    }

    // Triangles by tile, with the border every tile rasterizes around itself.
    const float border = cfg.borderSize * cfg.cs;
    // A triangle is listed in each tile whose bordered square its bounds touch. With 16 m tiles
    // from 0 and a 2 m border, one from x 17 to 18 lies in tile 1 but reaches back to 15, so tile
    // 0 gets it too.
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tilesX) * tilesZ);
    for (std::size_t i = 0; i < g.triangles.size(); ++i) {
        const Triangle& t = g.triangles[i];
        float x0 = std::min({t.a.x, t.b.x, t.c.x}) - border, x1 = std::max({t.a.x, t.b.x, t.c.x}) + border;
        float z0 = std::min({t.a.z, t.b.z, t.c.z}) - border, z1 = std::max({t.a.z, t.b.z, t.c.z}) + border;
        // The clamping leaves an empty range for triangles wholly outside the build bounds, and
        // they land in no bucket.
        int tx0 = std::max(0, static_cast<int>(std::floor((x0 - lo.x) / tileWorld)));
        int tx1 = std::min(tilesX - 1, static_cast<int>(std::floor((x1 - lo.x) / tileWorld)));
        int tz0 = std::max(0, static_cast<int>(std::floor((z0 - lo.z) / tileWorld)));
        int tz1 = std::min(tilesZ - 1, static_cast<int>(std::floor((z1 - lo.z) / tileWorld)));
        for (int tz = tz0; tz <= tz1; ++tz)
            for (int tx = tx0; tx <= tx1; ++tx)
                buckets[static_cast<std::size_t>(tz) * tilesX + tx].push_back(static_cast<int>(i));
    }

    // Created with false, which turns off Recast's logging and timers.
    rcContext ctx(false);
    const float walkableCos = std::cos(s.agentSlope * Mathf::Deg2Rad);
    TileBuffers buf;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            // Widened by the border sideways only; the height range is the same for each tile.
            float bmin[3] = {lo.x + tx * tileWorld - border, lo.y, lo.z + tz * tileWorld - border};
            float bmax[3] = {lo.x + (tx + 1) * tileWorld + border, hi.y,
                             lo.z + (tz + 1) * tileWorld + border};
            buf.Clear();
            for (int i : buckets[static_cast<std::size_t>(tz) * tilesX + tx]) {
                const Triangle& t = g.triangles[i];
                buf.Add(t.a, t.b, t.c, t.area, walkableCos);
            }
            for (const Grid& grid : g.grids) {
                const NavMeshBuildSource& src = *grid.src;
                // Only the samples around this tile are turned into triangles. Rounding down at
                // the start and up at the end includes the terrain cells that cross the tile's
                // edge.
                int x0 = std::max(0, static_cast<int>(std::floor((bmin[0] - grid.origin.x) / grid.step.x)));
                int x1 = std::min(src.width - 1,
                                  static_cast<int>(std::ceil((bmax[0] - grid.origin.x) / grid.step.x)));
                int z0 = std::max(0, static_cast<int>(std::floor((bmin[2] - grid.origin.z) / grid.step.z)));
                int z1 = std::min(src.depth - 1,
                                  static_cast<int>(std::ceil((bmax[2] - grid.origin.z) / grid.step.z)));
                auto at = [&](int x, int z) {
                    return grid.origin +
                           Vector3(x * grid.step.x,
                                   src.heights[static_cast<std::size_t>(z) * src.width + x] * grid.step.y,
                                   z * grid.step.z);
                };
                // The same split as the physics height field: along (x, z)-(x+1, z+1).
                for (int z = z0; z < z1; ++z) {
                    for (int x = x0; x < x1; ++x) {
                        Vector3 p00 = at(x, z), p10 = at(x + 1, z), p01 = at(x, z + 1),
                                p11 = at(x + 1, z + 1);
                        buf.Add(p00, p01, p11, grid.area, walkableCos);
                        buf.Add(p00, p11, p10, grid.area, walkableCos);
                    }
                }
            }
            if (buf.tris.empty()) continue;

            RecastTile rt;
            rt.hf = rcAllocHeightfield();
            if (!rt.hf ||
                !rcCreateHeightfield(&ctx, *rt.hf, cfg.width, cfg.height, bmin, bmax, cfg.cs, cfg.ch))
                continue;
            rcRasterizeTriangles(&ctx, buf.verts.data(), static_cast<int>(buf.verts.size() / 3),
                                 buf.tris.data(), buf.areas.data(), static_cast<int>(buf.areas.size()),
                                 *rt.hf, cfg.walkableClimb);
            // The solids go in before the filters, which need the finished columns to judge steps
            // and headroom.
            FillBoxes(ctx, g.boxes, *rt.hf, cfg.walkableClimb, walkableCos);
            // This filter must run before the ledge filter, because it can make a span walkable
            // again that the ledge filter had ruled out.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rt.hf);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rt.hf);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rt.hf);
            rt.chf = rcAllocCompactHeightfield();
            if (!rt.chf ||
                !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rt.hf, *rt.chf))
                continue;
            // The later steps read only the compact field, so the larger one is released early.
            // The pointer is cleared so that the destructor does not free it a second time.
            rcFreeHeightField(rt.hf);
            rt.hf = nullptr;
            // Shrinking the surface by the agent's radius comes before the modifiers, so their
            // boxes keep their exact outline instead of growing by that radius.
            if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rt.chf)) continue;
            for (Modifier& m : g.modifiers) {
                if (m.hi.x < bmin[0] || m.lo.x > bmax[0] || m.hi.y < bmin[2] || m.lo.y > bmax[2]) continue;
                // Modifiers are applied in source order, so the later one wins where two overlap.
                // Recast leaves cells that are already unwalkable as they are, so a modifier can
                // relabel or remove ground but not create it.
                rcMarkConvexPolyArea(&ctx, m.verts.data(), static_cast<int>(m.verts.size() / 3), m.hmin,
                                     m.hmax, m.area, *rt.chf);
            }
            // The regions are grown from this distance field, so it has to be built first.
            if (!rcBuildDistanceField(&ctx, *rt.chf)) continue;
            if (!rcBuildRegions(&ctx, *rt.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
                continue;
            rt.cset = rcAllocContourSet();
            if (!rt.cset ||
                !rcBuildContours(&ctx, *rt.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *rt.cset))
                continue;
            if (rt.cset->nconts == 0) continue;
            rt.pmesh = rcAllocPolyMesh();
            if (!rt.pmesh || !rcBuildPolyMesh(&ctx, *rt.cset, cfg.maxVertsPerPoly, *rt.pmesh)) continue;
            if (rt.pmesh->npolys == 0) continue;
            rt.dmesh = rcAllocPolyMeshDetail();
            if (!rt.dmesh || !rcBuildPolyMeshDetail(&ctx, *rt.pmesh, *rt.chf, cfg.detailSampleDist,
                                                    cfg.detailSampleMaxError, *rt.dmesh))
                continue;
            if (rt.pmesh->nverts >= 0xffff) continue;  // Detour indexes vertices with 16 bits

            for (int i = 0; i < rt.pmesh->npolys; ++i) {
                unsigned char a = rt.pmesh->areas[i];
                // Undoes the shift of RecastArea and gives each polygon one flag bit for its area:
                // Recast area 3 is area 2 again and gets flag 4, the same bit an area mask uses.
                int area = a == RC_NULL_AREA ? 0 : a - 1;
                rt.pmesh->areas[i] = static_cast<unsigned char>(area);
                rt.pmesh->flags[i] = static_cast<unsigned short>(1u << area);
            }
            // Recast puts a surface one cell above the geometry it came from: move it back down,
            // so agents stand on the ground rather than hover over it.
            for (int i = 0; i < rt.dmesh->nverts; ++i) rt.dmesh->verts[i * 3 + 1] -= cfg.ch;
            dtNavMeshCreateParams p{};
            p.verts = rt.pmesh->verts;
            p.vertCount = rt.pmesh->nverts;
            p.polys = rt.pmesh->polys;
            p.polyAreas = rt.pmesh->areas;
            p.polyFlags = rt.pmesh->flags;
            p.polyCount = rt.pmesh->npolys;
            p.nvp = rt.pmesh->nvp;
            p.detailMeshes = rt.dmesh->meshes;
            p.detailVerts = rt.dmesh->verts;
            p.detailVertsCount = rt.dmesh->nverts;
            p.detailTris = rt.dmesh->tris;
            p.detailTriCount = rt.dmesh->ntris;
            // These three are in metres, unlike the cell counts in cfg.
            p.walkableHeight = s.agentHeight;
            p.walkableRadius = s.agentRadius;
            p.walkableClimb = s.agentClimb;
            p.tileX = tx;
            p.tileY = tz;
            p.tileLayer = 0;
            rcVcopy(p.bmin, rt.pmesh->bmin);
            rcVcopy(p.bmax, rt.pmesh->bmax);
            // Polygon vertices are stored relative to bmin, so lowering the bounds moves them by
            // the same cell height as the detail vertices above.
            p.bmin[1] -= cfg.ch;
            p.bmax[1] -= cfg.ch;
            p.cs = cfg.cs;
            p.ch = cfg.ch;
            p.buildBvTree = true;
            unsigned char* data = nullptr;
            int size = 0;
            if (!dtCreateNavMeshData(&p, &data, &size)) continue;
            // With this flag the mesh owns the data once the tile is added. When adding fails,
            // ownership stays here and the data must be freed.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                continue;
            }
            report.tiles += 1;
            report.polygons += rt.pmesh->npolys;
        }
    }
    report.ok = true;
    report.seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    return mesh;
}

}  // namespace engine
