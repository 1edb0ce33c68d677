/*
 * Builds the meshes, scene objects and animals that quest prefabs are put together from. Mesh
 * parts are coloured per vertex and appended into one item mesh, or handed to Shape, which wraps a
 * mesh in a new object with its own material. BuildWalker returns its animal switched off, so the
 * caller can place it and add components before turning it on. The paw texture is the one thing
 * kept between calls: it is drawn on first use and shared from then on.
 */
#include "game/quests/world/QuestShapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Texture2D.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/WorldLayers.h"

namespace Mossgrove::Quests {

using engine::Color;
using engine::GameObject;
using engine::MeshPtr;
using engine::ProceduralMeshes;
using engine::Vector3;

namespace {

// Writes one colour for each vertex the mesh has at this moment, so the geometry must be complete
// before it is painted.
void Paint(engine::Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

// Composes translate * rotate * scale, so a point is scaled first, then turned by the euler
// degrees, then moved. A part is therefore stretched along its own axes before it is tilted.
engine::Matrix4x4 At(const Vector3& p, const Vector3& euler = Vector3(0.f),
                     const Vector3& scale = Vector3(1.f)) {
    engine::Matrix4x4 m = glm::translate(engine::Matrix4x4(1.f), p);
    m = m * glm::mat4_cast(engine::Quat::Euler(euler.x, euler.y, euler.z));
    return glm::scale(m, scale);
}

// The colour is written into part itself before it is appended, so a mesh also used elsewhere
// would change colour there too.
void Add(engine::Mesh& into, MeshPtr part, const Color& c, const engine::Matrix4x4& m) {
    Paint(*part, c);
    into.Append(*part, m);
}

void SetLayerRecursive(GameObject* go, int layer) {
    go->layer = layer;
    for (engine::Transform* c : go->transform()->children()) SetLayerRecursive(c->gameObject(), layer);
}

}  // namespace

// A colour with alpha above 0 overwrites the mesh's vertex colours; alpha 0 leaves them alone,
// which suits a mesh already painted part by part, as ItemMesh returns. `at` is relative to the
// parent, or a world position when there is none.
GameObject* QuestShapes::Shape(const std::string& name, engine::Transform* parent, MeshPtr mesh,
                               const Color& c, const Vector3& at, bool unlit) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    if (c.a > 0.f) Paint(*mesh, c);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>(unlit ? "Unlit" : "Standard");
    material->name = name;
    go->AddComponent<engine::MeshRenderer>(material);
    return go;
}

// Unlike Shape this takes a world position. It is set after parenting, so the parent's own offset
// does not shift the node.
GameObject* QuestShapes::Node(const std::string& name, engine::Transform* parent, const Vector3& worldAt) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(worldAt);
    return go;
}

void QuestShapes::Trigger(GameObject* go, float radius, float up) {
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = radius;
    sphere->center = Vector3(0.f, up, 0.f);
}

// Any look but the four tested by name ends in the last branch, where "glowcap" changes only the
// cap's colour; an unknown name thus gives a red-capped mushroom, not null.
MeshPtr QuestShapes::ItemMesh(const std::string& look) {
    auto mesh = std::make_shared<engine::Mesh>(look);
    if (look == "feather") {
        // The sphere is squashed to a thin blade, and the shaft below uses the same position and
        // tilt so that it runs along it. Move or turn one and the other must follow.
        Add(*mesh, ProceduralMeshes::Sphere(0.3f, 12, 8), Color(0.95f, 0.93f, 0.88f),
            At({0.f, 0.35f, 0.f}, {0.f, 0.f, 60.f}, {0.35f, 1.4f, 0.12f}));
        Add(*mesh, ProceduralMeshes::Cylinder(0.02f, 0.9f, 6), Color(0.5f, 0.4f, 0.3f),
            At({0.f, 0.35f, 0.f}, {0.f, 0.f, 60.f}));
    } else if (look == "pot") {
        Add(*mesh, ProceduralMeshes::Sphere(0.42f, 16, 10), Color(0.72f, 0.38f, 0.2f),
            At({0.f, 0.42f, 0.f}, {}, {1.f, 0.95f, 1.f}));
        Add(*mesh, ProceduralMeshes::Cylinder(0.22f, 0.25f, 14), Color(0.62f, 0.3f, 0.15f),
            At({0.f, 0.85f, 0.f}));
    } else if (look == "log") {
        Add(*mesh, ProceduralMeshes::Cylinder(0.18f, 1.1f, 10), Color(0.45f, 0.3f, 0.17f),
            At({0.f, 0.2f, 0.f}, {0.f, 0.f, 90.f}));
    } else if (look == "sapling") {
        Add(*mesh, ProceduralMeshes::Cylinder(0.05f, 0.6f, 6), Color(0.42f, 0.3f, 0.18f),
            At({0.f, 0.3f, 0.f}));
        Add(*mesh, ProceduralMeshes::Cone(0.35f, 0.8f, 10), Color(0.25f, 0.62f, 0.25f),
            At({0.f, 0.55f, 0.f}));
    } else {
        const bool glow = look == "glowcap";
        Add(*mesh, ProceduralMeshes::Cylinder(0.1f, 0.4f, 8), Color(0.92f, 0.9f, 0.8f), At({0.f, 0.2f, 0.f}));
        Add(*mesh, ProceduralMeshes::Sphere(0.3f, 14, 8),
            glow ? Color(0.45f, 1.f, 0.85f) : Color(0.85f, 0.18f, 0.12f),
            At({0.f, 0.42f, 0.f}, {}, {1.f, 0.55f, 1.f}));
    }
    // Done after the last Add, so that the bounds cover all the parts.
    mesh->RecalculateBounds();
    return mesh;
}

void QuestShapes::Beacon(engine::Transform* parent, const Color& color, float radius) {
    // Posts round the ring and a floating orb: a gate the eye finds from far off.
    constexpr int POSTS = 6;
    for (int i = 0; i < POSTS; ++i) {
        // Steps of a sixth of a turn, with sine on x and cosine on z, so post 0 stands on +z. For
        // radius 3, post 1 is at about 1.047 rad, which is x 2.6 and z 1.5.
        const float a = static_cast<float>(i) * 6.2831853f / POSTS;
        Shape("Post", parent, ProceduralMeshes::Cylinder(0.08f, 1.6f, 6), color,
              Vector3(std::sin(a) * radius, 0.8f, std::cos(a) * radius), true);
    }
    Shape("Orb", parent, ProceduralMeshes::Sphere(0.35f, 12, 8), color, Vector3(0.f, 3.2f, 0.f), true);
}

// The lambda runs once, at the first call; later calls return the same texture, so a change made
// to it shows wherever it is used.
std::shared_ptr<engine::Texture2D> QuestShapes::PawTexture() {
    static const std::shared_ptr<engine::Texture2D> texture = [] {
        constexpr int SIZE = 64;
        auto t = std::make_shared<engine::Texture2D>(SIZE, SIZE, false);
        t->name = "Paw";
        t->wrapMode = engine::TextureWrapMode::Clamp;
        // A pad and four toes, as circles in the unit square: {x, y, radius}.
        const float blobs[5][3] = {{0.5f, 0.36f, 0.2f},
                                   {0.24f, 0.62f, 0.09f},
                                   {0.4f, 0.76f, 0.09f},
                                   {0.6f, 0.76f, 0.09f},
                                   {0.76f, 0.62f, 0.09f}};
        std::vector<Color> pixels(static_cast<std::size_t>(SIZE * SIZE));
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                // Samples at pixel centres: column 0 is at 0.5 / 64, about 0.008, and column 63 at
                // about 0.992, so the picture is not shifted to one side.
                const float u = (static_cast<float>(x) + 0.5f) / SIZE,
                            v = (static_cast<float>(y) + 0.5f) / SIZE;
                float alpha = 0.f;
                for (const auto& b : blobs) {
                    // Distance to the circle's edge, negative inside. Only the pad's radius
                    // exceeds 0.15, so only its vertical distance is stretched by 1.25: it reaches
                    // 0.2 sideways but 0.16 up and down.
                    const float d = std::hypot(u - b[0], (v - b[1]) * (b[2] > 0.15f ? 1.25f : 1.f)) - b[2];
                    // Makes an edge one pixel wide: d = 0 gives 0.5, half a pixel (1/128) inside
                    // gives 1 and half a pixel outside gives 0. Taking the maximum keeps a later
                    // blob from erasing an earlier one.
                    alpha = std::max(alpha, std::clamp(0.5f - d * SIZE, 0.f, 1.f));
                }
                pixels[static_cast<std::size_t>(y * SIZE + x)] = Color(1.f, 1.f, 1.f, alpha);
            }
        t->SetPixels(pixels);
        t->Apply(false);
        return t;
    }();
    return texture;
}

// A species is preferred to a body of the same name. The result is a pointer to existing looks,
// not a copy, so it must not be used after its owner is gone.
const engine::AnimalLooks* QuestShapes::Looks(const Scenes::WorldContent* content,
                                              const std::string& species) {
    if (!content) return nullptr;
    if (const Scenes::SpeciesSettings* s = content->FindSpecies(species)) return &s->looks;
    return content->FindBody(species);
}

QuestShapes::Walker QuestShapes::BuildWalker(const engine::AnimalLooks& looks, const std::string& name,
                                             float run, int layer) {
    Walker w;
    GameObject* root = engine::AnimalBuilder::Build(looks, name);
    // Switched off before the components go on, so that they do not start working before their
    // values and the caller's placement are set.
    root->SetActive(false);
    SetLayerRecursive(root, layer);
    const float size = looks.size;
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    // Height and centre grow together, which keeps the capsule's foot at the root's origin: size 2
    // gives height 1.9 centred at 0.95.
    capsule->radius = 0.3f * size;
    capsule->height = 0.95f * size;
    capsule->center = Vector3(0.f, capsule->height * 0.5f, 0.f);
    root->AddComponent<engine::Animator>(engine::AnimalAnimatorController::Build({}));
    auto* animal = root->AddComponent<engine::AnimalController>();
    animal->runSpeed.speed = run;
    // The other gaits are fractions of the run: 8 m/s gives a trot of 4.4, a walk of 2 and a swim
    // of 2.8. The swimming floor of 1.5 takes over when run is below about 4.3.
    animal->trotSpeed.speed = run * 0.55f;
    animal->walkSpeed.speed = run * 0.25f;
    animal->swimSpeed.speed = std::max(1.5f, run * 0.35f);
    animal->groundLayers = Scenes::WorldLayers::WalkableMask();
    // Created after SetLayerRecursive has run, so this child is not moved to `layer`.
    GameObject* agentGo = GameObject::Create("Agent");
    agentGo->transform()->SetParent(root->transform(), false);
    auto* agent = agentGo->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.4f;
    agent->stoppingDistance = 0.5f;
    auto* ai = root->AddComponent<engine::AnimalAIControl>();
    w.root = root;
    w.animal = animal;
    w.ai = ai;
    w.agent = agent;
    return w;
}

}  // namespace Mossgrove::Quests
