#pragma once
#include "game/quests/world/QuestObjectPrefabs.h"

namespace Mossgrove::Quests {

// Quests of company and of things carried: a companion with foes to fight, a runner to catch,
// a balloon, a cart or a bucket taken along, and the night.
class PropQuestPrefabs {
public:
    static engine::GameObject* Companion(const QuestObjectPlan& spec,
                                         const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Runner(const QuestObjectPlan& spec,
                                      const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Balloon(const QuestObjectPlan& spec,
                                       const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Cart(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Bucket(const QuestObjectPlan& spec,
                                      const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Night(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& context);
};

}  // namespace Mossgrove::Quests
