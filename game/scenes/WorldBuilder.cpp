#include "game/scenes/WorldBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Heightfield.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainMesh.h"
#include "game/destructibles/DestructiblePrefabs.h"
#include "game/destructibles/PropScatter.h"
#include "game/scenes/WorldLayers.h"

namespace Mossgrove::Scenes {

using namespace engine;

struct WorldAssets {
    std::vector<MeshPtr> terrain;
    MeshPtr lake, river;
    std::vector<MeshPtr> props;  // one per chunk, empty chunks skipped
    MaterialPtr ground, water, foliage;
};

namespace {

float Hash01(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 374761393u + b * 668265263u + 0x9E3779B9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 65535.f;
}

void Paint(Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

Matrix4x4 Place(const Vector3& p, float yawDegrees, const Vector3& scale) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.f), p);
    m = glm::rotate(m, glm::radians(yawDegrees), Vector3(0, 1, 0));
    return glm::scale(m, scale);
}

GameObject* StaticMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, int layer,
                       Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

// The shapes trees and rocks are assembled from, coloured per instance.
struct PropKit {
    MeshPtr trunk = ProceduralMeshes::Cylinder(0.16f, 1.8f, 6);
    MeshPtr cone = ProceduralMeshes::Cone(1.25f, 2.3f, 8);
    MeshPtr crown = ProceduralMeshes::Sphere(1.2f, 8, 6);
    MeshPtr rock = ProceduralMeshes::Sphere(1.f, 8, 6);
    PropKit() {
        Paint(*trunk, Color(0.36f, 0.25f, 0.15f));
        // Rocks lose their perfect roundness: each vertex pushed in or out a little.
        std::vector<Vector3> v = rock->vertices();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vector3 p = v[i];
            const float bump =
                0.82f +
                0.3f * Hash01(static_cast<std::uint32_t>(std::lround(p.x * 97.f + 500.f)),
                              static_cast<std::uint32_t>(std::lround(p.y * 53.f + p.z * 31.f + 500.f)));
            v[i] = p * bump;
        }
        rock->SetVertices(v);
        rock->RecalculateNormals();
        rock->RecalculateBounds();
    }
};

void AppendTree(Mesh& out, PropKit& kit, const World::Prop& t, std::uint32_t index) {
    const float s = t.scale;
    const Vector3 base = t.position;
    const float g = Hash01(index, 17u);
    out.Append(*kit.trunk, Place(base + Vector3(0.f, 0.9f * s, 0.f), t.yaw, Vector3(s)));
    if (t.variant == 2) {
        Paint(*kit.crown, Color::Lerp(Color(0.2f, 0.42f, 0.16f), Color(0.38f, 0.55f, 0.2f), g));
        out.Append(*kit.crown,
                   Place(base + Vector3(0.f, 2.6f * s, 0.f), t.yaw, Vector3(1.1f, 0.95f, 1.1f) * s));
        return;
    }
    const int tiers = t.variant == 1 ? 3 : 2;
    for (int k = 0; k < tiers; ++k) {
        const float f = 1.f - 0.24f * static_cast<float>(k);
        Paint(*kit.cone,
              Color::Lerp(Color(0.1f, 0.3f, 0.14f), Color(0.22f, 0.42f, 0.17f), g * 0.7f + 0.1f * k));
        out.Append(*kit.cone, Place(base + Vector3(0.f, (1.1f + 1.05f * static_cast<float>(k)) * s, 0.f),
                                    t.yaw, Vector3(f * s, s, f * s)));
    }
}

Vector3 RockScale(const World::Prop& r) {
    return Vector3(1.3f, 0.72f, 1.f) * r.scale;
}

void AppendRock(Mesh& out, PropKit& kit, const World::Prop& r, std::uint32_t index) {
    const float g = Hash01(index, 91u);
    Paint(*kit.rock, Color::Lerp(Color(0.44f, 0.42f, 0.4f), Color(0.6f, 0.58f, 0.54f), g));
    out.Append(*kit.rock, Place(r.position - Vector3(0.f, 0.25f * r.scale, 0.f), r.yaw, RockScale(r)));
}

int ChunkOf(const World::WorldMap& map, const Vector3& p, int chunks) {
    const float size = map.settings().size;
    auto cell = [&](float v) {
        return std::clamp(static_cast<int>((v - map.origin()) / size * static_cast<float>(chunks)), 0,
                          chunks - 1);
    };
    return cell(p.z) * chunks + cell(p.x);
}

Color Opaque(Color c) {
    c.a = 1.f;
    return c;
}

}  // namespace

std::shared_ptr<const World::WorldMap> WorldBuilder::Map(const World::WorldSettings& s) {
    // Keyed by every value that shapes the layout.
    using Key = std::tuple<std::uint32_t, float, int, float, float, float, float, float, int, int>;
    static std::map<Key, std::shared_ptr<const World::WorldMap>> cache;
    static std::mutex lock;
    const Key key{s.seed,       s.size,       s.resolution, s.hillHeight, s.rimHeight,
                  s.waterLevel, s.lakeRadius, s.riverWidth, s.trees,      s.rocks};
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = cache[key];
    if (!slot) slot = std::make_shared<const World::WorldMap>(World::WorldMap::Generate(s));
    return slot;
}

std::shared_ptr<const WorldAssets> WorldBuilder::Assets(const WorldContent& c,
                                                        const std::shared_ptr<const World::WorldMap>& map) {
    static std::map<const World::WorldMap*, std::shared_ptr<const WorldAssets>> cache;
    auto& slot = cache[map.get()];
    if (slot) return slot;
    auto a = std::make_shared<WorldAssets>();
    const World::WorldMap& m = *map;
    const World::WorldSettings& s = m.settings();

    Heightfield hf(s.resolution, s.resolution, m.spacing(), Vector3(m.origin(), 0.f, m.origin()));
    hf.heights = m.heights();
    TerrainColors colors;
    colors.waterLevel = s.waterLevel;
    colors.snowHeight = s.waterLevel + s.hillHeight + s.rimHeight * 0.55f;
    a->terrain = TerrainMesh::BuildChunks(hf, colors, c.chunkCells);
    a->ground = std::make_shared<Material>("Standard");
    a->ground->name = "Ground";

    a->water = std::make_shared<Material>("Water");
    a->water->name = "Water";
    a->water->SetColor(c.water.deep);
    a->water->SetColor("_HorizonColor", c.water.horizon);
    const float lakeSpan = s.lakeRadius * 2.7f;
    a->lake = ProceduralMeshes::WaterSurface(lakeSpan, lakeSpan, c.water.cellSize);
    // The river in one mesh: a strip per segment, a little longer than it so the bends close.
    auto river = std::make_shared<Mesh>("River");
    const auto& path = m.riverPath();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 p0 = path[i], p1 = path[i + 1];
        const float len = std::hypot(p1.x - p0.x, p1.z - p0.z);
        const float yaw = std::atan2(p1.x - p0.x, p1.z - p0.z) * Mathf::Rad2Deg;
        MeshPtr strip =
            ProceduralMeshes::WaterSurface(s.riverWidth * 1.9f, len + s.riverWidth, c.water.cellSize);
        const Vector3 mid((p0.x + p1.x) * 0.5f, s.waterLevel, (p0.z + p1.z) * 0.5f);
        river->Append(*strip, Place(mid, yaw, Vector3(1.f)));
    }
    river->RecalculateBounds();
    a->river = river;

    a->foliage = std::make_shared<Material>("Standard");
    a->foliage->name = "Foliage";
    // The view looks through the forest to the player's animal (rocks share the chunks' material).
    a->foliage->seeThrough = true;
    const int chunks = c.propChunks;
    std::vector<Mesh> merged(static_cast<std::size_t>(chunks * chunks));
    PropKit kit;
    std::uint32_t index = 0;
    for (const World::Prop& t : m.trees())
        AppendTree(merged[static_cast<std::size_t>(ChunkOf(m, t.position, chunks))], kit, t, index++);
    for (const World::Prop& r : m.rocks())
        AppendRock(merged[static_cast<std::size_t>(ChunkOf(m, r.position, chunks))], kit, r, index++);
    for (Mesh& mesh : merged) {
        if (mesh.vertexCount() == 0) continue;
        mesh.RecalculateBounds();
        a->props.push_back(std::make_shared<Mesh>(std::move(mesh)));
    }
    slot = a;
    return slot;
}

void WorldBuilder::BuildSky(const SkySettings& sky) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({sky.sunPitch, sky.sunYaw, 0.f});
    auto* light = sun->AddComponent<Light>();
    light->color = sky.sunColor;
    light->intensity = sky.sunIntensity;
    RenderSettings::sun = light;

    auto skybox = std::make_shared<Material>("Skybox");
    skybox->name = "Sky";
    skybox->SetColor("_SkyTint", sky.tint);
    skybox->SetColor("_HorizonColor", sky.horizon);
    skybox->SetColor("_GroundColor", sky.ground);
    RenderSettings::skybox = skybox;
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = Opaque(sky.ambientSky);
    RenderSettings::ambientEquatorColor = Opaque(sky.ambientEquator);
    RenderSettings::ambientGroundColor = Opaque(sky.ambientGround);
    RenderSettings::fog = sky.fogDensity > 0.f;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = sky.fogDensity;
    RenderSettings::fogColor = Opaque(sky.fogColor);
}

int WorldBuilder::BuildScenery(const WorldContent& c, MeshRenderer** lakeRenderer) {
    auto map = Map(c.world);
    const World::WorldMap& m = *map;
    const World::WorldSettings& s = m.settings();
    auto assets = Assets(c, map);
    int objects = 0;
    // The chunk meshes are in world coordinates: they hang under roots at the origin.
    GameObject* terrainLook = GameObject::Create("Terrain Look");
    for (std::size_t i = 0; i < assets->terrain.size(); ++i, ++objects)
        StaticMesh("Terrain " + std::to_string(i), assets->terrain[i], assets->ground, WorldLayers::Ground,
                   terrainLook->transform());
    GameObject* lake = StaticMesh("Lake", assets->lake, assets->water, WorldLayers::Water, nullptr);
    lake->transform()->SetPosition({m.lakeCenter().x, s.waterLevel, m.lakeCenter().z});
    if (lakeRenderer) *lakeRenderer = lake->GetComponent<MeshRenderer>();
    StaticMesh("River", assets->river, assets->water, WorldLayers::Water, nullptr);
    GameObject* props = GameObject::Create("Props");
    for (std::size_t i = 0; i < assets->props.size(); ++i, ++objects)
        StaticMesh("Forest " + std::to_string(i), assets->props[i], assets->foliage, WorldLayers::Props,
                   props->transform());
    BuildSky(c.sky);
    return objects + 6;
}

WorldBuilder::Result WorldBuilder::Build(const WorldContent& c) {
    Result result;
    result.map = Map(c.world);
    const World::WorldMap& m = *result.map;
    const World::WorldSettings& s = m.settings();
    MeshRenderer* lake = nullptr;
    int objects = BuildScenery(c, &lake);
    result.lake.Reset(lake);

    GameObject* terrain = GameObject::Create("Terrain");
    terrain->layer = WorldLayers::Ground;
    terrain->transform()->SetPosition({m.origin(), 0.f, m.origin()});
    terrain->AddComponent<TerrainCollider>()->SetHeights(s.resolution, s.resolution, Vector2(m.spacing()),
                                                         m.heights());
    ++objects;
    int n = 0;
    for (const World::WaterVolume& w : m.water()) {
        GameObject* go = GameObject::Create("Water Volume " + std::to_string(n++));
        go->layer = WorldLayers::Water;
        go->transform()->SetPosition(w.center);
        go->transform()->SetEulerAngles({0.f, w.yaw, 0.f});
        auto* box = go->AddComponent<BoxCollider>();
        box->size = w.halfExtents * 2.f;
        box->isTrigger = true;
        go->AddComponent<WaterVolume>();
        ++objects;
    }

    GameObject* obstacles = GameObject::Create("Obstacles");
    for (const World::Prop& t : m.trees()) {
        GameObject* go = GameObject::Create("Tree");
        go->layer = WorldLayers::Props;
        go->transform()->SetParent(obstacles->transform(), false);
        go->transform()->SetPosition(t.position);
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->radius = 0.28f * t.scale;
        cap->height = 3.4f * t.scale;
        cap->center = Vector3(0.f, cap->height * 0.5f, 0.f);
        ++objects;
    }
    for (const World::Prop& r : m.rocks()) {
        GameObject* go = GameObject::Create("Rock");
        go->layer = WorldLayers::Props;
        go->transform()->SetParent(obstacles->transform(), false);
        go->transform()->SetPosition(r.position - Vector3(0.f, 0.25f * r.scale, 0.f));
        go->transform()->SetEulerAngles({0.f, r.yaw, 0.f});
        // The box sits inside the bumpy shape: animals brush the stone, not the air beside it.
        go->AddComponent<BoxCollider>()->size = RockScale(r) * 1.55f;
        ++objects;
    }

    result.nav = BuildNavMesh(m, c.nav, &result.navReused);
    // After the navigation mesh: props fly off, so the bots' paths must not go round them.
    objects += BreakawayProps(m);
    result.objects = objects;
    return result;
}

int WorldBuilder::BreakawayProps(const World::WorldMap& m) {
    Game::PropScatter::Desc d;
    d.home = m.spawnPoint();
    d.awayFrom = m.lakeCenter();
    d.path = m.riverPath();
    for (const World::Prop& t : m.trees()) d.obstacles.push_back(t.position);
    for (const World::Prop& r : m.rocks()) d.obstacles.push_back(r.position);
    for (std::size_t i = 0; i < m.trees().size(); i += 7) d.woods.push_back(m.trees()[i].position);
    d.seed = m.settings().seed;
    Game::PropScatter::Ground g;
    g.heightAt = [&m](float x, float z) { return m.HeightAt(x, z); };
    g.slopeAt = [&m](float x, float z) { return m.SlopeAt(x, z); };
    g.wet = [&m](float x, float z) { return m.HeightAt(x, z) < m.settings().waterLevel + 0.2f; };
    g.inside = [&m](float x, float z) { return m.Contains(x, z, 40.f); };
    Game::DestructiblePrefabs::RegisterEffects(WorldLayers::Effects);
    GameObject* parent = GameObject::Create("Breakaway Props");
    int n = 1;
    for (const Game::PropScatter::Placement& p : Game::PropScatter::Plan(d, g)) {
        GameObject* go = Game::DestructiblePrefabs::Build(p.kind, p.position, p.yaw, WorldLayers::Breakaway);
        go->transform()->SetParent(parent->transform(), true);
        ++n;
    }
    return n;
}

NavMeshBuildReport WorldBuilder::BuildNavMesh(const World::WorldMap& m, const NavSettings& nav,
                                              bool* reused) {
    // The mesh lives with the engine, not the scene: a restart of the same world keeps it.
    static Engine* builtFor = nullptr;
    static const World::WorldMap* builtMap = nullptr;
    static NavMeshBuildReport last;
    Engine* engine = Engine::CurrentOrNull();
    if (reused) *reused = false;
    if (engine == builtFor && builtMap == &m && NavMesh::hasData() && last.ok) {
        if (reused) *reused = true;
        return last;
    }
    const World::WorldSettings& s = m.settings();
    // Dry land only: under water the animals swim, and bots must not walk the lake bed.
    NavMeshBuildSource ground;
    ground.shape = NavMeshBuildSourceShape::Mesh;
    // Its own area, numbered like the ground's layer: bots walk by their ground layer mask.
    ground.area = WorldLayers::Ground;
    const int res = s.resolution;
    ground.vertices.reserve(static_cast<std::size_t>(res * res));
    for (int iz = 0; iz < res; ++iz)
        for (int ix = 0; ix < res; ++ix)
            ground.vertices.emplace_back(m.origin() + static_cast<float>(ix) * m.spacing(),
                                         m.SampleHeight(ix, iz),
                                         m.origin() + static_cast<float>(iz) * m.spacing());
    const float dry = s.waterLevel - 0.2f;
    auto wet = [&](int i) { return ground.vertices[static_cast<std::size_t>(i)].y < dry; };
    for (int iz = 0; iz + 1 < res; ++iz)
        for (int ix = 0; ix + 1 < res; ++ix) {
            const int a = iz * res + ix, b = a + 1, c = a + res, d = c + 1;
            if (!wet(a) && !wet(c) && !wet(b)) ground.indices.insert(ground.indices.end(), {a, c, b});
            if (!wet(b) && !wet(c) && !wet(d)) ground.indices.insert(ground.indices.end(), {b, c, d});
        }
    std::vector<NavMeshBuildSource> sources = NavMesh::CollectSources(1 << WorldLayers::Props);
    sources.push_back(std::move(ground));

    NavMeshBuildSettings settings;
    settings.cellSize = nav.cellSize;
    settings.cellHeight = nav.cellHeight;
    settings.agentRadius = nav.agentRadius;
    settings.agentHeight = nav.agentHeight;
    settings.agentClimb = nav.agentClimb;
    settings.agentSlope = nav.agentSlope;
    settings.tileSize = nav.tileSize;
    const auto [lo, hi] = std::minmax_element(m.heights().begin(), m.heights().end());
    const float bottom = *lo - 2.f, top = *hi + 4.f;
    settings.boundsCenter = Vector3(0.f, (bottom + top) * 0.5f, 0.f);
    settings.boundsSize = Vector3(s.size, top - bottom, s.size);
    last = NavMesh::Build(settings, sources);
    if (!last.ok) {
        Debug::LogError("World: the navigation mesh could not be built: " + last.error);
        builtFor = nullptr;
        builtMap = nullptr;
        return last;
    }
    builtFor = engine;
    builtMap = &m;
    return last;
}

}  // namespace Mossgrove::Scenes
