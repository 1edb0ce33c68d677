/*
 * Builds the demo landscape in code: a noise heightfield reshaped into lake, meadow and mountains,
 * then terrain chunks, water, forest, sun, sky and fog. Build shapes the heights first, since the
 * terrain meshes and the forest both read them. BuildForest scatters trees and rocks from a fixed
 * random stream and merges them into a few tile meshes. Terrain and forest tiles each get a
 * coarser mesh for viewing from afar.
 */
#include "app/DemoWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainMesh.h"

namespace mossgrove {

using namespace engine;

namespace {

// 129 samples make 128 cells, and 128 * 3.125 gives a map 400 units wide, centred on the origin.
constexpr int SAMPLES = 129;
constexpr float CELL = 3.125f;
const Vector3 LAKE{0.f, 0.f, 38.f};
constexpr float LAKE_RADIUS = 42.f;

// Its own stream: the world looks the same whatever --seed the game runs with.
struct WorldRng {
    // Must not be zero: shifts and xors of zero stay zero, and every draw would be the same.
    std::uint32_t s = 0xC0FFEEu;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Keeps the top 24 bits, which a float holds exactly, so the result lies from 0 up to but
        // not including 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

GameObject* StaticMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

void Paint(Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

// The matrices apply to a point from last to first: scale, then turn about the vertical axis (yaw
// in radians), then move into place.
Matrix4x4 Place(const Vector3& p, float yaw, const Vector3& scale) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.f), p);
    m = glm::rotate(m, yaw, Vector3(0, 1, 0));
    return glm::scale(m, scale);
}

void BuildForest(const DemoWorld& world, const MaterialPtr& material) {
    // Props seen from above and the side: no flat ends.
    MeshPtr trunk = ProceduralMeshes::Cylinder(0.18f, 1.6f, 5, false);
    MeshPtr crownLow = ProceduralMeshes::Cone(1.3f, 2.4f, 7, false);
    MeshPtr crownHigh = ProceduralMeshes::Cone(0.95f, 2.0f, 7, false);
    MeshPtr crownFar = ProceduralMeshes::Cone(1.25f, 4.f, 5, false);
    MeshPtr rock = ProceduralMeshes::Sphere(1.f, 6, 4);
    Paint(*trunk, Color(0.36f, 0.25f, 0.15f));
    Paint(*rock, Color(0.52f, 0.5f, 0.47f));
    // Tiles of the map, each one draw culled on its own, drawn as single cones from afar.
    constexpr int TILES = 4;
    Mesh near[TILES * TILES], far[TILES * TILES];
    // The layout depends on the number and order of draws, so adding, removing or moving one
    // changes every prop after it.
    WorldRng rng;
    // 200 minus a margin of 6 gives 194, which keeps props off the map's edge.
    const float half = (SAMPLES - 1) * CELL * 0.5f - 6.f;
    for (int i = 0; i < 420; ++i) {
        const float x = rng.Range(-half, half), z = rng.Range(-half, half);
        const float h = world.ground->SampleHeight(x, z);
        // Skips spots under or close to the water, and slopes whose normal leans more than about
        // 37 degrees from upright.
        if (h < world.waterLevel + 1.5f || world.ground->SampleNormal(x, z).y < 0.8f) continue;
        if (std::fabs(x) < 14.f && z > -40.f && z < 8.f) continue;  // keep the meadow in view open
        // Maps -194..194 to tiles 0..3, each 97 units wide: x = 0 gives 0.5 * 4 = tile 2. The
        // clamp covers x = 194, which would give 4.
        const int tx = std::clamp(static_cast<int>((x + half) / (2.f * half) * TILES), 0, TILES - 1);
        const int tz = std::clamp(static_cast<int>((z + half) / (2.f * half) * TILES), 0, TILES - 1);
        Mesh& q = near[tz * TILES + tx];
        Mesh& qf = far[tz * TILES + tx];
        const float s = rng.Range(0.8f, 1.6f), yaw = rng.Range(0.f, 6.28f);
        if (rng.Next() < 0.15f) {
            q.Append(*rock, Place({x, h - 0.3f, z}, yaw, Vector3(1.2f, 0.6f, 0.9f) * s));
            // Rocks go into the far mesh unchanged; only trees are simplified there.
            qf.Append(*rock, Place({x, h - 0.3f, z}, yaw, Vector3(1.2f, 0.6f, 0.9f) * s));
            continue;
        }
        const float g = rng.Range(0.f, 1.f);
        const Color low = Color::Lerp(Color(0.13f, 0.33f, 0.15f), Color(0.24f, 0.42f, 0.16f), g);
        // The crown meshes are shared by all trees, so they must be repainted for each tree before
        // being appended.
        Paint(*crownLow, low);
        Paint(*crownHigh, Color::Lerp(Color(0.16f, 0.38f, 0.17f), Color(0.3f, 0.5f, 0.2f), g));
        Paint(*crownFar, low);
        q.Append(*trunk, Place({x, h + 0.7f * s, z}, yaw, Vector3(s)));
        q.Append(*crownLow, Place({x, h + 1.3f * s, z}, yaw, Vector3(s)));
        q.Append(*crownHigh, Place({x, h + 2.7f * s, z}, yaw, Vector3(s)));
        qf.Append(*crownFar, Place({x, h + 0.9f * s, z}, yaw, Vector3(s)));
    }
    for (int i = 0; i < TILES * TILES; ++i) {
        // Tiles that received no props get no object. Near and far are filled together, so a
        // filled near mesh has a filled far one.
        if (near[i].vertexCount() == 0) continue;
        GameObject* tile =
            StaticMesh("Forest" + std::to_string(i), std::make_shared<Mesh>(near[i]), material);
        tile->GetComponent<MeshRenderer>()->lods.push_back({std::make_shared<Mesh>(far[i]), 110.f});
    }
}

}  // namespace

// Over the lake the ground lies below the water, so the water level is returned. ground must be
// set.
float DemoWorld::SurfaceAt(float x, float z) const {
    return std::max(ground->SampleHeight(x, z), waterLevel);
}

// Creates the scene's objects as it goes and returns the data needed to ask for heights
// afterwards.
DemoWorld DemoWorld::Build() {
    DemoWorld world;
    const float size = (SAMPLES - 1) * CELL;
    auto hf = std::make_shared<Heightfield>(Heightfield::FromNoise(
        SAMPLES, SAMPLES, CELL,
        {.seed = 21, .baseHeight = 3.f, .amplitude = 9.f, .featureSize = 70.f, .octaves = 4},
        Vector3(-size * 0.5f, 0.f, -size * 0.5f)));
    // Scoop out the lake and flatten the meadow in front of it.
    for (int j = 0; j < SAMPLES; ++j)
        for (int i = 0; i < SAMPLES; ++i) {
            const Vector3 p = hf->SamplePosition(i, j);
            // Stretching z by 1.2 makes the lake an oval, reaching 42 units from its centre along
            // x but only 35 along z.
            const float d = glm::length(Vector2(p.x - LAKE.x, (p.z - LAKE.z) * 1.2f));
            const float bowl = Mathf::Clamp01(1.f - d / LAKE_RADIUS);
            const float meadow = Mathf::Clamp01(1.f - glm::length(Vector2(p.x, p.z + 15.f)) / 30.f);
            float h = hf->At(i, j);
            // The weight t*t*(3-2t) eases in and out: 1 at the meadow's centre, where the height
            // becomes 1.2, 0.5 halfway out and 0 from 30 units on.
            h = Mathf::LerpUnclamped(h, 1.2f, meadow * meadow * (3.f - 2.f * meadow));
            // Lowers the ground by up to 11 at the lake's centre with the same easing, so the
            // shore has no crease. It follows the flattening, which would otherwise partly fill
            // the bowl where the two overlap.
            h -= 11.f * bowl * bowl * (3.f - 2.f * bowl);
            // Mountains at the far edge.
            h += std::max(0.f, p.z - 80.f) * 0.35f;
            hf->Set(i, j, h);
        }
    // Has to be set before BuildForest, which samples it to stand the props on the ground.
    world.ground = hf;

    TerrainColors colors;
    colors.waterLevel = world.waterLevel;
    colors.snowHeight = 24.f;
    auto ground = std::make_shared<Material>("Standard");
    ground->name = "Ground";
    // Far chunks draw every other sample; skirts hide the seams where the two meet.
    const auto fine = TerrainMesh::BuildChunks(*hf, colors, 32, 1, 1.5f);
    const auto coarse = TerrainMesh::BuildChunks(*hf, colors, 32, 2, 1.5f);
    // Fine and coarse chunks are paired by index, which relies on both builds using the same chunk
    // size of 32.
    for (std::size_t n = 0; n < fine.size(); ++n) {
        GameObject* chunk = StaticMesh("Terrain" + std::to_string(n), fine[n], ground);
        chunk->GetComponent<MeshRenderer>()->lods.push_back({coarse[n], 110.f});
    }

    auto water = std::make_shared<Material>("Water");
    water->name = "Water";
    water->SetColor(Color(0.07f, 0.3f, 0.38f, 0.8f));
    water->SetColor("_HorizonColor", Color(0.62f, 0.78f, 0.88f, 1.f));
    // The sheet, 109.2 by 96.6, is larger than the 84 by 70 hollow, so the rising ground draws the
    // shoreline and not the sheet's edge.
    GameObject* lake = StaticMesh(
        "Water", ProceduralMeshes::WaterSurface(LAKE_RADIUS * 2.6f, LAKE_RADIUS * 2.3f, 4.f), water, 4);
    lake->transform()->SetPosition({LAKE.x, world.waterLevel, LAKE.z});

    auto forest = std::make_shared<Material>("Standard");
    forest->name = "Forest";
    BuildForest(world, forest);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({42.f, -35.f, 0.f});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.f, 0.95f, 0.84f);
    light->intensity = 1.05f;
    RenderSettings::sun = light;

    auto sky = std::make_shared<Material>("Skybox");
    sky->name = "Sky";
    sky->SetColor("_SkyTint", Color(0.3f, 0.52f, 0.86f));
    sky->SetColor("_HorizonColor", Color(0.74f, 0.84f, 0.92f));
    sky->SetColor("_GroundColor", Color(0.45f, 0.47f, 0.45f));
    RenderSettings::skybox = sky;
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = Color(0.5f, 0.58f, 0.7f);
    RenderSettings::ambientEquatorColor = Color(0.42f, 0.45f, 0.44f);
    RenderSettings::ambientGroundColor = Color(0.27f, 0.25f, 0.2f);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    // Squared exponential fog leaves exp(-(d * 0.0042)^2) of a surface's colour: about 37% at 238
    // units and 6% at 400.
    RenderSettings::fogDensity = 0.0042f;
    // The same colour as the sky's horizon, so distant ground fades into it; change the two
    // together.
    RenderSettings::fogColor = Color(0.74f, 0.84f, 0.92f);
    return world;
}

}  // namespace mossgrove
