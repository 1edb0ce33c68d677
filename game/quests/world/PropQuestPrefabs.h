#pragma once
#include "game/quests/world/QuestObjectPrefabs.h"

namespace Mossgrove::Quests {

// Quests of company and of things carried: a companion with foes to fight, a runner to catch,
// a balloon, a cart or a bucket taken along, and the night.
class PropQuestPrefabs {
public:
    static engine::GameObject* Companion(const QuestObjectSpec& spec,
                                         const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Runner(const QuestObjectSpec& spec,
                                      const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Balloon(const QuestObjectSpec& spec,
                                       const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Cart(const QuestObjectSpec& spec, const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Bucket(const QuestObjectSpec& spec,
                                      const QuestObjectPrefabs::Context& context);
    static engine::GameObject* Night(const QuestObjectSpec& spec, const QuestObjectPrefabs::Context& context);
};

}  // namespace Mossgrove::Quests
