/*
 * Builds each prop from code: a shape function joins coloured primitives into one mesh and pairs
 * it with a collider size, and Build turns that pair into a game object with collider, mesh,
 * material and, except for the pail, a Destructible. All shapes stand with their base at height 0,
 * so the position given to Build is a point on the ground. RegisterEffects makes the dust prefab
 * separately; a prop refers to it only by the pool name DUST, so the two sides must keep using the
 * same constant.
 */
#include "game/destructibles/DestructiblePrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "game/destructibles/Destructible.h"

namespace Mossgrove::Game {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

// Writes one colour per vertex, so the parts of a prop can differ in colour while sharing a single
// mesh and material. The vertex count is read here, so paint a part once its geometry is complete.
void Paint(engine::Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

// The translation stands left of the rotation, so a part first turns about its own origin and then
// moves to `p`. Swapped, the turn would swing the offset round as well.
Matrix4x4 At(const Vector3& p, const Vector3& eulerDegrees = Vector3(0.f)) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.f), p);
    return m * glm::mat4_cast(glm::quat(glm::radians(eulerDegrees)));
}

// Recolours `part` itself before copying it in, so pass a mesh made for this call. Painting must
// come before Append, since afterwards the part's vertices are mixed with the others.
void Add(engine::Mesh& into, engine::MeshPtr part, const Color& c, const Vector3& at,
         const Vector3& euler = Vector3(0.f)) {
    Paint(*part, c);
    into.Append(*part, At(at, euler));
}

struct Shape {
    engine::MeshPtr mesh;
    Vector3 size;  // the collider box, standing on the base
};

// The length runs along local x, which the yaw worked out in PropScatter relies on. The posts
// reach x = 0.9 + 0.07 = 0.97, just inside the ends of the 2-unit rails.
Shape Fence() {
    auto mesh = std::make_shared<engine::Mesh>("Fence");
    const Color wood(0.55f, 0.38f, 0.22f, 1.f);
    const Color rail(0.62f, 0.45f, 0.27f, 1.f);
    for (float x : {-0.9f, 0.9f})
        Add(*mesh, engine::ProceduralMeshes::Box({0.14f, 1.1f, 0.14f}), wood, {x, 0.55f, 0.f});
    for (float y : {0.4f, 0.85f})
        Add(*mesh, engine::ProceduralMeshes::Box({2.f, 0.12f, 0.06f}), rail, {0.f, y, 0.f});
    return {mesh, {2.f, 1.1f, 0.2f}};
}

// The trunk's centre at 0.275 is half its 0.55 height, which puts its foot at 0. The paler disc is
// centred at 0.56 and 0.02 thick, so it covers 0.55 to 0.57.
Shape Stump() {
    auto mesh = std::make_shared<engine::Mesh>("Stump");
    Add(*mesh, engine::ProceduralMeshes::Cylinder(0.4f, 0.55f, 14), Color(0.4f, 0.27f, 0.16f, 1.f),
        {0.f, 0.275f, 0.f});
    Add(*mesh, engine::ProceduralMeshes::Cylinder(0.34f, 0.02f, 14), Color(0.86f, 0.72f, 0.5f, 1.f),
        {0.f, 0.56f, 0.f});
    return {mesh, {0.75f, 0.56f, 0.75f}};
}

Shape Basket() {
    auto mesh = std::make_shared<engine::Mesh>("Basket");
    Add(*mesh, engine::ProceduralMeshes::Cylinder(0.32f, 0.42f, 12), Color(0.78f, 0.62f, 0.34f, 1.f),
        {0.f, 0.21f, 0.f});
    Add(*mesh, engine::ProceduralMeshes::Cylinder(0.34f, 0.05f, 12), Color(0.6f, 0.45f, 0.22f, 1.f),
        {0.f, 0.42f, 0.f});
    // Apples heaped in it.
    for (float x : {-0.12f, 0.12f})
        Add(*mesh, engine::ProceduralMeshes::Sphere(0.1f, 10, 6), Color(0.8f, 0.15f, 0.1f, 1.f),
            {x, 0.46f, 0.02f});
    // The box ends at the apples' centres: they reach 0.46 + 0.1 = 0.56, so their upper halves
    // stick out of the collider.
    return {mesh, {0.64f, 0.46f, 0.64f}};
}

Shape Crate() {
    auto mesh = std::make_shared<engine::Mesh>("Crate");
    Add(*mesh, engine::ProceduralMeshes::Box({0.8f, 0.8f, 0.8f}), Color(0.72f, 0.52f, 0.28f, 1.f),
        {0.f, 0.4f, 0.f});
    const Color slat(0.5f, 0.33f, 0.17f, 1.f);
    // Dark slats proud of each side face, so the box reads as a crate from any angle.
    for (float s : {-1.f, 1.f}) {
        // At 0.84 against the crate's 0.8, a slat stands out 0.02 on each side, which keeps its
        // faces from lying in the same plane as the crate's. The bands sit at heights 0.1 and 0.7.
        Add(*mesh, engine::ProceduralMeshes::Box({0.84f, 0.12f, 0.84f}), slat, {0.f, 0.4f + s * 0.3f, 0.f});
        Add(*mesh, engine::ProceduralMeshes::Box({0.12f, 0.84f, 0.84f}), slat, {s * 0.3f, 0.4f, 0.f});
    }
    // The collider keeps the plain box and leaves out the 0.02 of the slats.
    return {mesh, {0.8f, 0.8f, 0.8f}};
}

Shape Pail() {
    auto mesh = std::make_shared<engine::Mesh>("Pail");
    Add(*mesh, engine::ProceduralMeshes::Cylinder(0.2f, 0.36f, 12), Color(0.6f, 0.64f, 0.68f, 1.f),
        {0.f, 0.18f, 0.f});
    Add(*mesh, engine::ProceduralMeshes::Cylinder(0.21f, 0.03f, 12), Color(0.4f, 0.42f, 0.45f, 1.f),
        {0.f, 0.36f, 0.f});
    return {mesh, {0.4f, 0.38f, 0.4f}};
}

// Pail leaves the switch and is built after it, so every path returns a shape. There is no default
// label, which lets a compiler that checks enum switches point out a new kind.
Shape ShapeOf(DestructiblePrefabs::Kind kind) {
    switch (kind) {
        case DestructiblePrefabs::Kind::Fence:
            return Fence();
        case DestructiblePrefabs::Kind::Stump:
            return Stump();
        case DestructiblePrefabs::Kind::Basket:
            return Basket();
        case DestructiblePrefabs::Kind::Crate:
            return Crate();
        case DestructiblePrefabs::Kind::Pail:
            break;
    }
    return Pail();
}

const char* NameOf(DestructiblePrefabs::Kind kind) {
    switch (kind) {
        case DestructiblePrefabs::Kind::Fence:
            return "Fence";
        case DestructiblePrefabs::Kind::Stump:
            return "Stump";
        case DestructiblePrefabs::Kind::Basket:
            return "Basket";
        case DestructiblePrefabs::Kind::Crate:
            return "Crate";
        case DestructiblePrefabs::Kind::Pail:
            break;
    }
    return "Pail";
}

}  // namespace

// Slightly more than half a fence's length of 2, and more than half the 0.8 width of a crate or
// stump.
float DestructiblePrefabs::Radius(Kind kind) {
    return kind == Kind::Fence ? 1.1f : 0.5f;
}

engine::GameObject* DestructiblePrefabs::Build(Kind kind, const Vector3& at, float yaw, int layer) {
    Shape shape = ShapeOf(kind);
    // Needed after the last Append, since the bounds have to cover all the parts.
    shape.mesh->RecalculateBounds();
    engine::GameObject* go = engine::GameObject::Create(NameOf(kind));
    go->tag = TAG;
    go->layer = layer;
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(Vector3(0.f, yaw, 0.f));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = shape.size;
    // The box is centred on its middle, so it is lifted by half its height: a fence 1.1 high gets
    // 0.55 and its underside rests on the base.
    box->center = Vector3(0.f, shape.size.y * 0.5f, 0.f);
    // Gives the mesh away. Anything that needs shape.mesh has to come before this line.
    go->AddComponent<engine::MeshFilter>(std::move(shape.mesh));
    auto material = std::make_shared<engine::Material>("Standard");
    material->name = NameOf(kind);
    go->AddComponent<engine::MeshRenderer>(material);
    if (kind != Kind::Pail) go->AddComponent<Destructible>()->fxName = DUST;
    return go;
}

void DestructiblePrefabs::RegisterEffects(int layer) {
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    // Only the first call builds the effect, so the layer passed then is the one that stays.
    if (pool.Has(DUST)) return;
    // Declared before Create and alive until the function returns, so the object is both made and
    // registered inside the scope.
    engine::PrefabScope scope;
    engine::GameObject* go = engine::GameObject::Create(DUST);
    go->layer = layer;
    go->transform()->SetEulerAngles(Vector3(-90.f, 0.f, 0.f));  // the cone points up
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->loop = false;
    fx->duration = 0.35f;
    // A single puff: 70 a second for 0.35 seconds is about 24 particles, the last of them gone
    // some 1.45 seconds after the start.
    fx->rateOverTime = 70.f;
    fx->startLifetime = 1.1f;
    fx->startSpeed = 2.2f;
    fx->startSize = 0.35f;
    fx->endSizeMultiplier = 2.2f;
    fx->coneAngle = 55.f;
    fx->shapeRadius = 0.4f;
    fx->gravityModifier = 0.15f;
    fx->startColor = Color(0.85f, 0.76f, 0.58f, 0.8f);
    // Same colour as at the start with alpha 0, so the dust fades without changing hue.
    fx->endColor = Color(0.85f, 0.76f, 0.58f, 0.f);
    pool.Register(DUST, go);
}

}  // namespace Mossgrove::Game
