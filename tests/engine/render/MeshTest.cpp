// Meshes: the procedural solids are closed with outward normals; mesh data is validated; the
// terrain is painted by height and slope and its chunks meet without seams.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "RenderTest.h"
#include "engine/render/AnimalMesh.h"
#include "engine/render/Heightfield.h"
#include "engine/render/TerrainMesh.h"

using namespace engine;

namespace {

// Vertices at the same place are one corner (seams repeat them for UVs and normals).
std::vector<int> WeldIds(const Mesh& m) {
    // Maps a rounded position to the id of its corner. Ids count up in the order in which corners
    // first appear, and the result holds one id per vertex.
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vector3& v : m.vertices()) {
        // Rounding to steps of 1/10000 makes keys equal where trigonometry leaves tiny
        // differences: 0.50001 and 0.5 both become 5000. Comparing raw floats would split such a
        // corner and report open edges on a closed solid.
        auto key = std::make_tuple(std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4));
        // The map's size is read before the insertion, so a new corner gets the next free id. For
        // a known key emplace inserts nothing and returns the entry already there.
        auto [it, fresh] = ids.emplace(key, static_cast<int>(ids.size()));
        out.push_back(it->second);
        (void)fresh;
    }
    return out;
}

// What Inspect measures on a mesh. A closed solid with consistent winding has no open and no badly
// wound edges, and only then is the volume meaningful.
struct Solidity {
    int openEdges = 0;      // edges used by one triangle only
    int badlyWound = 0;     // edges used twice in the same direction
    double volume = 0.0;    // signed: positive when triangles face out
    int inwardNormals = 0;  // vertex normals pointing against their triangle
};

// Takes the edges from welded corners but the volume and normals from the mesh's own vertices,
// since a corner on a seam has several normals. The mesh must have one normal per vertex.
Solidity Inspect(const Mesh& m) {
    Solidity s;
    const auto ids = WeldIds(m);
    const auto tri = m.triangles();
    // Counts each edge by direction. Two neighbours with the same winding run along their common
    // edge in opposite directions, so a closed mesh has (p, q) once and (q, p) once.
    std::map<std::pair<int, int>, int> directed;
    const auto& v = m.vertices();
    const auto& n = m.normals();
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const int a = ids[tri[i]], b = ids[tri[i + 1]], c = ids[tri[i + 2]];
        if (a == b || b == c || a == c) continue;  // degenerate: no edges
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) directed[{p, q}]++;
        const Vector3 &pa = v[tri[i]], &pb = v[tri[i + 1]], &pc = v[tri[i + 2]];
        // Adds the signed volume of the tetrahedron between the origin and the triangle. Triangles
        // facing away from the origin add and those facing it subtract, so for a closed mesh the
        // sum is the enclosed volume wherever the origin lies.
        s.volume += glm::dot(pa, glm::cross(pb, pc)) / 6.0;
        const Vector3 face = glm::cross(pb - pa, pc - pa);
        // A sliver's cross product is mostly rounding noise and would give random signs below. Its
        // edges and volume are already counted.
        if (glm::length(face) < 1e-9f) continue;
        // Counted per triangle corner, so one wrong normal shared by several triangles counts
        // several times.
        for (int k = 0; k < 3; ++k)
            if (glm::dot(n[tri[i + k]], face) < 0.f) ++s.inwardNormals;
    }
    // An edge with no partner in the other direction lies on a border: a lone triangle gives 3
    // open edges.
    for (auto& [edge, count] : directed) {
        if (count > 1) ++s.badlyWound;
        if (!directed.count({edge.second, edge.first})) ++s.openEdges;
    }
    return s;
}

TEST(ProceduralMeshes, SolidsAreClosedAndFaceOutwards) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        // The capsule's height of 2 includes its caps. Its middle of length 1 gives 0.785 and the
        // two half spheres 0.524, together about 1.309.
        double volume;  // expected, roughly
    } cases[] = {
        {"box", ProceduralMeshes::Box({2, 1, 3}), 6.0},
        {"sphere", ProceduralMeshes::Sphere(1.f, 32, 24), 4.18879},
        {"capsule", ProceduralMeshes::Capsule(0.5f, 2.f, 24, 12), 3.14159 * 0.25 * 1.0 + 4.18879 * 0.125},
        {"cylinder", ProceduralMeshes::Cylinder(0.5f, 2.f, 48), 3.14159 * 0.25 * 2.0},
        {"cone", ProceduralMeshes::Cone(1.f, 3.f, 48), 3.14159},
    };
    for (const Case& c : cases) {
        Solidity s = Inspect(*c.mesh);
        EXPECT_EQ(s.openEdges, 0) << c.name;
        EXPECT_EQ(s.badlyWound, 0) << c.name;
        EXPECT_EQ(s.inwardNormals, 0) << c.name;
        // The tolerance of 3% leaves room for flat facets: a 48-sided prism inside its circle
        // holds about 0.3% less than the true cylinder.
        EXPECT_NEAR(s.volume, c.volume, c.volume * 0.03) << c.name;
        EXPECT_EQ(c.mesh->uv().size(), c.mesh->vertices().size()) << c.name;
    }
}

// Bodies at the ends of what animals look like: long-legged and long-necked, stout, low with a
// drooping tail, small with long blade-thin ears.
std::vector<AnimalLooks> VariedBodies() {
    // All five start from the default looks and each entry overrides only what makes it extreme.
    // The references taken below stay valid because the vector is not resized after this line.
    std::vector<AnimalLooks> out(5);
    out[0].species = "default";
    AnimalLooks& tall = out[1];
    tall.species = "tall";
    tall.size = 1.25f, tall.legLength = 0.7f, tall.legRadius = 0.045f, tall.neckLength = 0.42f;
    tall.neckRadius = 0.085f, tall.neckAngle = 55.f, tall.headRadius = 0.11f, tall.tailLength = 0.14f;
    tall.tailLift = 30.f;
    AnimalLooks& stout = out[2];
    stout.species = "stout";
    stout.size = 1.6f, stout.bodyLength = 1.f, stout.bodyRadius = 0.3f, stout.bodyWidth = 1.f;
    stout.legLength = 0.34f, stout.legRadius = 0.1f, stout.neckLength = 0.16f, stout.neckRadius = 0.16f;
    stout.neckAngle = 15.f, stout.headRadius = 0.17f, stout.snoutLength = 0.12f, stout.earLength = 0.07f;
    stout.tailLength = 0.1f;
    AnimalLooks& low = out[3];
    low.species = "low";
    low.bodyRadius = 0.25f, low.legLength = 0.26f, low.neckLength = 0.12f, low.neckRadius = 0.17f;
    low.neckAngle = 5.f, low.snoutLength = 0.22f, low.tailRadius = 0.025f, low.tailLift = -30.f;
    AnimalLooks& small = out[4];
    small.species = "small";
    small.size = 0.6f, small.bodyLength = 0.7f, small.bodyRadius = 0.22f, small.legLength = 0.2f;
    small.neckLength = 0.1f, small.neckRadius = 0.13f, small.neckAngle = 50.f, small.headRadius = 0.15f;
    small.snoutLength = 0.07f, small.eyeRadius = 0.035f, small.earLength = 0.3f, small.earWidth = 0.06f;
    small.tailLength = 0.08f, small.tailLift = 40.f;
    return out;
}

TEST(ProceduralMeshes, AnimalBodyPartsAreClosedAndFaceOutwards) {
    for (const AnimalLooks& looks : VariedBodies()) {
        const std::string& species = looks.species;
        MeshPtr m = AnimalMesh::Build(looks);
        Solidity s = Inspect(*m);
        EXPECT_EQ(s.openEdges, 0) << species;
        EXPECT_EQ(s.badlyWound, 0) << species;
        // No exact volume is known for a body, so only the sign is checked: a positive sum means
        // the triangles face outwards on the whole.
        EXPECT_GT(s.volume, 0.0) << species;
        // Allow a few grazing corners where a blade-thin ear tip folds.
        EXPECT_LT(s.inwardNormals, m->indexCount() / 100) << species;
    }
}

// A flat sheet has open borders, so the solid checks do not fit. Instead the cross product of two
// sides of each triangle must point up, which fixes the winding.
TEST(ProceduralMeshes, PlanesAndWaterFaceUp) {
    for (MeshPtr m : {ProceduralMeshes::Plane(10, 4, 5, 2), ProceduralMeshes::WaterSurface(100, 50, 5)}) {
        const auto tri = m->triangles();
        const auto& v = m->vertices();
        for (std::size_t i = 0; i < tri.size(); i += 3)
            ASSERT_GT(glm::cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]).y, 0.f) << m->name;
    }
    MeshPtr water = ProceduralMeshes::WaterSurface(100, 50, 5);
    // Cells of 5 units give 100 / 5 = 20 by 50 / 5 = 10 cells, and a grid has one more point than
    // cells along each side.
    EXPECT_EQ(water->vertexCount(), 21 * 11);
    EXPECT_NEAR(water->bounds().size().x, 100.f, 1e-4f);
}

TEST(MeshData, RecalculateNormalsAndBounds) {
    MeshPtr box = ProceduralMeshes::Box({2, 4, 6});
    EXPECT_NEAR(glm::length(box->bounds().extents - Vector3(1, 2, 3)), 0.f, 1e-5f);
    // Zero normals wipe out the ones the box was built with, so the checks below can pass only on
    // recalculated ones. The list keeps one entry per vertex, as SetNormals demands.
    std::vector<Vector3> zero(box->vertices().size(), Vector3(0.f));
    box->SetNormals(zero);
    box->RecalculateNormals();
    EXPECT_EQ(Inspect(*box).inwardNormals, 0);
    // On a box centred at the origin an outward normal points the same way as the vertex position:
    // (1, 0, 0) at corner (1, 2, 3) gives 1.
    for (std::size_t i = 0; i < box->normals().size(); ++i)
        EXPECT_GT(glm::dot(box->normals()[i], box->vertices()[i]), 0.f);
}

TEST(MeshData, BadListsAreRefusedWithALogLine) {
    enginetest::LogCapture log;
    // Quiet keeps the expected complaints out of the output, while the capture still receives
    // them.
    engine::Debug::SetQuiet(true);
    Mesh m("tri");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetTriangles({0, 2, 1});
    // Taken after the last valid change, so the three refused calls that follow must leave it
    // untouched.
    const auto before = m.version();
    m.SetTriangles({0, 1, 7});
    EXPECT_TRUE(log.Contains("index 7 is out of range"));
    EXPECT_EQ(m.GetTriangles(0).size(), 3u) << "the old triangles stay";
    m.SetNormals({{0, 0, 1}});
    EXPECT_TRUE(log.Contains("normals has 1 entries for 3 vertices"));
    EXPECT_TRUE(m.normals().empty());
    m.AddBlendShapeFrame("short", {{0, 0, 0}});
    EXPECT_EQ(m.blendShapeCount(), 0);
    EXPECT_EQ(m.version(), before) << "refused changes do not count as changes";
    // Four vertices instead of three: the old triangles go, even though their indices 0 to 2 would
    // still be in range.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(m.indexCount(), 0) << "a new vertex count drops what was indexed by vertex";
    engine::Debug::SetQuiet(false);
}

TEST(MeshData, AppendMergesStaticGeometry) {
    MeshPtr a = ProceduralMeshes::Box();
    MeshPtr b = ProceduralMeshes::Box();
    Mesh merged("merged");
    merged.Append(*a);
    glm::mat4 shift(1.f);
    // glm stores matrices by column, so the fourth column holds the translation: 5 along x.
    shift[3] = Vector4(5, 0, 0, 1);
    merged.Append(*b, shift);
    EXPECT_EQ(merged.vertexCount(), 48);
    EXPECT_EQ(merged.indexCount(), 72);
    EXPECT_NEAR(merged.bounds().min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(merged.bounds().max().x, 5.5f, 1e-5f);
    // Each box brings 24 vertices and 36 indices. Entry 36 is therefore the first index of the
    // second box, moved up by the 24 vertices before it.
    EXPECT_EQ(merged.GetTriangles(0)[36], 24u);
}

TEST(Terrain, HeightfieldSamplesBetweenPoints) {
    // The 3x3 points lie 2 apart from the origin (10, 20), which puts point (1, 1) at (12, 22).
    // The origin's height of 1 is added to each sample, so the 4 set there reads as 5.
    Heightfield hf(3, 3, 2.f, {10, 1, 20});
    hf.Set(1, 1, 4.f);
    EXPECT_FLOAT_EQ(hf.SampleHeight(12, 22), 5.f);
    // Halfway between a point at 0 and the one at 4: 1 + 2 = 3.
    EXPECT_FLOAT_EQ(hf.SampleHeight(11, 22), 3.f);
    EXPECT_FLOAT_EQ(hf.SampleHeight(-100, -100), 1.f) << "outside: the edge";
    EXPECT_LT(hf.SampleNormal(11, 22).x, 0.f) << "a slope rising towards +X leans its normal to -X";
}

TEST(Terrain, PaintedByHeightAndSlopeAndSeamless) {
    // The fixed seed gives the same hills on each run. 65 points make 64 cells a side, which
    // chunks of 32 cells split into 2 by 2.
    Heightfield hf = Heightfield::FromNoise(65, 65, 2.f, {.seed = 4, .amplitude = 14.f, .featureSize = 40.f});
    TerrainColors colors;
    colors.waterLevel = 0.f;
    auto chunks = TerrainMesh::BuildChunks(hf, colors, 32);
    ASSERT_EQ(chunks.size(), 4u);
    // Chunks share their border samples with the same normals.
    const Mesh& left = *chunks[0];
    const Mesh& right = *chunks[1];
    for (int j = 0; j <= 32; ++j) {
        // A chunk row has 33 points. Row j ends at j * 33 + 32 in the left chunk and begins at j *
        // 33 in the right one: 65 and 33 for row 1.
        const std::size_t li = static_cast<std::size_t>(j) * 33 + 32, ri = static_cast<std::size_t>(j) * 33;
        // Compared exactly, since even a small difference would show as a crack or a line in the
        // lighting.
        ASSERT_EQ(left.vertices()[li], right.vertices()[ri]);
        ASSERT_EQ(left.normals()[li], right.normals()[ri]);
    }
    for (const MeshPtr& c : chunks)
        for (const Vector3& n : c->normals()) ASSERT_GT(n.y, 0.f);

    // The cliff's normal has y = 0.3 / sqrt(1.09), about 0.29, which is a slope of some 73
    // degrees.
    struct Case {
        const char* what;
        Vector3 pos, normal;
        Color expected;
    } cases[] = {
        {"deep under water", {0, -5, 0}, {0, 1, 0}, colors.underwater},
        {"a cliff", {0, 6, 0}, glm::normalize(Vector3(1, 0.3f, 0)), colors.rock},
        {"at the water's edge", {0, 0.1f, 0}, {0, 1, 0}, colors.sand},
    };
    for (const Case& c : cases) {
        Color got = TerrainMesh::ColorAt(colors, c.pos, c.normal);
        EXPECT_NEAR(got.r, c.expected.r, 0.02f) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 0.02f) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 0.02f) << c.what;
    }
    Color meadow = TerrainMesh::ColorAt(colors, {0, 5, 0}, {0, 1, 0});
    EXPECT_GT(meadow.g, meadow.r) << "flat ground above the beach is green";
}

}  // namespace
