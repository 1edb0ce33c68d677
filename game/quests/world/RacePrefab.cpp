/*
 * Assembles a whole race under one root object from the quest's plan. QuestSite settles the
 * positions of the start, checkpoints and pickups in one go, QuestShapes supplies the nodes,
 * triggers, markers and animals, and the RaceQuest on the root receives references to the start,
 * countdown, checkpoints and contestants. Positions are read back by index, so the order in which
 * the layout is filled and the index sums further down must change together. The root is switched
 * on only at the very end.
 */
#include "game/quests/world/RacePrefab.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/ui/Text.h"
#include "game/quests/race/RaceContestant.h"
#include "game/quests/race/RacePoint.h"
#include "game/quests/race/RaceQuest.h"
#include "game/quests/race/RestoreEnergy.h"
#include "game/quests/race/SwimModifier.h"
#include "game/quests/race/WalkModifier.h"
#include "game/quests/world/QuestShapes.h"
#include "game/quests/world/QuestSite.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldLayers.h"

namespace Mossgrove::Quests {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int COUNTDOWN_ORDER = 30;  // over the HUD, under the quest windows

// Height is dropped so that a slope does not tilt the result. Two points at the same x and z give
// no direction, and normalizing a zero vector would yield NaN, so the identity rotation is
// returned.
engine::Quaternion Facing(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    d.y = 0.f;
    if (d.x * d.x + d.z * d.z < 1e-6f) return engine::Quaternion(1.f, 0.f, 0.f, 0.f);
    return engine::Quat::LookRotation(glm::normalize(d));
}

// Only the label's object is switched off, not its canvas, so the holder of the returned text can
// show the countdown by activating that one object.
engine::Text* Countdown(GameObject* root) {
    GameObject* canvas = Scenes::UiKit::Canvas("Race Countdown", COUNTDOWN_ORDER);
    canvas->transform()->SetParent(root->transform(), false);
    engine::Text* text = Scenes::UiKit::Label(canvas->transform(), "Count", "3", 120, {700.f, 180.f},
                                              engine::TextAnchor::MiddleCenter, Scenes::UiKit::kGold);
    text->fontStyle = engine::Text::FontStyle::Bold;
    Scenes::UiKit::Place(text->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 120.f}, {700.f, 180.f});
    text->gameObject()->SetActive(false);
    return text;
}

}  // namespace

GameObject* RacePrefab::Build(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& c) {
    GameObject* root = GameObject::Create("Race " + spec.name);
    // Kept inactive while the parts are added, so that components do not start before the
    // references they need are linked.
    root->SetActive(false);
    root->transform()->SetPosition(c.giver);

    // The layout: the start, the checkpoints, then the pickups; the start and the first checkpoint
    // in the giver's sight.
    std::vector<Vector2> layout{spec.start};
    // With 3 checkpoints and 2 pickups, index 0 is the start, 1 to 3 are the checkpoints and 4 to
    // 5 the pickups.
    layout.insert(layout.end(), spec.spots.begin(), spec.spots.end());
    layout.insert(layout.end(), spec.extras.begin(), spec.extras.end());
    QuestSite site(c.giver, c.ahead, c.sightMask);
    // The race is built whatever this returns; a spot with no reachable point is then used at its
    // wish, on the ground.
    site.Choose(layout, 2);

    auto* race = root->AddComponent<RaceQuest>();
    const Vector3 start = site.Spot(0);
    const Vector3 first = site.Spot(1);
    GameObject* startGo = QuestShapes::Node("Start", root->transform(), start);
    // The contestants depend on this rotation too: they line up along the start's right axis and
    // copy the way it faces.
    startGo->transform()->SetRotation(Facing(start, first));
    race->playerStartPos.Reset(startGo->transform());
    race->countdownText.Reset(Countdown(root));

    for (std::size_t i = 0; i < spec.spots.size(); ++i) {
        const bool last = i + 1 == spec.spots.size();
        GameObject* cp =
            QuestShapes::Node("Checkpoint " + std::to_string(i + 1), root->transform(), site.Spot(1 + i));
        cp->layer = Scenes::WorldLayers::Effects;
        // Trigger and posts share one radius, so the ring shows roughly where the checkpoint
        // responds.
        QuestShapes::Trigger(cp, CHECKPOINT_RADIUS, 1.f);
        QuestShapes::Beacon(cp->transform(), last ? Color(1.f, 0.95f, 0.5f) : Color(1.f, 0.7f, 0.15f),
                            CHECKPOINT_RADIUS);
        race->points.emplace_back(cp->AddComponent<RacePoint>());
    }

    // The contestants line up beside the start, alternately to the right and the left of the player.
    const Vector3 right = startGo->transform()->right();
    for (std::size_t i = 0; i < spec.animals.size(); ++i) {
        const engine::AnimalLooks* looks = QuestShapes::Looks(c.content, spec.animals[i]);
        // An animal without looks is skipped, but its place stays empty because the lane is worked
        // out from i, not from the number of racers built.
        if (!looks) continue;
        // Gives +2.2, -2.2, +4.4 and -4.4 m for i = 0 to 3. Lane 0 would be the player's own
        // place, hence the + 1.
        const float side = (i % 2 == 0 ? 1.f : -1.f) * CONTESTANT_SPACING * static_cast<float>(i / 2 + 1);
        // Grounded separately for each lane, as the terrain beside the start may be higher or
        // lower.
        const Vector3 at = QuestSite::Ground(start + right * side);
        GameObject* spot = QuestShapes::Node("Lane " + std::to_string(i + 1), root->transform(), at);
        spot->transform()->SetRotation(startGo->transform()->rotation());
        QuestShapes::Walker w = QuestShapes::BuildWalker(*looks, "Racer " + spec.animals[i], spec.speed,
                                                         Scenes::WorldLayers::Animals);
        w.root->transform()->SetParent(root->transform(), false);
        w.root->transform()->SetPositionAndRotation(at, spot->transform()->rotation());
        w.ai->runDistance = 0.5f;  // flat out all the way
        auto* contestant = w.root->AddComponent<RaceContestant>();
        contestant->agent.Reset(w.agent);
        contestant->animalControl.Reset(w.ai);
        // Undoes the inactive state BuildWalker left. The race root is still off, so the animal
        // only comes alive together with the whole race.
        w.root->SetActive(true);
        // Both lists are extended in the same pass, so contestant n and position n belong together
        // even after a skipped animal.
        race->contestants.emplace_back(contestant);
        race->contestantPos.emplace_back(spot->transform());
    }

    // Pickups follow the start and the checkpoints in the layout, hence the offset of 1 + spots:
    // after 3 checkpoints the first one is spot 4.
    for (std::size_t i = 0; i < spec.extras.size(); ++i) {
        GameObject* pickup = QuestShapes::Node("Energy " + std::to_string(i + 1), root->transform(),
                                               site.Spot(1 + spec.spots.size() + i));
        pickup->layer = Scenes::WorldLayers::Effects;
        QuestShapes::Trigger(pickup, 1.4f, 0.8f);
        QuestShapes::Shape("Spark", pickup->transform(), engine::ProceduralMeshes::Sphere(0.4f, 12, 8),
                           Color(0.2f, 0.95f, 1.f), Vector3(0.f, 1.f, 0.f), true);
        QuestShapes::Shape("Halo", pickup->transform(), engine::ProceduralMeshes::Cylinder(0.7f, 0.05f, 16),
                           Color(0.6f, 1.f, 1.f), Vector3(0.f, 0.1f, 0.f), true);
        pickup->AddComponent<RestoreEnergy>();
    }

    // A rate of 0 or less means no walking modifier is added at all.
    if (spec.walkRate > 0.f) root->AddComponent<WalkModifier>()->modificationRate = spec.walkRate;
    if (spec.swim) root->AddComponent<SwimModifier>();
    root->SetActive(true);
    return root;
}

}  // namespace Mossgrove::Quests
