/*
 * Builds the coin and health pack templates from procedural shapes and puts them in the object
 * pool. Register calls a Build method for a name the pool lacks; that method merges painted shapes
 * into one mesh, lets Pickup add the trigger, material and renderer, and then adds the item
 * component with its spin. The same name serves as pool key, object name and mesh name.
 */
#include "game/items/ItemPrefabs.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "game/items/CoinItem.h"
#include "game/items/HealthPackItem.h"

namespace Mossgrove::Game {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

// Colours the whole mesh, one entry per vertex, so a shape must be painted before it is appended
// to one with other colours.
void Paint(engine::Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

Matrix4x4 At(const Vector3& p, const Vector3& eulerDegrees = Vector3(0.f),
             const Vector3& scale = Vector3(1.f)) {
    // The product applies scale first, then rotation, then the move, so a shape is squashed along
    // its own axes.
    Matrix4x4 m = glm::translate(Matrix4x4(1.f), p);
    m = m * glm::mat4_cast(glm::quat(glm::radians(eulerDegrees)));
    return glm::scale(m, scale);
}

engine::GameObject* Pickup(const std::string& name, int layer, engine::MeshPtr mesh) {
    auto* go = engine::GameObject::Create(name);
    go->layer = layer;
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->radius = ItemPrefabs::REACH;
    trigger->center = Vector3(0.f, 0.6f, 0.f);
    trigger->isTrigger = true;
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>("Standard");
    material->name = name;
    go->AddComponent<engine::MeshRenderer>(material);
    return go;
}

}  // namespace

engine::GameObject* ItemPrefabs::BuildCoin(int layer) {
    // A gold disc on its edge, hovering at the animal's chest height. Its faces bulge a little,
    // so some of each catches the sun whichever way the coin has turned; a flat face turned from
    // the light reads as a brown blot.
    auto mesh = std::make_shared<engine::Mesh>(COIN);
    engine::MeshPtr face = engine::ProceduralMeshes::Sphere(0.4f, 24, 12);
    Paint(*face, Color(1.f, 0.86f, 0.2f, 1.f));
    // A z scale of 0.25 flattens the sphere into the disc's two bulging faces.
    mesh->Append(*face, At({0.f, 0.7f, 0.f}, Vector3(0.f), {1.f, 1.f, 0.25f}));
    engine::MeshPtr rim = engine::ProceduralMeshes::Cylinder(0.42f, 0.06f, 24);
    Paint(*rim, Color(1.f, 0.7f, 0.1f, 1.f));
    // The quarter turn about x lays the upright cylinder's axis along z, the direction the faces
    // were flattened in.
    mesh->Append(*rim, At({0.f, 0.7f, 0.f}, {90.f, 0.f, 0.f}));
    mesh->RecalculateBounds();
    engine::GameObject* go = Pickup(COIN, layer, mesh);
    // At 120 degrees a second, a full turn takes 3 seconds.
    go->AddComponent<CoinItem>()->spinDegreesPerSecond = 120.f;
    return go;
}

engine::GameObject* ItemPrefabs::BuildHealthPack(int layer) {
    auto mesh = std::make_shared<engine::Mesh>(HEALTH_PACK);
    engine::MeshPtr box = engine::ProceduralMeshes::Box(Vector3(0.6f, 0.45f, 0.6f));
    Paint(*box, Color(0.95f, 0.95f, 0.95f, 1.f));
    mesh->Append(*box, At({0.f, 0.4f, 0.f}));
    // The cross stands slightly proud of the box on every side, so it reads from any angle.
    const Color red(0.85f, 0.08f, 0.08f, 1.f);
    // At 0.62 long and 0.47 high against the box's 0.6 and 0.45, the bar stands out by 0.01 at
    // both ends, above and below.
    engine::MeshPtr bar = engine::ProceduralMeshes::Box(Vector3(0.14f, 0.47f, 0.62f));
    Paint(*bar, red);
    engine::MeshPtr across = engine::ProceduralMeshes::Box(Vector3(0.62f, 0.47f, 0.14f));
    Paint(*across, red);
    mesh->Append(*bar, At({0.f, 0.4f, 0.f}));
    mesh->Append(*across, At({0.f, 0.4f, 0.f}));
    engine::MeshPtr top = engine::ProceduralMeshes::Box(Vector3(0.14f, 0.02f, 0.42f));
    Paint(*top, red);
    // The box's top is at 0.4 + 0.225 = 0.625; a 0.02 thick plate centred at 0.635 rests on it and
    // ends 0.01 above the bars.
    mesh->Append(*top, At({0.f, 0.635f, 0.f}));
    mesh->Append(*top, At({0.f, 0.635f, 0.f}, {0.f, 90.f, 0.f}));
    mesh->RecalculateBounds();
    engine::GameObject* go = Pickup(HEALTH_PACK, layer, mesh);
    go->AddComponent<HealthPackItem>()->spinDegreesPerSecond = 45.f;
    return go;
}

void ItemPrefabs::Register(int layer) {
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    // Declared before the builds and open until the method returns, so both templates are created
    // inside it.
    engine::PrefabScope scope;
    // A name already in the pool is not built again, so a later call with another layer leaves
    // that template as it is.
    if (!pool.Has(COIN)) pool.Register(COIN, BuildCoin(layer));
    if (!pool.Has(HEALTH_PACK)) pool.Register(HEALTH_PACK, BuildHealthPack(layer));
}

}  // namespace Mossgrove::Game
