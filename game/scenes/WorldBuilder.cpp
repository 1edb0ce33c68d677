/*
 * Turns world settings into a playable scene: a generated map, merged and coloured meshes, sky,
 * colliders, a navigation mesh and loose props. Build gets the map, has BuildScenery create what
 * is seen, adds separate collider objects placed by the same formulas as the drawn shapes, then
 * bakes navigation and scatters the breakaway props last. Map, Assets and BuildNavMesh keep their
 * results in function statics, so building the same world again skips the heavy work. The later
 * two recognise a world by its map's address, which works because Map returns the same pointer for
 * equal settings and never drops it.
 */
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

// Everything drawn for one map that can outlive a scene. BuildScenery hands these shared meshes
// and materials to new objects on each build. The waterfall stays null when the map has no such
// landmark.
struct WorldAssets {
    std::vector<MeshPtr> terrain;
    MeshPtr lake, river, marsh, waterfall;
    std::vector<MeshPtr> props;   // one per chunk, empty chunks skipped
    std::vector<MeshPtr> detail;  // small plants and stones, in finer chunks drawn only near
    MeshPtr landmarks;            // stone and wood seen from afar, one mesh
    MaterialPtr ground, water, foliage, stone;
};

namespace {

// Each prop chunk's side holds this many undergrowth chunks.
constexpr int DETAIL_CHUNKS_PER_PROP_CHUNK = 2;

// A repeatable pseudo-random value from 0 to 1, both ends included, made from the low 16 bits of
// an integer mix. The unsigned arithmetic wraps by design, and equal inputs give equal results, so
// a world looks the same each time it is built.
float Hash01(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 374761393u + b * 668265263u + 0x9E3779B9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 65535.f;
}

// Gives all vertices one colour, replacing what was there. The kit shapes are shared, so a shape
// must be painted before it is appended; it keeps that colour until the next Paint.
void Paint(Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

// The scale acts first, along the shape's own axes, then the turn about the vertical, then the
// move to p.
Matrix4x4 Place(const Vector3& p, float yawDegrees, const Vector3& scale) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.f), p);
    m = glm::rotate(m, glm::radians(yawDegrees), Vector3(0, 1, 0));
    return glm::scale(m, scale);
}

GameObject* StaticMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, int layer,
                       Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    // The parent's frame is taken on without keeping the world position. A null parent leaves the
    // object at the top of the scene.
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
    MeshPtr bush = ProceduralMeshes::Sphere(0.55f, 5, 3);
    MeshPtr bloom = ProceduralMeshes::Sphere(0.1f, 3, 2);
    MeshPtr stem = ProceduralMeshes::Cylinder(0.015f, 0.35f, 3, false);
    MeshPtr blade = ProceduralMeshes::Cone(0.14f, 0.85f, 3, false);
    MeshPtr reed = ProceduralMeshes::Cylinder(0.025f, 1.7f, 3, false);
    MeshPtr cattail = ProceduralMeshes::Cylinder(0.05f, 0.22f, 3, false);
    MeshPtr branch = ProceduralMeshes::Cylinder(0.07f, 1.2f, 4, false);
    // Colours set here belong to shapes that are mostly appended without painting; code that
    // repaints one of them has to put its colour back, as the dead snag does with the trunk.
    PropKit() {
        Paint(*trunk, Color(0.36f, 0.25f, 0.15f));
        Paint(*stem, Color(0.25f, 0.45f, 0.18f));
        Paint(*reed, Color(0.42f, 0.5f, 0.24f));
        Paint(*cattail, Color(0.36f, 0.22f, 0.12f));
        Paint(*branch, Color(0.34f, 0.3f, 0.26f));
        // Rocks lose their perfect roundness: each vertex pushed in or out a little.
        std::vector<Vector3> v = rock->vertices();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vector3 p = v[i];
            // The factor runs from 0.82 to 1.12. It is hashed from the vertex's position and not
            // its index, so vertices that share a place move together and the surface does not
            // split along a seam. Adding 500 keeps the rounded numbers positive: x from -1 to 1
            // becomes 403 to 597.
            const float bump =
                0.82f +
                0.3f * Hash01(static_cast<std::uint32_t>(std::lround(p.x * 97.f + 500.f)),
                              static_cast<std::uint32_t>(std::lround(p.y * 53.f + p.z * 31.f + 500.f)));
            v[i] = p * bump;
        }
        rock->SetVertices(v);
        // Normals and bounds still describe the perfect sphere until they are recomputed from the
        // moved vertices.
        rock->RecalculateNormals();
        rock->RecalculateBounds();
    }
};

// Adds one tree to its chunk's mesh. Variant 3 is a dead snag, 2 a round crown, 1 a conifer of
// three tiers, and other values a conifer of two. The index seeds the tint, so neighbouring trees
// differ in shade.
void AppendTree(Mesh& out, PropKit& kit, const World::Prop& t, std::uint32_t index) {
    const float s = t.scale;
    const Vector3 base = t.position;
    const float g = Hash01(index, 17u);
    if (t.variant == 3) {
        // A dead snag of the marsh: a pale trunk and two bare arms.
        Paint(*kit.trunk, Color(0.4f, 0.37f, 0.32f));
        out.Append(*kit.trunk,
                   Place(base + Vector3(0.f, 1.2f * s, 0.f), t.yaw, Vector3(1.2f, 1.35f, 1.2f) * s));
        // The branch is tilted 50 degrees and then moved 0.6 along its own tilted axis, half its
        // length of 1.2, so it grows out of the trunk instead of crossing it. The second arm does
        // the same on nearly the opposite side.
        Matrix4x4 arm = glm::rotate(Place(base + Vector3(0.f, 1.9f * s, 0.f), t.yaw, Vector3(s)),
                                    glm::radians(50.f), Vector3(0, 0, 1));
        out.Append(*kit.branch, glm::translate(arm, Vector3(0.f, 0.6f, 0.f)));
        arm = glm::rotate(Place(base + Vector3(0.f, 1.4f * s, 0.f), t.yaw + 160.f, Vector3(s)),
                          glm::radians(40.f), Vector3(0, 0, 1));
        out.Append(*kit.branch, glm::translate(arm, Vector3(0.f, 0.6f, 0.f)));
        // Back to living bark: the trees that follow append the trunk without painting it.
        Paint(*kit.trunk, Color(0.36f, 0.25f, 0.15f));
        return;
    }
    // Raised by half the trunk's height of 1.8, so its foot stands on the ground at any scale.
    out.Append(*kit.trunk, Place(base + Vector3(0.f, 0.9f * s, 0.f), t.yaw, Vector3(s)));
    if (t.variant == 2) {
        Paint(*kit.crown, Color::Lerp(Color(0.2f, 0.42f, 0.16f), Color(0.38f, 0.55f, 0.2f), g));
        out.Append(*kit.crown,
                   Place(base + Vector3(0.f, 2.6f * s, 0.f), t.yaw, Vector3(1.1f, 0.95f, 1.1f) * s));
        return;
    }
    const int tiers = t.variant == 1 ? 3 : 2;
    for (int k = 0; k < tiers; ++k) {
        // Tiers narrow as they rise: widths of 1, 0.76 and 0.52, at heights of 1.1, 2.15 and 3.2
        // times the scale. The tint also gets a little lighter with each step, reaching 0.9 of the
        // blend at most.
        const float f = 1.f - 0.24f * static_cast<float>(k);
        Paint(*kit.cone,
              Color::Lerp(Color(0.1f, 0.3f, 0.14f), Color(0.22f, 0.42f, 0.17f), g * 0.7f + 0.1f * k));
        out.Append(*kit.cone, Place(base + Vector3(0.f, (1.1f + 1.05f * static_cast<float>(k)) * s, 0.f),
                                    t.yaw, Vector3(f * s, s, f * s)));
    }
}

// A rock is wider than it is deep and flatter than both. The drawn rock and its box collider both
// use this, so a change here keeps them matched.
Vector3 RockScale(const World::Prop& r) {
    return Vector3(1.3f, 0.72f, 1.f) * r.scale;
}

void AppendRock(Mesh& out, PropKit& kit, const World::Prop& r, std::uint32_t index) {
    const float g = Hash01(index, 91u);
    Paint(*kit.rock, Color::Lerp(Color(0.44f, 0.42f, 0.4f), Color(0.6f, 0.58f, 0.54f), g));
    // Sunk by a quarter of the scale so the rock looks bedded in the ground. Build lowers the
    // collider by the same amount, and the two must stay equal.
    out.Append(*kit.rock, Place(r.position - Vector3(0.f, 0.25f * r.scale, 0.f), r.yaw, RockScale(r)));
}

void AppendBush(Mesh& out, PropKit& kit, const World::Prop& b, std::uint32_t index) {
    const float g = Hash01(index, 23u);
    const Color leaf = Color::Lerp(Color(0.14f, 0.3f, 0.12f), Color(0.3f, 0.45f, 0.16f), g);
    // Two overlapping blobs: the second is shifted sideways, 0.7 times the size and 30 percent
    // lighter, which breaks up the round outline.
    for (int k = 0; k < 2; ++k) {
        Paint(*kit.bush, k == 0 ? leaf : Color::Lerp(leaf, Color(0.45f, 0.6f, 0.25f), 0.3f));
        const float off = k == 0 ? 0.f : 0.35f;
        out.Append(*kit.bush,
                   Place(b.position + Vector3(off * b.scale, 0.3f * b.scale, off * 0.5f * b.scale), b.yaw,
                         Vector3(1.2f, 0.8f, 1.f) * b.scale * (1.f - 0.3f * static_cast<float>(k))));
    }
}

// Meadow flowers come in four colours; a drift of three stems each.
void AppendFlower(Mesh& out, PropKit& kit, const World::Prop& f) {
    static const Color BLOOMS[4] = {Color(0.95f, 0.9f, 0.3f), Color(0.93f, 0.93f, 0.96f),
                                    Color(0.75f, 0.35f, 0.8f), Color(0.95f, 0.35f, 0.3f)};
    Paint(*kit.bloom, BLOOMS[f.variant % 4]);
    // Three blooms stand 120 degrees apart on a circle of 0.25 times the scale; the first one also
    // gets the stem.
    for (int k = 0; k < 3; ++k) {
        const float a = glm::radians(f.yaw + 120.f * static_cast<float>(k));
        const Vector3 p = f.position + Vector3(std::cos(a), 0.f, std::sin(a)) * (0.25f * f.scale);
        if (k == 0)
            out.Append(*kit.stem, Place(p + Vector3(0.f, 0.17f * f.scale, 0.f), 0.f, Vector3(f.scale)));
        out.Append(*kit.bloom, Place(p + Vector3(0.f, 0.36f * f.scale, 0.f), 0.f, Vector3(f.scale)));
    }
}

void AppendGrass(Mesh& out, PropKit& kit, const World::Prop& g, std::uint32_t index) {
    const float t = Hash01(index, 41u);
    // Variant 0 moves at most 40 percent of the way to the dry colour, other variants all the way.
    Paint(*kit.blade,
          Color::Lerp(Color(0.32f, 0.5f, 0.17f), Color(0.6f, 0.6f, 0.28f), t * (g.variant ? 1.f : 0.4f)));
    // The second blade stands 150 degrees round from the first, is turned by another 40 and is 1.3
    // times as tall.
    for (int k = 0; k < 2; ++k) {
        const float a = glm::radians(g.yaw + 150.f * static_cast<float>(k));
        const Vector3 p = g.position + Vector3(std::cos(a), 0.f, std::sin(a)) * (0.15f * g.scale);
        out.Append(*kit.blade, Place(p + Vector3(0.f, 0.4f * g.scale, 0.f), g.yaw + 40.f * k,
                                     Vector3(1.f, 1.f + 0.3f * k, 1.f) * g.scale));
    }
}

void AppendReeds(Mesh& out, PropKit& kit, const World::Prop& r) {
    for (int k = 0; k < 3; ++k) {
        const float a = glm::radians(r.yaw + 120.f * static_cast<float>(k));
        const Vector3 p = r.position + Vector3(std::cos(a), 0.f, std::sin(a)) * (0.2f * r.scale);
        // The three reeds reach 0.8, 0.92 and 1.04 times the scale. Height alone is stretched, so
        // stems stay equally thin.
        const float tall = r.scale * (0.8f + 0.12f * static_cast<float>(k));
        out.Append(*kit.reed, Place(p + Vector3(0.f, 0.85f * tall, 0.f), 0.f, Vector3(1.f, tall, 1.f)));
        // Variant 0 puts cattails on the first and third reed, variant 1 on the middle one, and
        // other values on none.
        if (k % 2 == r.variant)
            out.Append(*kit.cattail, Place(p + Vector3(0.f, 1.55f * tall, 0.f), 0.f, Vector3(1.f)));
    }
}

// Index of the chunk holding a point, row by row along z. On a map 400 wide starting at -200 with
// 8 chunks a side, x -30 falls in column 3 and z 100 in row 6, giving 6 * 8 + 3 = 51. Points on or
// past the edge are clamped into the outermost chunk, so the result is a valid index for chunks *
// chunks buffers.
int ChunkOf(const World::WorldMap& map, const Vector3& p, int chunks) {
    const float size = map.settings().size;
    auto cell = [&](float v) {
        return std::clamp(static_cast<int>((v - map.origin()) / size * static_cast<float>(chunks)), 0,
                          chunks - 1);
    };
    return cell(p.z) * chunks + cell(p.x);
}

// Drops the colour's own alpha, so a settings value with some other alpha does not reach the
// render settings.
Color Opaque(Color c) {
    c.a = 1.f;
    return c;
}

// The ground's colour at one vertex: the grass of the places it belongs to, sand on the lake's
// beach, mud in the marsh, rock where it is steep, and the paths trodden brown.
Color GroundColor(const World::WorldMap& m, const GroundLook& look, const TerrainColors& base,
                  const Vector3& p, const Vector3& n) {
    // Works on a copy: the regional colours are blended into this vertex's palette, and ColorAt
    // then picks from it by position and normal.
    TerrainColors c = base;
    const float forest = m.ForestAmount(p.x, p.z), upland = m.UplandAmount(p.x, p.z),
                marsh = m.MarshAmount(p.x, p.z);
    // Rounding at 0.7 per unit gives points within about 1.4 units the same value, so the litter
    // shows as patches and not as noise on single vertices.
    const float litter = Hash01(static_cast<std::uint32_t>(std::lround(p.x * 0.7f + 4000.f)),
                                static_cast<std::uint32_t>(std::lround(p.z * 0.7f + 4000.f)));
    Color grass = look.meadow, dry = look.meadowDry;
    // Order matters where regions overlap: forest is mixed in first, then upland, then marsh, so a
    // full marsh amount covers the other two.
    grass = Color::Lerp(grass, Color::Lerp(look.forest, look.forestLitter, litter * 0.6f), forest);
    dry = Color::Lerp(dry, look.forestLitter, forest);
    grass = Color::Lerp(grass, look.upland, upland);
    dry = Color::Lerp(dry, look.uplandRock, upland * 0.5f);
    grass = Color::Lerp(grass, look.marsh, marsh);
    dry = Color::Lerp(dry, look.marshMud, marsh);
    c.grass = grass;
    c.grassDry = dry;
    c.rock = Color::Lerp(base.rock, look.uplandRock, upland);
    c.sand = Color::Lerp(look.beach, look.marshMud, marsh);
    c.underwater =
        Color::Lerp(base.underwater, Color::Lerp(look.marshMud, Color(0.f, 0.f, 0.f), 0.2f), marsh);
    Color out = TerrainMesh::ColorAt(c, p, n);
    const float d = m.PathDistance(p.x, p.z);
    const float half = m.settings().pathWidth * 0.5f;
    if (d < half * 1.6f && p.y > m.settings().waterLevel) {
        // Full strength up to the path's half width, fading to nothing at 1.6 times that. For a
        // path 3 wide, the fade runs from 1.5 to 2.4, and at 1.95 it is 0.45 / 0.9 = 0.5. The
        // upward part of the normal weakens it on slopes, and the 0.9 below lets some ground show
        // through.
        const float t = std::clamp((half * 1.6f - d) / (half * 0.6f), 0.f, 1.f) * n.y;
        out = Color::Lerp(out, look.path, t * 0.9f);
    }
    out.a = 1.f;
    return out;
}

// Painting and appending go together here because the landmarks share a few unit shapes, and each
// use needs its own colour.
void Stone(Mesh& out, const MeshPtr& shape, const Color& c, const Matrix4x4& m) {
    Paint(*shape, c);
    out.Append(*shape, m);
}

// The landmarks, built from boxes, cylinders and spheres, all into one mesh.
MeshPtr LandmarkMesh(const World::WorldMap& m) {
    auto mesh = std::make_shared<Mesh>("Landmarks");
    MeshPtr box = ProceduralMeshes::Box(Vector3(1.f));
    MeshPtr column = ProceduralMeshes::Cylinder(0.5f, 1.f, 10);
    MeshPtr ball = ProceduralMeshes::Sphere(1.f, 10, 7);
    MeshPtr pole = ProceduralMeshes::Cylinder(0.08f, 1.f, 5);
    const Color stone(0.62f, 0.6f, 0.55f), darkStone(0.45f, 0.44f, 0.41f), bark(0.32f, 0.22f, 0.13f);
    for (const World::Landmark& l : m.landmarks()) {
        const Vector3 p = l.position;
        switch (l.kind) {
            case World::LandmarkKind::GreatTree: {
                Stone(*mesh, column, bark,
                      Place(p + Vector3(0.f, 5.f, 0.f), l.yaw, Vector3(2.6f, 10.f, 2.6f)));
                for (int k = 0; k < 4; ++k) {
                    // Four leaning stumps stand round the trunk as roots. Their yaw is negated
                    // because a turn about y carries x towards negative z, while this cosine and
                    // sine run from x towards positive z; that way the local x axis points
                    // outwards.
                    const float a = glm::radians(l.yaw + 90.f * static_cast<float>(k));
                    Stone(*mesh, column, bark,
                          glm::rotate(Place(p + Vector3(std::cos(a) * 1.1f, 0.5f, std::sin(a) * 1.1f),
                                            -l.yaw - 90.f * k, Vector3(0.9f, 2.4f, 0.9f)),
                                      glm::radians(35.f), Vector3(1, 0, 0)));
                }
                const Color leaves[3] = {Color(0.16f, 0.36f, 0.14f), Color(0.22f, 0.44f, 0.16f),
                                         Color(0.19f, 0.4f, 0.15f)};
                const Vector3 crowns[5] = {{0.f, 13.5f, 0.f},
                                           {3.5f, 11.5f, 1.f},
                                           {-3.2f, 12.f, -1.5f},
                                           {0.8f, 11.f, -3.6f},
                                           {-1.f, 11.2f, 3.4f}};
                // The first crown is the big one on top; the other four are smaller and sit lower
                // around it. The three leaf colours repeat in turn.
                for (int k = 0; k < 5; ++k)
                    Stone(*mesh, ball, leaves[k % 3],
                          Place(p + crowns[k], l.yaw,
                                Vector3(k == 0 ? 6.f : 4.2f, k == 0 ? 4.5f : 3.4f, k == 0 ? 6.f : 4.2f)));
                break;
            }
            case World::LandmarkKind::RockArch: {
                // The two pillars stand 4 units either side of the centre along the arch's turned
                // x axis. Build finds the same points with its own sideways vector, so moving one
                // means moving the other.
                Stone(*mesh, ball, darkStone,
                      Place(p + Vector3(0.f, 3.5f, 0.f) +
                                glm::vec3(glm::rotate(Matrix4x4(1.f), glm::radians(l.yaw), Vector3(0, 1, 0)) *
                                          glm::vec4(-4.f, 0.f, 0.f, 0.f)),
                            l.yaw, Vector3(1.6f, 4.2f, 1.8f)));
                Stone(*mesh, ball, darkStone,
                      Place(p + Vector3(0.f, 3.5f, 0.f) +
                                glm::vec3(glm::rotate(Matrix4x4(1.f), glm::radians(l.yaw), Vector3(0, 1, 0)) *
                                          glm::vec4(4.f, 0.f, 0.f, 0.f)),
                            l.yaw, Vector3(1.6f, 4.2f, 1.8f)));
                Stone(*mesh, ball, stone,
                      Place(p + Vector3(0.f, 7.6f, 0.f), l.yaw, Vector3(6.2f, 1.5f, 1.9f)));
                break;
            }
            case World::LandmarkKind::Ruins: {
                // A broken ring of columns round a paved floor, one wall still standing.
                Stone(*mesh, box, darkStone,
                      Place(p + Vector3(0.f, 0.1f, 0.f), l.yaw, Vector3(13.f, 0.4f, 13.f)));
                for (int k = 0; k < 8; ++k) {
                    const float a = glm::radians(l.yaw + 45.f * static_cast<float>(k));
                    // Heights vary from 1.5 to 6. The hash takes the column's number alone, so the
                    // broken outline is the same on each build. The centre is raised by half the
                    // height to keep the foot on the ground.
                    const float h = 1.5f + 4.5f * Hash01(static_cast<std::uint32_t>(k), 7u);
                    Stone(*mesh, column, stone,
                          Place(p + Vector3(std::cos(a) * 6.f, h * 0.5f, std::sin(a) * 6.f), 0.f,
                                Vector3(1.1f, h, 1.1f)));
                }
                Stone(*mesh, box, stone,
                      Place(p + Vector3(0.f, 2.5f, 0.f) +
                                Vector3(std::sin(glm::radians(l.yaw)), 0.f, std::cos(glm::radians(l.yaw))) *
                                    6.5f,
                            l.yaw, Vector3(7.f, 5.f, 0.8f)));
                break;
            }
            case World::LandmarkKind::Lookout: {
                // A cairn on the plateau's crown with a tall pole and a banner.
                Stone(*mesh, box, stone, Place(p + Vector3(0.f, 0.3f, 0.f), 0.f, Vector3(7.f, 1.1f, 7.f)));
                Stone(*mesh, ball, darkStone,
                      Place(p + Vector3(0.f, 1.6f, 0.f), 20.f, Vector3(1.6f, 1.3f, 1.6f)));
                // Centred at 6 and 9 long, the pole runs from 1.5 to 10.5 above the landmark's
                // position.
                Stone(*mesh, pole, bark, Place(p + Vector3(0.f, 6.f, 0.f), 0.f, Vector3(1.4f, 9.f, 1.4f)));
                // The banner is 2.4 wide and centred 1.3 to the side, so it spans 0.1 to 2.5 and
                // flies from the pole instead of being pierced by it.
                Stone(*mesh, box, Color(0.85f, 0.2f, 0.15f),
                      Place(p + Vector3(1.3f, 9.6f, 0.f), 0.f, Vector3(2.4f, 1.4f, 0.08f)));
                break;
            }
            case World::LandmarkKind::Waterfall: {
                // Rocks flanking the fall and its foam; the falling water is its own mesh.
                for (int side : {-1, 1}) {
                    const float a = glm::radians(l.yaw);
                    // The landmark's own x axis after its turn, so the rocks stay beside the water
                    // whichever way the fall faces.
                    const Vector3 right(std::cos(a), 0.f, -std::sin(a));
                    Stone(*mesh, ball, darkStone,
                          Place(p + right * (6.5f * static_cast<float>(side)) + Vector3(0.f, 4.f, 0.f), l.yaw,
                                Vector3(3.f, 6.f, 3.f)));
                }
                // Flattened pale balls lie 1.5 apart, from -3 to 3, at the foot of the fall.
                for (int k = 0; k < 5; ++k)
                    Stone(*mesh, ball, Color(0.92f, 0.95f, 0.97f),
                          Place(p + Vector3(-3.f + 1.5f * k, 0.1f, 0.f), 0.f, Vector3(1.f, 0.35f, 1.f)));
                break;
            }
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

// Returns the one shared map for these settings, generating it at the first request. Equal
// settings give the same pointer for the rest of the run, and both Assets and BuildNavMesh
// recognise a world by that address.
std::shared_ptr<const World::WorldMap> WorldBuilder::Map(const World::WorldSettings& s) {
    // Keyed by every value that shapes the layout.
    using Key = std::pair<std::uint32_t, std::vector<float>>;
    static std::map<Key, std::shared_ptr<const World::WorldMap>> cache;
    static std::mutex lock;
    // A new setting that changes generation has to be added to this list; without it, two
    // different worlds would share one slot and the second would get the first one's map.
    const Key key{
        s.seed,
        {s.size, static_cast<float>(s.resolution), s.hillHeight, s.rimHeight, s.waterLevel, s.lakeRadius,
         s.riverWidth, static_cast<float>(s.trees), static_cast<float>(s.rocks), s.uplandRadius,
         s.uplandHeight, s.forestRadius, s.marshRadius, s.pathWidth, static_cast<float>(s.bushes),
         static_cast<float>(s.flowers), static_cast<float>(s.grass), static_cast<float>(s.reeds)}};
    // Held during generation too, so a second caller asking for the same world waits and then
    // finds it ready instead of generating it again.
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = cache[key];
    if (!slot) slot = std::make_shared<const World::WorldMap>(World::WorldMap::Generate(s));
    return slot;
}

// Builds the meshes and materials for a map once and returns the stored set afterwards. The
// terrain, river, waterfall, landmarks and plants are in world coordinates; the lake and marsh
// sheets are centred on zero and get moved by BuildScenery.
std::shared_ptr<const WorldAssets> WorldBuilder::Assets(const WorldContent& c,
                                                        const std::shared_ptr<const World::WorldMap>& map) {
    // The address is enough as a key because the map cache keeps its maps alive, so an address is
    // not handed to another map later.
    static std::map<const World::WorldMap*, std::shared_ptr<const WorldAssets>> cache;
    auto& slot = cache[map.get()];
    if (slot) return slot;
    auto a = std::make_shared<WorldAssets>();
    const World::WorldMap& m = *map;
    const World::WorldSettings& s = m.settings();

    // The grid starts at the map's corner, which puts the chunk vertices straight into world
    // coordinates.
    Heightfield hf(s.resolution, s.resolution, m.spacing(), Vector3(m.origin(), 0.f, m.origin()));
    hf.heights = m.heights();
    TerrainColors colors;
    colors.waterLevel = s.waterLevel;
    // Snow starts a little over halfway up the rim: with water at 2, hills of 10 and a rim of 20,
    // that is 2 + 10 + 11 = 23.
    colors.snowHeight = s.waterLevel + s.hillHeight + s.rimHeight * 0.55f;
    a->terrain = TerrainMesh::BuildChunks(hf, colors, c.chunkCells);
    for (MeshPtr& chunk : a->terrain) {
        // The colours from BuildChunks are replaced vertex by vertex, since they know nothing of
        // forest, marsh or paths.
        std::vector<Color> painted(chunk->vertices().size());
        for (std::size_t i = 0; i < painted.size(); ++i)
            painted[i] = GroundColor(m, c.ground, colors, chunk->vertices()[i], chunk->normals()[i]);
        chunk->SetColors(std::move(painted));
    }
    a->ground = std::make_shared<Material>("Standard");
    a->ground->name = "Ground";

    a->water = std::make_shared<Material>("Water");
    a->water->name = "Water";
    a->water->SetColor(c.water.deep);
    a->water->SetColor("_HorizonColor", c.water.horizon);
    // A square sheet 1.35 times the lake's diameter: a radius of 20 gives 54 a side, so the water
    // reaches past the nominal shore.
    const float lakeSpan = s.lakeRadius * 2.7f;
    a->lake = ProceduralMeshes::WaterSurface(lakeSpan, lakeSpan, c.water.cellSize);
    // The river in one mesh: a strip per segment, a little longer than it so the bends close.
    auto river = std::make_shared<Mesh>("River");
    const auto& path = m.riverPath();
    // Written as i + 1 < size because the size is unsigned: an empty path would wrap round if 1
    // were subtracted. A path of fewer than two points leaves the river mesh empty.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 p0 = path[i], p1 = path[i + 1];
        const float len = std::hypot(p1.x - p0.x, p1.z - p0.z);
        // Measured from z towards x, because the strip's length runs along z: a segment heading
        // along positive x gets 90 degrees.
        const float yaw = std::atan2(p1.x - p0.x, p1.z - p0.z) * Mathf::Rad2Deg;
        // The added river width is shared by both ends. A segment 12 long on a river 6 wide gets a
        // strip of 18, which runs 3 past each end point.
        MeshPtr strip =
            ProceduralMeshes::WaterSurface(s.riverWidth * 1.9f, len + s.riverWidth, c.water.cellSize);
        // The strip lies at the water level whatever heights the path points have, so the river
        // joins the lake and marsh without a step.
        const Vector3 mid((p0.x + p1.x) * 0.5f, s.waterLevel, (p0.z + p1.z) * 0.5f);
        river->Append(*strip, Place(mid, yaw, Vector3(1.f)));
    }
    river->RecalculateBounds();
    a->river = river;
    // The marsh's pools: one sheet at the water line, hidden where the ground stands above it.
    const float marshSpan = s.marshRadius * 2.3f;
    a->marsh = ProceduralMeshes::WaterSurface(marshSpan, marshSpan, c.water.cellSize * 1.5f);
    if (const World::Landmark* fall = m.FindLandmark(World::LandmarkKind::Waterfall)) {
        // A sheet of water standing up the rim's face, from the top of the rock down to the pool.
        const float top = m.HeightAt(fall->position.x, fall->position.z) + 9.f;
        MeshPtr sheet = ProceduralMeshes::Plane(7.f, std::max(4.f, top - s.waterLevel), 2, 6);
        auto fallMesh = std::make_shared<Mesh>("Waterfall");
        Matrix4x4 at =
            Place(Vector3(fall->position.x, s.waterLevel + (top - s.waterLevel) * 0.5f, fall->position.z),
                  fall->yaw, Vector3(1.f));
        // Both faces: the fall is seen from the pool below and from the rim above.
        fallMesh->Append(*sheet, glm::rotate(at, glm::radians(90.f), Vector3(1, 0, 0)));
        fallMesh->Append(*sheet, glm::rotate(at, glm::radians(-90.f), Vector3(1, 0, 0)));
        // Painted after both faces are in, so one call colours the two of them.
        Paint(*fallMesh, Color(0.8f, 0.9f, 0.95f));
        fallMesh->RecalculateBounds();
        a->waterfall = fallMesh;
    }
    a->landmarks = LandmarkMesh(m);
    a->stone = std::make_shared<Material>("Standard");
    a->stone->name = "Landmark Stone";

    a->foliage = std::make_shared<Material>("Standard");
    a->foliage->name = "Foliage";
    // The view looks through the forest to the player's animal (rocks share the chunks' material).
    a->foliage->seeThrough = true;
    // One growing mesh for each cell of the grid. Merging the plants of a cell means one object to
    // draw in place of one for each plant.
    const int chunks = c.propChunks;
    std::vector<Mesh> merged(static_cast<std::size_t>(chunks * chunks));
    PropKit kit;
    // Runs on through trees, rocks, stones, bushes and grass as the seed for their tints.
    // Reordering these loops, or adding one that counts, changes the shade of everything after it.
    std::uint32_t index = 0;
    for (const World::Prop& t : m.trees())
        AppendTree(merged[static_cast<std::size_t>(ChunkOf(m, t.position, chunks))], kit, t, index++);
    for (const World::Prop& r : m.rocks())
        AppendRock(merged[static_cast<std::size_t>(ChunkOf(m, r.position, chunks))], kit, r, index++);
    // Small things in finer chunks: the camera draws those only near, so most are left out.
    const int detailChunks = chunks * DETAIL_CHUNKS_PER_PROP_CHUNK;
    std::vector<Mesh> details(static_cast<std::size_t>(detailChunks * detailChunks));
    auto chunkOf = [&](const World::Prop& p) -> Mesh& {
        return details[static_cast<std::size_t>(ChunkOf(m, p.position, detailChunks))];
    };
    for (const World::Prop& st : m.stones()) {
        World::Prop flat = st;
        // AppendRock sinks a rock by 0.25 of its scale; lifting the stone by 0.2 first leaves it
        // just 0.05 deep, as a small stone would otherwise nearly vanish.
        flat.position.y += 0.2f * st.scale;
        AppendRock(chunkOf(st), kit, flat, index++);
    }
    for (const World::Prop& b : m.bushes()) AppendBush(chunkOf(b), kit, b, index++);
    for (const World::Prop& f : m.flowers()) AppendFlower(chunkOf(f), kit, f);
    for (const World::Prop& g : m.grass()) AppendGrass(chunkOf(g), kit, g, index++);
    for (const World::Prop& r : m.reeds()) AppendReeds(chunkOf(r), kit, r);
    // Chunks without plants are dropped, so a position in the stored list no longer tells which
    // grid cell the mesh came from.
    for (Mesh& mesh : merged) {
        if (mesh.vertexCount() == 0) continue;
        mesh.RecalculateBounds();
        a->props.push_back(std::make_shared<Mesh>(std::move(mesh)));
    }
    for (Mesh& mesh : details) {
        if (mesh.vertexCount() == 0) continue;
        mesh.RecalculateBounds();
        a->detail.push_back(std::make_shared<Mesh>(std::move(mesh)));
    }
    // Stored as the last step, when the set is complete; later builds of this map return at the
    // top.
    slot = a;
    return slot;
}

// Creates the sun object and fills the global render settings, so the most recently built sky is
// the one in force.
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
    // Three ambient colours are used, for light from above, from the sides and from below.
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = Opaque(sky.ambientSky);
    RenderSettings::ambientEquatorColor = Opaque(sky.ambientEquator);
    RenderSettings::ambientGroundColor = Opaque(sky.ambientGround);
    // A density of zero or less switches the fog off altogether.
    RenderSettings::fog = sky.fogDensity > 0.f;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = sky.fogDensity;
    RenderSettings::fogColor = Opaque(sky.fogColor);
}

// Creates what is seen and adds no colliders, so it can serve without the rest of Build. Both
// output pointers may be null. The renderers it reports belong to the new scene objects, while
// their meshes and materials are shared with other builds.
int WorldBuilder::BuildScenery(const WorldContent& c, MeshRenderer** lakeRenderer,
                               std::vector<Ref<MeshRenderer>>* waters) {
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
    // The sheet is centred on its own origin, so it is moved to the lake. The river needs no move,
    // as its vertices are already in place.
    lake->transform()->SetPosition({m.lakeCenter().x, s.waterLevel, m.lakeCenter().z});
    if (lakeRenderer) *lakeRenderer = lake->GetComponent<MeshRenderer>();
    GameObject* river = StaticMesh("River", assets->river, assets->water, WorldLayers::Water, nullptr);
    GameObject* marsh = StaticMesh("Marsh Water", assets->marsh, assets->water, WorldLayers::Water, nullptr);
    marsh->transform()->SetPosition({m.marshCenter().x, s.waterLevel, m.marshCenter().z});
    // The falling water is a lit sheet: the waving water shader lays its surface flat.
    if (assets->waterfall)
        StaticMesh("Waterfall", assets->waterfall, assets->stone, WorldLayers::Water, nullptr);
    // The waterfall is left out of this list because it does not use the water material.
    if (waters) {
        for (GameObject* w : {lake, river, marsh})
            if (w) waters->emplace_back(w->GetComponent<MeshRenderer>());
    }
    StaticMesh("Landmarks", assets->landmarks, assets->stone, WorldLayers::Props, nullptr);
    // Forest and undergrowth share this root but not their layer, which is what lets the camera
    // treat the small plants differently by distance.
    GameObject* props = GameObject::Create("Props");
    for (std::size_t i = 0; i < assets->props.size(); ++i, ++objects)
        StaticMesh("Forest " + std::to_string(i), assets->props[i], assets->foliage, WorldLayers::Props,
                   props->transform());
    for (std::size_t i = 0; i < assets->detail.size(); ++i, ++objects)
        StaticMesh("Undergrowth " + std::to_string(i), assets->detail[i], assets->foliage,
                   WorldLayers::Detail, props->transform());
    BuildSky(c.sky);
    return objects + 9;
}

// Builds the whole world in a fixed order: scenery, terrain and water colliders, obstacles,
// navigation, then loose props. Navigation collects what stands on the props layer, so the
// obstacles have to exist before it and the breakaway props come after.
WorldBuilder::Result WorldBuilder::Build(const WorldContent& c) {
    Result result;
    result.map = Map(c.world);
    const World::WorldMap& m = *result.map;
    const World::WorldSettings& s = m.settings();
    MeshRenderer* lake = nullptr;
    // Asks for the map again inside and gets the same one from the cache, so the drawn world and
    // the colliders below agree.
    int objects = BuildScenery(c, &lake, &result.waters);
    result.lake.Reset(lake);

    GameObject* terrain = GameObject::Create("Terrain");
    terrain->layer = WorldLayers::Ground;
    // The collider's heights count from its own corner, so the object is moved to the map's
    // origin; the drawn chunks carry world coordinates and stay at zero.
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
        // The map stores half extents and the collider takes full sides: a half extent of 5
        // becomes a side of 10.
        box->size = w.halfExtents * 2.f;
        // A trigger reports what enters it without pushing it out, so animals can get into the
        // water.
        box->isTrigger = true;
        go->AddComponent<WaterVolume>();
        ++objects;
    }

    // Colliders for trees, rocks and landmarks are separate objects, because the drawn props are
    // merged into chunks and no longer exist one by one.
    GameObject* obstacles = GameObject::Create("Obstacles");
    for (const World::Prop& t : m.trees()) {
        GameObject* go = GameObject::Create("Tree");
        go->layer = WorldLayers::Props;
        go->transform()->SetParent(obstacles->transform(), false);
        go->transform()->SetPosition(t.position);
        auto* cap = go->AddComponent<CapsuleCollider>();
        // Covers the trunk, not the foliage. At scale 1.5 the radius is 0.42 and the height 5.1;
        // the centre is lifted by half the height so the capsule stands on the ground.
        cap->radius = 0.28f * t.scale;
        cap->height = 3.4f * t.scale;
        cap->center = Vector3(0.f, cap->height * 0.5f, 0.f);
        ++objects;
    }
    for (const World::Prop& r : m.rocks()) {
        GameObject* go = GameObject::Create("Rock");
        go->layer = WorldLayers::Props;
        go->transform()->SetParent(obstacles->transform(), false);
        // The same sinking as in AppendRock, so the box follows the drawn stone.
        go->transform()->SetPosition(r.position - Vector3(0.f, 0.25f * r.scale, 0.f));
        go->transform()->SetEulerAngles({0.f, r.yaw, 0.f});
        // The box sits inside the bumpy shape: animals brush the stone, not the air beside it.
        go->AddComponent<BoxCollider>()->size = RockScale(r) * 1.55f;
        ++objects;
    }

    // The landmarks stop animals where they stand solid.
    auto block = [&](const std::string& name, const Vector3& at, float yaw, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->layer = WorldLayers::Props;
        go->transform()->SetParent(obstacles->transform(), false);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0.f, yaw, 0.f});
        go->AddComponent<BoxCollider>()->size = size;
        ++objects;
    };
    for (const World::Landmark& l : m.landmarks()) {
        const float a = glm::radians(l.yaw);
        // The landmark's x and z axes after its turn. At a yaw of 0 they are (1, 0, 0) and (0, 0,
        // 1); at 90 they become (0, 0, -1) and (1, 0, 0).
        const Vector3 right(std::cos(a), 0.f, -std::sin(a)), ahead(std::sin(a), 0.f, std::cos(a));
        switch (l.kind) {
            case World::LandmarkKind::GreatTree:
                block("Great Tree", l.position + Vector3(0.f, 5.f, 0.f), l.yaw, Vector3(2.4f, 10.f, 2.4f));
                break;
            case World::LandmarkKind::RockArch:
                // Just the two pillars block. Their centres are 8 apart and each is 2.4 wide,
                // which leaves 5.6 to walk through; the stone across the top gets no box.
                block("Arch Pillar", l.position - right * 4.f + Vector3(0.f, 3.5f, 0.f), l.yaw,
                      Vector3(2.4f, 7.f, 2.6f));
                block("Arch Pillar", l.position + right * 4.f + Vector3(0.f, 3.5f, 0.f), l.yaw,
                      Vector3(2.4f, 7.f, 2.6f));
                break;
            case World::LandmarkKind::Ruins:
                // Same angles and radius as the drawn ring, and the two must change together. The
                // boxes are all 3 high, whatever height a column was drawn with.
                for (int k = 0; k < 8; ++k) {
                    const float b = glm::radians(l.yaw + 45.f * static_cast<float>(k));
                    block("Ruin Column", l.position + Vector3(std::cos(b) * 6.f, 1.5f, std::sin(b) * 6.f),
                          0.f, Vector3(1.f, 3.f, 1.f));
                }
                block("Ruin Wall", l.position + ahead * 6.5f + Vector3(0.f, 2.5f, 0.f), l.yaw,
                      Vector3(7.f, 5.f, 0.8f));
                break;
            case World::LandmarkKind::Lookout:
                // The box covers the cairn, from the ground to 2.4 up; the wide base under it gets
                // none.
                block("Lookout Cairn", l.position + Vector3(0.f, 1.2f, 0.f), 0.f, Vector3(2.6f, 2.4f, 2.6f));
                break;
            case World::LandmarkKind::Waterfall:
                break;
        }
    }

    result.nav = BuildNavMesh(m, c.nav, &result.navReused);
    // After the navigation mesh: props fly off, so the bots' paths must not go round them.
    objects += BreakawayProps(m);
    result.objects = objects;
    return result;
}

// Plans and builds the props that can be knocked loose, and returns how many objects were made,
// the parent included.
int WorldBuilder::BreakawayProps(const World::WorldMap& m) {
    Game::PropScatter::Desc d;
    d.home = m.spawnPoint();
    d.awayFrom = m.lakeCenter();
    d.path = m.riverPath();
    for (const World::Prop& t : m.trees()) d.obstacles.push_back(t.position);
    for (const World::Prop& r : m.rocks()) d.obstacles.push_back(r.position);
    // Every seventh tree is enough to mark where the woods are: 100 trees give 15 points.
    for (std::size_t i = 0; i < m.trees().size(); i += 7) d.woods.push_back(m.trees()[i].position);
    d.seed = m.settings().seed;
    Game::PropScatter::Ground g;
    // These functions hold the map by reference, so they must not be used after the map is gone;
    // Plan is called while it is still here.
    g.heightAt = [&m](float x, float z) { return m.HeightAt(x, z); };
    g.slopeAt = [&m](float x, float z) { return m.SlopeAt(x, z); };
    // Ground less than 0.2 above the water line already counts as wet, which keeps props off the
    // very edge.
    g.wet = [&m](float x, float z) { return m.HeightAt(x, z) < m.settings().waterLevel + 0.2f; };
    g.inside = [&m](float x, float z) { return m.Contains(x, z, 40.f); };
    Game::DestructiblePrefabs::RegisterEffects(WorldLayers::Effects);
    GameObject* parent = GameObject::Create("Breakaway Props");
    int n = 1;
    for (const Game::PropScatter::Placement& p : Game::PropScatter::Plan(d, g)) {
        // The separate layer keeps these pieces out of the navigation sources, which are collected
        // from the props layer.
        GameObject* go = Game::DestructiblePrefabs::Build(p.kind, p.position, p.yaw, WorldLayers::Breakaway);
        // Keeps the world position and turn that the piece was just built with.
        go->transform()->SetParent(parent->transform(), true);
        ++n;
    }
    return n;
}

// Bakes the navigation mesh from the dry terrain and the props layer, or returns the last report
// if that mesh still stands. The optional flag tells the caller which of the two happened.
NavMeshBuildReport WorldBuilder::BuildNavMesh(const World::WorldMap& m, const NavSettings& nav,
                                              bool* reused) {
    // The mesh lives with the engine, not the scene: a restart of the same world keeps it.
    static Engine* builtFor = nullptr;
    static const World::WorldMap* builtMap = nullptr;
    static NavMeshBuildReport last;
    Engine* engine = Engine::CurrentOrNull();
    if (reused) *reused = false;
    // Reuse needs the same engine, the same map address, navigation data still loaded and a last
    // build that succeeded. If one of these fails, the mesh is baked again.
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
    // Vertices are written row by row along z, so the one at ix, iz has index iz * res + ix. The
    // triangle loop below relies on this order.
    for (int iz = 0; iz < res; ++iz)
        for (int ix = 0; ix < res; ++ix)
            ground.vertices.emplace_back(m.origin() + static_cast<float>(ix) * m.spacing(),
                                         m.SampleHeight(ix, iz),
                                         m.origin() + static_cast<float>(iz) * m.spacing());
    // Ground up to 0.2 under the water line still counts as dry, so bots can use the shallow edge.
    const float dry = s.waterLevel - 0.2f;
    auto wet = [&](int i) { return ground.vertices[static_cast<std::size_t>(i)].y < dry; };
    for (int iz = 0; iz + 1 < res; ++iz)
        for (int ix = 0; ix + 1 < res; ++ix) {
            // The corners of one grid cell: at a resolution of 4, cell 1, 1 has a 5, b 6, c 9 and
            // d 10. Its two triangles share the edge from b to c, and both are wound to face up.
            // Each is left out if one of its own corners is wet, so a cell on the shore can keep
            // half.
            const int a = iz * res + ix, b = a + 1, c = a + res, d = c + 1;
            if (!wet(a) && !wet(c) && !wet(b)) ground.indices.insert(ground.indices.end(), {a, c, b});
            if (!wet(b) && !wet(c) && !wet(d)) ground.indices.insert(ground.indices.end(), {b, c, d});
        }
    std::vector<NavMeshBuildSource> sources = NavMesh::CollectSources(1 << WorldLayers::Props);
    // The ground is moved away here, so the wet test, which reads its vertices, must not be used
    // past this point.
    sources.push_back(std::move(ground));

    NavMeshBuildSettings settings;
    settings.cellSize = nav.cellSize;
    settings.cellHeight = nav.cellHeight;
    settings.agentRadius = nav.agentRadius;
    settings.agentHeight = nav.agentHeight;
    settings.agentClimb = nav.agentClimb;
    settings.agentSlope = nav.agentSlope;
    settings.tileSize = nav.tileSize;
    // Takes the lowest and highest ground; the height list must not be empty, as both results are
    // read directly.
    const auto [lo, hi] = std::minmax_element(m.heights().begin(), m.heights().end());
    const float bottom = *lo - 2.f, top = *hi + 4.f;
    // Bounds are centred on the world's origin and span the map's size. Heights from 0 to 20 give
    // -2 to 24, so a centre of 11 and a height of 26.
    settings.boundsCenter = Vector3(0.f, (bottom + top) * 0.5f, 0.f);
    settings.boundsSize = Vector3(s.size, top - bottom, s.size);
    last = NavMesh::Build(settings, sources);
    if (!last.ok) {
        Debug::LogError("World: the navigation mesh could not be built: " + last.error);
        // Forgetting the engine and the map makes the next call try again instead of taking this
        // failure for a finished mesh.
        builtFor = nullptr;
        builtMap = nullptr;
        return last;
    }
    // Recorded after success alone; these two values are what a restart of the same world is
    // compared with.
    builtFor = engine;
    builtMap = &m;
    return last;
}

}  // namespace Mossgrove::Scenes
