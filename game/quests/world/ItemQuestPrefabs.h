#pragma once
#include "game/quests/world/QuestObjectPrefabs.h"

namespace Mossgrove::Quests {

// Quests of things in the world: items to pick up, pots to knock over with the head, a zone to
// plant in with the place button, and a footprint trail to a point.
class ItemQuestPrefabs {
public:
    static constexpr float ITEM_REACH = 1.1f;  // metres of a pickup's trigger
    static constexpr float GROUP_REACH = 2.6f;
    static constexpr int PRINTS_PER_GROUP = 5;

    static engine::GameObject* Collect(const QuestObjectPlan& spec,
                                       const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Knock(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Place(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Trail(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& context);

    // A goal of a trail or a prop quest: posts and an orb over a point trigger.
    static engine::GameObject* Goal(engine::Transform* parent, const engine::Vector3& at, bool arrowTarget);
};

}  // namespace Mossgrove::Quests
