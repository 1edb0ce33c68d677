/*
 * Builds the object trees for four kinds of item quest (collecting, knocking, placing and
 * following a trail) and the goal marker that closes a trail. Each quest builder creates an
 * inactive root at the giver's position, has a QuestSite choose spots for the planned layout,
 * hangs objects and components below the root, and activates it as the last step. The finished
 * root goes back to the caller, and nothing is kept here between calls.
 */
#include "game/quests/world/ItemQuestPrefabs.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/quests/arrow/ActiveArrowTarget.h"
#include "game/quests/arrow/DefaultArrowTarget.h"
#include "game/quests/items/QuestCanvasInstantiate.h"
#include "game/quests/items/QuestCollectItem.h"
#include "game/quests/items/QuestDestroyItem.h"
#include "game/quests/items/QuestDestroyer.h"
#include "game/quests/items/QuestOnTriggerActivateObject.h"
#include "game/quests/items/QuestPointReached.h"
#include "game/quests/items/QuestSteps.h"
#include "game/quests/items/QuestStepsController.h"
#include "game/quests/world/QuestShapes.h"
#include "game/quests/world/QuestSite.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldLayers.h"

namespace Mossgrove::Quests {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int BUTTON_ORDER = 6;  // with the HUD's buttons

GameObject* Root(const std::string& name, const Vector3& at) {
    GameObject* root = GameObject::Create(name);
    // Asleep while it is being built, so components added below are not enabled with half their
    // fields set. Each builder must end with SetActive(true), or its quest stays asleep.
    root->SetActive(false);
    root->transform()->SetPosition(at);
    return root;
}

QuestSite Site(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c,
               std::vector<Vector2> layout = {}) {
    // An empty layout stands for the plan's spots. Place and Trail pass their own, and the indices
    // given to Spot then refer to that layout.
    if (layout.empty()) layout = spec.spots;
    QuestSite site(c.giver, c.ahead, c.sightMask);
    site.Choose(layout, 3);
    return site;
}

// Colours the popup of a collected item; a look without an entry of its own gets the yellow.
Color ItemColor(const std::string& look) {
    if (look == "glowcap") return Color(0.45f, 1.f, 0.85f);
    if (look == "feather") return Color(0.95f, 0.95f, 1.f);
    return Color(1.f, 0.92f, 0.35f);
}

}  // namespace

GameObject* ItemQuestPrefabs::Goal(engine::Transform* parent, const Vector3& at, bool arrowTarget) {
    GameObject* goal = QuestShapes::Node("Goal", parent, at);
    goal->layer = Scenes::WorldLayers::Effects;
    QuestShapes::Trigger(goal, 2.5f, 1.f);
    QuestShapes::Beacon(goal->transform(), Color(0.4f, 0.85f, 1.f), 2.5f);
    goal->AddComponent<QuestPointReached>();
    if (arrowTarget) goal->AddComponent<ActiveArrowTarget>()->distanceDrawArrow = 5.f;
    return goal;
}

GameObject* ItemQuestPrefabs::Collect(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Hunt " + spec.name, c.giver);
    const QuestSite site = Site(spec, c);
    const bool glow = spec.look == "glowcap";
    for (std::size_t i = 0; i < spec.spots.size(); ++i) {
        GameObject* item =
            QuestShapes::Node(spec.item + " " + std::to_string(i + 1), root->transform(), site.Spot(i));
        item->layer = Scenes::WorldLayers::Effects;
        QuestShapes::Shape("Look", item->transform(), QuestShapes::ItemMesh(spec.look),
                           Color(0.f, 0.f, 0.f, 0.f), Vector3(0.f), glow);
        QuestShapes::Trigger(item, ITEM_REACH, 0.5f);
        auto* collect = item->AddComponent<QuestCollectItem>();
        collect->itemName = spec.item;
        collect->soundOnCollect = "coin";
        collect->popupColor = ItemColor(spec.look);
        item->AddComponent<ActiveArrowTarget>()->distanceDrawArrow = 4.f;
    }
    root->SetActive(true);
    return root;
}

GameObject* ItemQuestPrefabs::Knock(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Knock " + spec.name, c.giver);
    const QuestSite site = Site(spec, c);
    // The head's striker: moved onto the head bone of the player's animal as the quest starts.
    GameObject* striker = QuestShapes::Node("Destroyer", root->transform(), c.giver);
    // The tag is taken from QuestDestroyItem itself, so the striker and the pots cannot disagree
    // about it.
    striker->tag = QuestDestroyItem::DESTROYER_TAG;
    striker->layer = Scenes::WorldLayers::Effects;
    QuestShapes::Trigger(striker, 0.45f, 0.f);
    // This component moves the striker to the head bone in OnEnable, which waits until the root is
    // activated at the end.
    striker->AddComponent<QuestDestroyer>();
    for (std::size_t i = 0; i < spec.spots.size(); ++i) {
        GameObject* pot =
            QuestShapes::Node(spec.item + " " + std::to_string(i + 1), root->transform(), site.Spot(i));
        pot->layer = Scenes::WorldLayers::Effects;
        QuestShapes::Shape("Look", pot->transform(), QuestShapes::ItemMesh(spec.look),
                           Color(0.f, 0.f, 0.f, 0.f), Vector3(0.f));
        // A solid body to land on once knocked, and a wider reach for the head.
        auto* body = pot->AddComponent<engine::SphereCollider>();
        // Radius 0.4 around a centre 0.45 up makes the body span 0.05 to 0.85 above the pot's
        // origin.
        body->radius = 0.4f;
        body->center = Vector3(0.f, 0.45f, 0.f);
        QuestShapes::Trigger(pot, 0.95f, 0.6f);
        auto* knock = pot->AddComponent<QuestDestroyItem>();
        knock->itemName = spec.item;
        knock->soundOnCollect = "hit2";
        knock->popupColor = Color(1.f, 0.7f, 0.3f);
        pot->AddComponent<DefaultArrowTarget>()->distanceDrawArrow = 4.f;
    }
    root->SetActive(true);
    return root;
}

GameObject* ItemQuestPrefabs::Place(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Place " + spec.name, c.giver);
    // The layout holds the start point alone, so Spot(0) is the zone; the templates below are
    // parked there too.
    const QuestSite site = Site(spec, c, {spec.start});
    GameObject* zone = QuestShapes::Node("Zone", root->transform(), site.Spot(0));
    zone->layer = Scenes::WorldLayers::Effects;
    QuestShapes::Trigger(zone, 4.f, 1.f);
    QuestShapes::Beacon(zone->transform(), Color(0.45f, 0.95f, 0.4f), 4.f);
    zone->AddComponent<ActiveArrowTarget>()->distanceDrawArrow = 4.f;

    // What a press plants: one of three saplings, kept asleep under the quest's root.
    std::vector<engine::Ref<GameObject>> templates;
    const Color greens[3] = {Color(0.25f, 0.62f, 0.25f), Color(0.35f, 0.7f, 0.2f), Color(0.2f, 0.5f, 0.3f)};
    for (int k = 0; k < 3; ++k) {
        GameObject* t = QuestShapes::Node("Planted " + spec.item, root->transform(), site.Spot(0));
        // Its own flag is off, so the template stays asleep when the root is activated.
        t->SetActive(false);
        GameObject* look = QuestShapes::Shape("Look", t->transform(), QuestShapes::ItemMesh(spec.look),
                                              greens[k], Vector3(0.f));
        // Gives sizes 0.8, 1.05 and 1.3 for k = 0, 1 and 2. The scale is set on the look, which
        // leaves the template's own scale alone.
        look->transform()->SetLocalScale(Vector3(0.8f + 0.25f * static_cast<float>(k)));
        templates.emplace_back(t);
    }

    GameObject* canvas = Scenes::UiKit::Canvas("Place Canvas", BUTTON_ORDER);
    // Under the root, the canvas sleeps with the rest during building and goes away when the root
    // does.
    canvas->transform()->SetParent(root->transform(), false);
    GameObject* panel = Scenes::UiKit::Element("Place", canvas->transform(), {260.f, 70.f});
    Scenes::UiKit::Place(panel, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 150.f}, {260.f, 70.f});
    engine::Button* button =
        Scenes::UiKit::Button(panel->transform(), "Place Button", spec.caption, {260.f, 70.f});
    auto* place = panel->AddComponent<QuestCanvasInstantiate>();
    place->itemName = spec.item;
    place->soundOnInstantiate = "chpok";
    place->localizationText = spec.caption;
    place->mask = Scenes::WorldLayers::GroundMask();
    place->instantiateRandomObj = templates;
    place->button.Reset(button);
    place->buttonText.Reset(button->GetComponentInChildren<engine::Text>(true));
    // Lets the zone drive the panel: place is told to show on entry, and to hide on exit or when
    // the zone is disabled.
    zone->AddComponent<QuestOnTriggerActivateObject>()->canvas.Reset(place);
    root->SetActive(true);
    return root;
}

GameObject* ItemQuestPrefabs::Trail(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Trail " + spec.name, c.giver);
    std::vector<Vector2> layout = spec.spots;
    // The goal goes last so that every group has a next spot to face: four spots make a layout of
    // five, and the group at index 3 looks towards Spot(4).
    layout.push_back(spec.goal);
    const QuestSite site = Site(spec, c, layout);
    auto* trail = root->AddComponent<QuestStepsController>();
    const std::shared_ptr<engine::Texture2D> paw = QuestShapes::PawTexture();
    for (std::size_t i = 0; i < spec.spots.size(); ++i) {
        const Vector3 at = site.Spot(i);
        const Vector3 next = site.Spot(i + 1);
        Vector3 along = next - at;
        // Dropping the height keeps the walking direction level. If two spots then coincide to
        // within 1e-3, +Z is used, because a vector of zero length cannot be normalized.
        along.y = 0.f;
        along = glm::length(along) > 1e-3f ? glm::normalize(along) : Vector3(0.f, 0.f, 1.f);
        // A level perpendicular, also of length 1: along (0, 0, 1) gives side (1, 0, 0).
        const Vector3 side(along.z, 0.f, -along.x);
        GameObject* group = QuestShapes::Node("Prints " + std::to_string(i + 1), root->transform(), at);
        group->layer = Scenes::WorldLayers::Effects;
        QuestShapes::Trigger(group, GROUP_REACH, 1.f);
        auto* steps = group->AddComponent<QuestSteps>();
        steps->startColor = Color(0.16f, 0.1f, 0.05f, 0.95f);
        steps->enteredColor = Color(1.f, 0.85f, 0.3f, 1.f);
        for (int k = 0; k < PRINTS_PER_GROUP; ++k) {
            // Centres the row on the spot with 0.9 between prints: three of them would lie at
            // -0.9, 0 and 0.9.
            const float t = (static_cast<float>(k) - 0.5f * (PRINTS_PER_GROUP - 1)) * 0.9f;
            // Even prints go 0.3 to one side and odd ones 0.3 to the other, like left and right
            // paws. Each passes through Ground by itself, since the height can differ along the
            // row.
            const Vector3 spot = QuestSite::Ground(at + along * t + side * ((k % 2) ? 0.3f : -0.3f));
            // The small lift keeps the flat sprite from coinciding with the ground surface.
            GameObject* print =
                QuestShapes::Node("Print", group->transform(), spot + Vector3(0.f, 0.06f, 0.f));
            // Flat on the ground, toes along the way.
            print->transform()->SetRotation(engine::Quat::LookRotation(Vector3(0.f, -1.f, 0.f), along));
            auto* sprite = print->AddComponent<engine::SpriteRenderer>();
            sprite->texture = paw;
            sprite->size = engine::Vector2(0.8f, 0.8f);
            // No colour is set on the sprite here, because QuestSteps::Init paints the whole list
            // with startColor.
            steps->steps.emplace_back(sprite);
        }
        group->AddComponent<DefaultArrowTarget>()->distanceDrawArrow = 3.f;
        // Appended in walking order, which the controller relies on to find the next group.
        trail->steps.emplace_back(steps);
    }
    // The index spots.size() is the goal appended to the layout above. It gets no arrow target,
    // and its QuestPointReached is what reports the end of the trail, as the groups report only to
    // their controller.
    Goal(root->transform(), site.Spot(spec.spots.size()), false);
    root->SetActive(true);
    return root;
}

}  // namespace Mossgrove::Quests
