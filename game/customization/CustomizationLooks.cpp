/*
 * Builds the coats, materials, models and meshes that cosmetics are drawn with. Painted coats,
 * basic shapes and the ring are made on first use and kept in static storage, so their users share
 * them and must not alter them. Materials and model objects are new on each call. A model becomes
 * a root object with one child per part, and its layer is set once the tree is complete. Bone
 * lookup and layer setting both walk the transform tree recursively.
 */
#include "game/customization/CustomizationLooks.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/SkinTexture.h"
#include "game/customization/CustomizationData.h"

namespace Mossgrove::Menu::Customization {

using namespace engine;

namespace {

// With a ring radius of 1 the tube reaches from 0.88 to 1.12.
constexpr float RING_TUBE = 0.12f;  // of the ring's radius
constexpr int BAND_WIDTH = 128, BAND_HEIGHT = 8;

// The band along the ring: u runs round it, so marks repeat `marks` times per turn.
Texture2DPtr BandTexture(const DressLook::Material& m) {
    auto tex = std::make_shared<Texture2D>(BAND_WIDTH, BAND_HEIGHT, false);
    for (int x = 0; x < BAND_WIDTH; ++x) {
        // With 4 marks, column 40 gives u = 1.25 and f = 0.25, a quarter into the second mark. A
        // whole number of marks lets the last column run on into the first.
        const float u = static_cast<float>(x) / BAND_WIDTH * static_cast<float>(m.marks);
        const float f = u - std::floor(u);
        for (int y = 0; y < BAND_HEIGHT; ++y) {
            const float v = (static_cast<float>(y) + 0.5f) / BAND_HEIGHT;
            bool mark = false;
            switch (m.band) {
                case DressLook::Band::None:
                    break;
                case DressLook::Band::Dashes:
                    mark = f < 0.45f;
                    break;
                case DressLook::Band::Dots:
                    // Halving the distance in v lets a dot reach 0.22 of a mark along the band and
                    // 0.44 of the band's height to either side.
                    mark = std::hypot(f - 0.5f, (v - 0.5f) * 0.5f) < 0.22f;
                    break;
                case DressLook::Band::Waves:
                    // The line swings 0.3 about the middle and is 0.18 thick to either side, so it
                    // covers 0.02 to 0.98 and stays inside the band.
                    mark = std::abs(v - 0.5f - 0.3f * std::sin(f * 2.f * Mathf::PI)) < 0.18f;
                    break;
            }
            tex->SetPixel(x, y, mark ? m.markColor : Color::white());
        }
    }
    tex->Apply();
    return tex;
}

MeshPtr ShapeMesh(DressLook::Shape shape) {
    // One mesh per shape for the whole run. The lookup adds an empty slot on the first request,
    // which the switch then fills.
    static std::map<DressLook::Shape, MeshPtr> meshes;
    MeshPtr& m = meshes[shape];
    if (m) return m;
    switch (shape) {
        case DressLook::Shape::Sphere:
            m = ProceduralMeshes::Sphere(0.5f, 16, 10);
            break;
        case DressLook::Shape::Cone:
            m = ProceduralMeshes::Cone(0.5f, 1.f, 16);
            break;
        case DressLook::Shape::Cylinder:
            m = ProceduralMeshes::Cylinder(0.5f, 1.f, 16);
            break;
        case DressLook::Shape::Box:
            m = ProceduralMeshes::Box(Vector3(1.f));
            break;
        case DressLook::Shape::Ring:
            m = CustomizationLooks::RingMesh();
            break;
    }
    return m;
}

}  // namespace

CoatDesc CustomizationLooks::Coat(const Skin& skin) {
    return skin.coat;
}

CoatDesc CustomizationLooks::Coat(const CustomizationData& data, int index) {
    // An empty catalogue gives a default coat; past this test, index 0 is known to exist.
    if (data.skins.empty()) return {};
    if (index < 0 || static_cast<std::size_t>(index) >= data.skins.size()) index = 0;
    return Coat(data.skins[static_cast<std::size_t>(index)]);
}

Texture2DPtr CustomizationLooks::SkinTexture(const Skin& skin) {
    // Painting a coat takes a while: every skin is painted once per run.
    static std::map<std::string, Texture2DPtr> painted;
    // The key is the skin's name or, without one, its seed: seed 7 gives "seed 7". Skins with
    // equal keys share the texture painted first.
    const std::string key =
        skin.playerSkin.empty() ? "seed " + std::to_string(skin.coat.seed) : skin.playerSkin;
    Texture2DPtr& tex = painted[key];
    if (!tex) {
        // The engine:: is needed, because inside this method the bare name finds the method itself
        // and not the engine's class.
        tex = engine::SkinTexture::Generate(skin.coat);
        tex->name = key;
    }
    return tex;
}

MaterialPtr CustomizationLooks::MakeMaterial(const DressLook::Material& look) {
    auto m = std::make_shared<Material>(look.shader);
    m->name = look.name;
    m->SetColor(look.color);
    if (look.band != DressLook::Band::None) m->SetMainTexture(BandTexture(look));
    return m;
}

GameObject* CustomizationLooks::BuildModel(const DressLook::Model& model, Transform* parent, int layer) {
    GameObject* root = GameObject::Create(model.name);
    root->transform()->SetParent(parent, false);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const DressLook::Part& p = model.parts[i];
        GameObject* go = GameObject::Create(model.name + " " + std::to_string(i));
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetLocalPosition(p.position);
        go->transform()->SetLocalEulerAngles(p.rotation);
        go->transform()->SetLocalScale(p.scale);
        go->AddComponent<MeshFilter>(ShapeMesh(p.shape));
        auto mat = std::make_shared<Material>("Standard");
        mat->name = model.name;
        mat->SetColor(p.color);
        go->AddComponent<MeshRenderer>(mat);
    }
    // Done after the loop, because a part attached later would keep its own layer.
    SetLayer(root, layer);
    return root;
}

MeshPtr CustomizationLooks::RingMesh() {
    static MeshPtr ring;
    if (ring) return ring;
    std::vector<LatheRing> profile;
    constexpr int STEPS = 10;
    for (int k = 0; k <= STEPS; ++k) {
        // Round the tube from its inner bottom, under and outside, to its inner top.
        const float a = -Mathf::PI + 2.f * Mathf::PI * static_cast<float>(k) / STEPS;
        // k = 0 and k = 10 are the same point at radius 0.88, which closes the tube; they differ
        // in the last value, 0 and 1. k = 5 is the outermost point, at radius 1.12.
        profile.push_back({1.f + RING_TUBE * std::cos(a), RING_TUBE * std::sin(a),
                           Vector2(std::cos(a), std::sin(a)), static_cast<float>(k) / STEPS});
    }
    ring = ProceduralMeshes::Lathe(profile, 40);
    return ring;
}

Transform* CustomizationLooks::FindBone(Transform* root, std::string_view name) {
    // An object is tested before its children, and the children in order, so the search is depth
    // first.
    if (!root) return nullptr;
    if (root->gameObject()->name == name) return root;
    for (Transform* c : root->children())
        if (Transform* found = FindBone(c, name)) return found;
    return nullptr;
}

void CustomizationLooks::SetLayer(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLayer(c->gameObject(), layer);
}

}  // namespace Mossgrove::Menu::Customization
