/*
 * Turns the species, food and popup settings of the world content into template objects and puts
 * them in the object pool under their names. Register is the entry point: it asks the pool for
 * each name and calls the matching Build method only when the name is missing. BuildBot and
 * BuildFood let the game code create the basic prefab and then fit the looks onto it, a body
 * collider and animal model for bots and a generated mesh for food. BuildPopup assembles its
 * object from UI parts.
 */
#include "game/scenes/CreaturePrefabs.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/creatures/BotPrefab.h"
#include "game/family/FamilyPrefabs.h"
#include "game/flow/popup/Popup.h"
#include "game/flow/popup/PopupController.h"
#include "game/flow/popup/PopupXp.h"
#include "game/scenes/AnimalPoseDriver.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldLabelAnchor.h"
#include "game/scenes/WorldLayers.h"
#include "game/trace/TraceRecorder.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {

constexpr int POPUP_ORDER = 5;  // over the world, under the HUD

// Sets the layer on the object and its whole subtree, because a layer set on a parent does not
// reach the children by itself.
void SetLayerRecursive(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLayerRecursive(c->gameObject(), layer);
}

// Translates the content's kind into the game's enum case by case, so the two enums need not share
// an order or numeric values. A value outside the three cases becomes Hostile.
Game::BotKind KindOf(BotKind k) {
    switch (k) {
        case BotKind::Hostile:
            return Game::BotKind::Hostile;
        case BotKind::Coward:
            return Game::BotKind::Coward;
        case BotKind::Peaceful:
            return Game::BotKind::Peaceful;
    }
    return Game::BotKind::Hostile;
}

// Gives every vertex the same colour. Each part is painted before it is appended, which lets one
// mesh with one material show several colours.
void Paint(Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

// The scale applies first, around the part's own origin, and the move second, so p is in unscaled
// units.
Matrix4x4 At(const Vector3& p, const Vector3& scale = Vector3(1.f)) {
    return glm::scale(glm::translate(Matrix4x4(1.f), p), scale);
}

// A berry bush: a few leaves and a cluster of berries; a mushroom: a stem and a cap.
MeshPtr FoodMesh(const FoodSettings& f) {
    auto mesh = std::make_shared<Mesh>(f.name);
    const float r = f.radius;
    // The exact name "Mushroom" selects this shape; any other food name gets the berry bush. With
    // radius 0.2 the stem is 0.26 high and centred at 0.13, so it stands on y = 0, and the
    // flattened cap is centred on its top at 0.26.
    if (f.name == "Mushroom") {
        MeshPtr stem = ProceduralMeshes::Cylinder(r * 0.35f, r * 1.3f, 10);
        Paint(*stem, f.leaf);
        mesh->Append(*stem, At({0.f, r * 0.65f, 0.f}));
        MeshPtr cap = ProceduralMeshes::Sphere(r, 14, 8);
        Paint(*cap, f.color);
        mesh->Append(*cap, At({0.f, r * 1.3f, 0.f}, {1.f, 0.55f, 1.f}));
    } else {
        MeshPtr leaf = ProceduralMeshes::Sphere(r * 1.5f, 10, 6);
        Paint(*leaf, f.leaf);
        mesh->Append(*leaf, At({0.f, r * 0.6f, 0.f}, {1.f, 0.6f, 1.f}));
        MeshPtr berry = ProceduralMeshes::Sphere(r * 0.42f, 8, 6);
        Paint(*berry, f.color);
        // Spots are in multiples of the radius, so the cluster grows with the bush. The leaf ball
        // reaches up to 1.5 r (centre 0.6 r plus 0.9 r), while the middle berry reaches 1.62 r and
        // so shows above it.
        const Vector3 spots[] = {{0.f, 1.2f, 0.f},
                                 {0.6f, 1.f, 0.3f},
                                 {-0.5f, 1.05f, 0.4f},
                                 {0.1f, 1.f, -0.6f},
                                 {-0.4f, 0.9f, -0.4f}};
        for (const Vector3& s : spots) mesh->Append(*berry, At(s * r));
    }
    // Must follow the last Append, as the bounds have to enclose every part.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

GameObject* CreaturePrefabs::BuildBot(const SpeciesSettings& sp) {
    const AnimalLooks& looks = sp.looks;
    const float size = looks.size;
    Game::BotPrefabDesc desc;
    desc.name = sp.name;
    desc.kind = KindOf(sp.kind);
    desc.layer = WorldLayers::Animals;
    desc.groundMask = WorldLayers::GroundMask();
    desc.waterMask = WorldLayers::WaterMask();
    desc.speed = sp.speed;
    desc.health = sp.health;
    desc.damage = sp.damage;
    desc.xp = sp.xp;
    desc.attackRangeDist = sp.attackRangeDist;
    desc.pursueRangeDist = sp.pursueRangeDist;
    desc.soundOnGetHit = sp.soundOnGetHit;
    desc.soundOnDie = sp.soundOnDie;
    // The upright measures for the prefab, all scaled by size. For a body radius of 0.25, legs of
    // 0.4 and size 1: radius 0.425, height 1.05, eating radius 1.425 and health bar at 1.75. The
    // height is kept at two radii or more, since a capsule cannot be shorter than its two round
    // ends.
    desc.bodyRadius = std::clamp(looks.bodyRadius * 1.7f * size, 0.2f, 0.8f);
    desc.bodyHeight =
        std::max((looks.legLength + looks.bodyRadius * 2.f + 0.15f) * size, desc.bodyRadius * 2.f);
    desc.eatRadius = std::max(1.4f, desc.bodyRadius + 1.f);
    desc.healthBarHeight = desc.bodyHeight + 0.45f * size + 0.25f;
    GameObject* bot = Game::BuildBotPrefab(desc);
    // Four-legged: the body lies along the animal, so the player's animal stops at its flank
    // instead of walking into it.
    if (auto* body = bot->GetComponent<CapsuleCollider>()) {
        // Replaces the upright capsule with one lying along z (direction 2). For the same animal
        // the radius is 0.3 and the centre 0.65 up, so it spans 0.35 to 0.95. The centre is at
        // least one radius high, which keeps the capsule from dipping below y = 0 on short-legged
        // animals.
        const float r = std::clamp(looks.bodyRadius * 1.2f * size, 0.15f, 0.9f);
        body->direction = 2;
        body->radius = r;
        body->height = std::max((looks.bodyLength + looks.neckLength) * size, 2.f * r);
        body->center = Vector3(0.f, std::max((looks.legLength + looks.bodyRadius) * size, r), 0.1f * size);
    }

    GameObject* model = AnimalBuilder::Build(looks, "Model");
    model->transform()->SetParent(bot->transform(), false);
    model->AddComponent<AnimalPoseDriver>();
    // Applied to the model alone, so the other children made by BuildBotPrefab keep the layers
    // they were given.
    SetLayerRecursive(model, WorldLayers::Animals);
    return bot;
}

GameObject* CreaturePrefabs::BuildFood(const FoodSettings& f) {
    GameObject* go = Game::BuildFoodPrefab(f.name, 1.2f, WorldLayers::Food);
    if (auto* filter = go->GetComponent<MeshFilter>()) filter->sharedMesh = FoodMesh(f);
    if (auto* renderer = go->GetComponent<MeshRenderer>()) {
        // Each food gets its own material, so changing one item's material leaves the others
        // alone. The colours come from the mesh's vertices, not from here.
        auto material = std::make_shared<Material>("Standard");
        material->name = f.name;
        renderer->SetSharedMaterial(material);
    }
    return go;
}

GameObject* CreaturePrefabs::BuildPopup(bool experience, const GameSettings& settings) {
    GameObject* go = GameObject::Create(experience ? "PopupXp" : "Popup");
    go->layer = WorldLayers::Effects;
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {1280.f, 720.f}, POPUP_ORDER);
    canvas->transform()->SetParent(go->transform(), false);
    canvas->AddComponent<WorldLabelAnchor>();
    GameObject* label = UiKit::Element("Label", canvas->transform(), {220.f, 48.f});
    Text* text = UiKit::Label(label->transform(), "Text", "", 34, {220.f, 48.f}, TextAnchor::MiddleCenter);
    text->fontStyle = Text::FontStyle::Bold;
    // Makes the text fill the label, so resizing the label is enough to resize both.
    text->rectTransform()->Stretch();
    if (experience) {
        auto* popup = go->AddComponent<Game::PopupXp>();
        popup->speed = settings.popupSpeed;
        popup->xpColor = settings.xpColor;
        popup->textMesh.Reset(text);
        engine::Image* star = UiKit::Image(label->transform(), "Icon", {30.f, 30.f}, Color::white(), 15.f);
        // The icon is decoration and must not catch pointer hits. It hangs on the label's left
        // edge with its right side at 44, so it covers 14 to 44 of the 220 width.
        star->raycastTarget = false;
        UiKit::Place(star->gameObject(), {0.f, 0.5f}, {1.f, 0.5f}, {44.f, 0.f}, {30.f, 30.f});
        popup->spriteRenderer.Reset(star);
        text->text = "+0";
    } else {
        auto* popup = go->AddComponent<Game::Popup>();
        popup->speed = settings.popupSpeed;
        popup->textMesh.Reset(text);
    }
    go->AddComponent<Trace::TracePopupProbe>();
    return go;
}

Family::FamilyMemberDesc CreaturePrefabs::FamilyMember(const WorldContent& c) {
    Family::FamilyMemberDesc d;
    d.looks = c.player.looks;
    d.layer = WorldLayers::Animals;
    d.groundLayers = WorldLayers::WalkableMask();
    // A little quicker than the player, so the family catches up after a sprint.
    d.walkSpeed = c.player.walkSpeed * 1.1f;
    d.trotSpeed = c.player.trotSpeed * 1.1f;
    d.runSpeed = c.player.runSpeed * 1.1f;
    d.swimSpeed = c.player.swimSpeed * 1.1f;
    return d;
}

// The first template under a name stays: a later call with changed settings does not rebuild it.
// Species, food and popups share one set of names, so a food named like a species would be
// skipped. The scope object lives until the function returns, so every Build call here runs inside
// it.
void CreaturePrefabs::Register(const WorldContent& c) {
    ObjectPool& pool = ObjectPool::Instance();
    PrefabScope scope;
    for (const SpeciesSettings& s : c.species)
        if (!pool.Has(s.name)) pool.Register(s.name, BuildBot(s));
    for (const FoodSettings& f : c.food)
        if (!pool.Has(f.name)) pool.Register(f.name, BuildFood(f));
    Family::FamilyPrefabs::RegisterTemplates(FamilyMember(c));
    if (!pool.Has(Game::PopupController::POPUP_NAME))
        pool.Register(Game::PopupController::POPUP_NAME, BuildPopup(false, c.game));
    if (!pool.Has(Game::PopupController::POPUP_XP_NAME))
        pool.Register(Game::PopupController::POPUP_XP_NAME, BuildPopup(true, c.game));
}

}  // namespace Mossgrove::Scenes
