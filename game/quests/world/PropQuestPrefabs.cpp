/*
 * Builds the object trees of quests with a companion, a runner, a balloon, a cart, a bucket or the
 * night. A builder starts from an inactive root at the giver, hangs parts and components under it,
 * fills in the references between them and activates the root as its last step. Where the plan has
 * spots or a goal, a QuestSite first chooses where the layout goes, and the parts are then placed
 * by index through Spot. The builders keep no state between calls except the cache of foe
 * templates, which is shared by all companion quests.
 */
#include "game/quests/world/PropQuestPrefabs.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "game/creatures/BotPrefab.h"
#include "game/quests/arrow/ActiveArrowTarget.h"
#include "game/quests/companions/QuestBaloon.h"
#include "game/quests/companions/QuestBotFollower.h"
#include "game/quests/companions/QuestBucket.h"
#include "game/quests/companions/QuestCart.h"
#include "game/quests/companions/QuestNoSunlight.h"
#include "game/quests/companions/QuestRunningBehaviour.h"
#include "game/quests/companions/QuestSpawnerSearcher.h"
#include "game/quests/items/QuestCollectItem.h"
#include "game/quests/items/QuestPointReached.h"
#include "game/quests/world/ItemQuestPrefabs.h"
#include "game/quests/world/QuestShapes.h"
#include "game/quests/world/QuestSite.h"
#include "game/scenes/AnimalPoseDriver.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/WorldLayers.h"

namespace Mossgrove::Quests {

using engine::Color;
using engine::GameObject;
using engine::ProceduralMeshes;
using engine::Vector2;
using engine::Vector3;

namespace {

// The root is switched off before anything hangs under it, so a builder can attach and wire its
// parts in any order without a half-made quest running. Each caller has to activate it before
// returning it.
GameObject* Root(const std::string& name, const Vector3& at) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    root->transform()->SetPosition(at);
    return root;
}

// Walks the tree depth first and sets the layer on the object itself and its descendants. Children
// attached after the call keep their own layer, so call it once the model is complete.
void SetLayerRecursive(GameObject* go, int layer) {
    go->layer = layer;
    for (engine::Transform* c : go->transform()->children()) SetLayerRecursive(c->gameObject(), layer);
}

// The template of a quest bot of this species (standing still while the player is far, gone a
// frame after its death), made once per engine.
GameObject* QuestBotTemplate(const Scenes::SpeciesSettings& sp) {
    // The key is the species name alone: settings that share a name share the template made first.
    // Asking through operator[] leaves an empty Ref for a new name, which reads as null and falls
    // through to the build below.
    static std::map<std::string, engine::Ref<GameObject>> templates;
    if (GameObject* t = templates[sp.name].get()) return t;
    // Held until the function returns, so the bot, its model and the searcher are all made inside
    // the scope. A cached template returns before it is opened.
    engine::PrefabScope scope;
    Game::BotPrefabDesc desc;
    desc.name = sp.name;
    // Turns the content's kind into the quest variant of the same temper. There is no default
    // case, so a new BotKind needs its own line here or the description keeps its initial kind.
    switch (sp.kind) {
        case Scenes::BotKind::Hostile:
            desc.kind = Game::BotKind::HostileQuest;
            break;
        case Scenes::BotKind::Coward:
            desc.kind = Game::BotKind::CowardQuest;
            break;
        case Scenes::BotKind::Peaceful:
            desc.kind = Game::BotKind::PeacefulQuest;
            break;
    }
    desc.layer = Scenes::WorldLayers::Animals;
    desc.groundMask = Scenes::WorldLayers::GroundMask();
    desc.waterMask = Scenes::WorldLayers::WaterMask();
    desc.speed = sp.speed;
    desc.health = sp.health;
    desc.damage = sp.damage;
    desc.xp = sp.xp;
    desc.attackRangeDist = sp.attackRangeDist;
    desc.pursueRangeDist = sp.pursueRangeDist;
    desc.soundOnGetHit = sp.soundOnGetHit;
    desc.soundOnDie = sp.soundOnDie;
    const float size = sp.looks.size;
    // The radius grows with the looks but stays between 0.2 and 0.8: a body radius of 0.2 gives
    // 0.34 at size 1, while at size 3 the 1.02 is cut to 0.8.
    desc.bodyRadius = std::clamp(sp.looks.bodyRadius * 1.7f * size, 0.2f, 0.8f);
    // The height never falls below twice the radius. Legs of 0.3 with a body radius of 0.2 at size
    // 1 give 0.85, above the floor of 0.68; with no legs and a radius of 0.1 the sum is 0.35 and
    // the floor of 0.4 wins.
    desc.bodyHeight =
        std::max((sp.looks.legLength + sp.looks.bodyRadius * 2.f + 0.15f) * size, desc.bodyRadius * 2.f);
    // The reach stays at 1.4 until the body radius passes 0.4, then grows with it, up to 1.8 for
    // the widest body of 0.8.
    desc.eatRadius = std::max(1.4f, desc.bodyRadius + 1.f);
    desc.healthBarHeight = desc.bodyHeight + 0.45f * size + 0.25f;
    GameObject* bot = Game::BuildBotPrefab(desc);
    GameObject* model = engine::AnimalBuilder::Build(sp.looks, "Model");
    model->transform()->SetParent(bot->transform(), false);
    model->AddComponent<Scenes::AnimalPoseDriver>();
    SetLayerRecursive(model, Scenes::WorldLayers::Animals);
    bot->AddComponent<QuestSpawnerSearcher>();
    // Stored only when the bot is complete, so a later call never finds a half-built template.
    templates[sp.name].Reset(bot);
    return bot;
}

// Builds the walking animal that Companion and Runner share. The plan must name at least one
// animal, because front() on an empty list is undefined; QuestObjectPlan::FromContent refuses both
// kinds without one. A species whose looks are not found gets default looks instead of failing.
QuestShapes::Walker Walker(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c,
                           GameObject* root, const std::string& role, const Vector3& at) {
    const engine::AnimalLooks* looks = QuestShapes::Looks(c.content, spec.animals.front());
    engine::AnimalLooks fallback;
    QuestShapes::Walker w =
        QuestShapes::BuildWalker(looks ? *looks : fallback, role + " " + spec.animals.front(), spec.speed,
                                 Scenes::WorldLayers::Animals);
    // Parented first and placed afterwards: the position is a world position, so setting it last
    // keeps the root's own position from shifting the animal.
    w.root->transform()->SetParent(root->transform(), false);
    w.root->transform()->SetPosition(at);
    return w;
}

}  // namespace

// The start goes in front of the foes so that the site places them as one layout. Index 0 is
// therefore the companion, and foe i of the plan is found at Spot(1 + i).
GameObject* PropQuestPrefabs::Companion(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Companion " + spec.name, c.giver);
    std::vector<Vector2> layout{spec.start};
    layout.insert(layout.end(), spec.spots.begin(), spec.spots.end());
    QuestSite site(c.giver, c.ahead, c.sightMask);
    site.Choose(layout, 1);

    QuestShapes::Walker w = Walker(spec, c, root, "Companion", site.Spot(0));
    w.agent->stoppingDistance = 2.5f;
    w.ai->runDistance = 7.f;
    auto* follower = w.root->AddComponent<QuestBotFollower>();
    follower->damage = 2.f;
    w.root->SetActive(true);

    // The foes of the quest: the species' quest bots, waiting where they stand until the player comes.
    const Scenes::SpeciesSettings* foe = c.content ? c.content->FindSpecies(spec.enemy) : nullptr;
    // With no content or an unknown enemy species foe is null and the loop is skipped, which
    // leaves a companion without foes. The yaw grows by 37 degrees a foe (0, 37, 74), so that
    // neighbours do not all face the same way.
    for (std::size_t i = 0; foe && i < spec.spots.size(); ++i) {
        GameObject* bot = engine::Instantiate(QuestBotTemplate(*foe), site.Spot(1 + i),
                                              engine::Quat::Euler(0.f, 37.f * static_cast<float>(i), 0.f),
                                              root->transform());
        if (!bot) continue;
        bot->name = foe->name;
        bot->SetActive(true);
        // Added to the instance and not to the template, which is shared by every quest that uses
        // this species.
        bot->AddComponent<ActiveArrowTarget>()->distanceDrawArrow = 6.f;
    }
    root->SetActive(true);
    return root;
}

// The plan's spots become loop points in their own order, and the animal starts on the first of
// them. FromContent guarantees two spots at least, so Spot(0) exists.
GameObject* PropQuestPrefabs::Runner(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Runner " + spec.name, c.giver);
    QuestSite site(c.giver, c.ahead, c.sightMask);
    site.Choose(spec.spots, 2);
    std::vector<engine::Ref<engine::Transform>> points;
    for (std::size_t i = 0; i < spec.spots.size(); ++i)
        points.emplace_back(
            QuestShapes::Node("Loop " + std::to_string(i + 1), root->transform(), site.Spot(i))->transform());

    QuestShapes::Walker w = Walker(spec, c, root, "Runner", site.Spot(0));
    w.ai->runDistance = 0.f;  // a steady trot the player can catch by sprinting
    w.animal->movementGait = engine::AnimalGait::Trot;
    auto* runner = w.root->AddComponent<QuestRunningBehaviour>();
    // Agent, control and points are handed over while the root is still inactive, so the behaviour
    // does not run before it has them.
    runner->agent.Reset(w.agent);
    runner->animalControl.Reset(w.ai);
    runner->points = points;
    // Touching it is catching it.
    QuestShapes::Trigger(w.root, 1.3f, 0.5f);
    w.root->AddComponent<QuestPointReached>();
    w.root->AddComponent<ActiveArrowTarget>()->distanceDrawArrow = 5.f;
    w.root->SetActive(true);
    root->SetActive(true);
    return root;
}

GameObject* PropQuestPrefabs::Balloon(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Balloon " + spec.name, c.giver);
    QuestSite site(c.giver, c.ahead, c.sightMask);
    // The goal is the only spot to place. FromContent refuses a balloon without one; the default
    // of (0, 0) would put the goal on the giver itself.
    site.Choose({spec.goal}, 1);

    GameObject* balloon = QuestShapes::Node("Balloon", root->transform(), c.giver + Vector3(0.f, 3.f, 0.f));
    balloon->layer = Scenes::WorldLayers::Effects;
    QuestShapes::Shape("Skin", balloon->transform(), ProceduralMeshes::Sphere(0.55f, 18, 12),
                       Color(0.95f, 0.2f, 0.25f), Vector3(0.f, 0.f, 0.f))
        ->transform()
        ->SetLocalScale(Vector3(1.f, 1.2f, 1.f));
    QuestShapes::Shape("Knot", balloon->transform(), ProceduralMeshes::Cone(0.1f, 0.15f, 8),
                       Color(0.8f, 0.15f, 0.2f), Vector3(0.f, -0.72f, 0.f));
    // A body that floats through leaves: its only collider is a trigger.
    QuestShapes::Trigger(balloon, 0.5f, 0.f);
    auto* body = balloon->AddComponent<engine::Rigidbody>();
    // Mass, spring and damper belong together. The spring of 0.05 over a mass of 0.005 gives a
    // ratio of 10, so changing the mass alone changes how briskly the balloon follows.
    body->SetMass(0.005f);
    body->SetUseGravity(false);
    body->SetDrag(3.f);
    // Pulled off its centre, so light a body would spin without end: it keeps upright.
    body->SetFreezeRotation(true);
    auto* joint = balloon->AddComponent<engine::SpringJoint>();
    joint->spring = 0.05f;
    joint->damper = 0.005f;
    joint->maxDistance = 1.3f;
    GameObject* bottom =
        QuestShapes::Node("String Top", balloon->transform(), c.giver + Vector3(0.f, 2.3f, 0.f));
    // Replaces the position given when the node was made: the string's top sits 0.75 below the
    // balloon's centre, next to the knot at 0.72, and moves with the balloon as its child.
    bottom->transform()->SetLocalPosition(Vector3(0.f, -0.75f, 0.f));
    // The string hangs under the root and not under the balloon, so the balloon's movement does
    // not carry its transform along. Its line has two points, one for each end.
    GameObject* stringGo = QuestShapes::Node("String", root->transform(), c.giver);
    auto* line = stringGo->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.025f;
    line->startColor = line->endColor = Color(0.95f, 0.95f, 0.9f);
    line->SetPositionCount(2);
    auto* quest = balloon->AddComponent<QuestBaloon>();
    // No connected body is set on the joint here; QuestBaloon receives it together with the line
    // and the transform the line starts from.
    quest->joint.Reset(joint);
    quest->line.Reset(line);
    quest->lineStart.Reset(bottom->transform());

    ItemQuestPrefabs::Goal(root->transform(), site.Spot(0), true);
    root->SetActive(true);
    return root;
}

GameObject* PropQuestPrefabs::Cart(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Cart " + spec.name, c.giver);
    QuestSite site(c.giver, c.ahead, c.sightMask);
    site.Choose(spec.spots, 3);

    // The cart's origin is the harness end, and the load lies behind it at negative z. The bed
    // reaches from -2.05 to -0.75 and the shafts from -0.95 to 0.25, so they overlap the bed by
    // 0.2 and end just short of the joint's anchor at 0.32.
    GameObject* cart = QuestShapes::Node("Cart", root->transform(), c.giver);
    const Color wood(0.55f, 0.36f, 0.2f);
    QuestShapes::Shape("Bed", cart->transform(), ProceduralMeshes::Box(Vector3(1.1f, 0.35f, 1.3f)), wood,
                       Vector3(0.f, 0.55f, -1.4f));
    for (float side : {-1.f, 1.f}) {
        QuestShapes::Shape("Shaft", cart->transform(), ProceduralMeshes::Box(Vector3(0.06f, 0.06f, 1.2f)),
                           wood, Vector3(side * 0.35f, 0.6f, -0.35f));
        GameObject* wheel =
            QuestShapes::Shape("Wheel", cart->transform(), ProceduralMeshes::Cylinder(0.35f, 0.08f, 14),
                               Color(0.3f, 0.22f, 0.15f), Vector3(side * 0.6f, 0.35f, -1.4f));
        // A cylinder stands upright by default; the quarter turn about z lays its axle across the
        // cart. The centre at 0.35 equals the radius, so the rim touches the cart's ground level.
        wheel->transform()->SetLocalRotation(engine::Quat::Euler(0.f, 0.f, 90.f));
    }
    auto* box = cart->AddComponent<engine::BoxCollider>();
    box->size = Vector3(1.1f, 0.5f, 1.3f);
    box->center = Vector3(0.f, 0.5f, -1.4f);
    auto* body = cart->AddComponent<engine::Rigidbody>();
    body->SetMass(2.f);
    body->SetDrag(1.f);
    body->SetAngularDrag(4.f);
    // The shafts turn freely about the upright through the harness point, so the cart follows round corners.
    auto* joint = cart->AddComponent<engine::HingeJoint>();
    joint->axis = Vector3(0.f, 1.f, 0.f);
    joint->anchor = Vector3(0.f, 0.7f, 0.32f);
    cart->AddComponent<QuestCart>()->joint.Reset(joint);

    // The items share one itemName, the one the level counts, and the running number goes only
    // into the object's name. FromContent makes sure that a cart has both spots and an item.
    for (std::size_t i = 0; i < spec.spots.size(); ++i) {
        GameObject* item =
            QuestShapes::Node(spec.item + " " + std::to_string(i + 1), root->transform(), site.Spot(i));
        item->layer = Scenes::WorldLayers::Effects;
        QuestShapes::Shape("Look", item->transform(), QuestShapes::ItemMesh(spec.look),
                           Color(0.f, 0.f, 0.f, 0.f), Vector3(0.f));
        QuestShapes::Trigger(item, ItemQuestPrefabs::ITEM_REACH, 0.5f);
        auto* collect = item->AddComponent<QuestCollectItem>();
        collect->itemName = spec.item;
        collect->soundOnCollect = "chpok";
        collect->popupColor = Color(1.f, 0.8f, 0.5f);
        item->AddComponent<ActiveArrowTarget>()->distanceDrawArrow = 4.f;
    }
    root->SetActive(true);
    return root;
}

GameObject* PropQuestPrefabs::Bucket(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Bucket " + spec.name, c.giver);
    QuestSite site(c.giver, c.ahead, c.sightMask);
    site.Choose({spec.goal}, 1);
    GameObject* bucket = QuestShapes::Node("Bucket", root->transform(), c.giver);
    GameObject* pail =
        QuestShapes::Shape("Pail", bucket->transform(), ProceduralMeshes::Cylinder(0.2f, 0.32f, 14),
                           Color(0.55f, 0.55f, 0.6f), Vector3(0.f, 0.36f, 0.f));
    (void)pail;
    // The pail is 0.32 high round a centre at 0.36, so its rim is at 0.52. The water lies at that
    // height, and its radius of 0.18 keeps it within the pail's 0.2.
    QuestShapes::Shape("Water", bucket->transform(), ProceduralMeshes::Cylinder(0.18f, 0.02f, 14),
                       Color(0.25f, 0.55f, 0.85f), Vector3(0.f, 0.52f, 0.f));
    QuestShapes::Shape("Handle", bucket->transform(), ProceduralMeshes::Box(Vector3(0.42f, 0.03f, 0.03f)),
                       Color(0.35f, 0.35f, 0.38f), Vector3(0.f, 0.62f, 0.f));
    // Unlike the balloon and the cart, the bucket is given no body or joint here, only this
    // component.
    bucket->AddComponent<QuestBucket>();
    ItemQuestPrefabs::Goal(root->transform(), site.Spot(0), true);
    root->SetActive(true);
    return root;
}

// Needs nothing from the plan but its name: no layout is chosen and no parts are made, and the
// root carries the one component itself.
GameObject* PropQuestPrefabs::Night(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = Root("Night " + spec.name, c.giver);
    root->AddComponent<QuestNoSunlight>();
    root->SetActive(true);
    return root;
}

}  // namespace Mossgrove::Quests
