#pragma once
#include "game/quests/world/QuestObjectPrefabs.h"

namespace Mossgrove::Quests {

// A race: the start line a few steps from the giver with the contestants beside the player, the
// checkpoints in course order (gold posts, the finish brighter), energy pickups along the way and
// the countdown over the screen.
class RacePrefab {
public:
    static constexpr float CHECKPOINT_RADIUS = 3.f;
    static constexpr float CONTESTANT_SPACING = 2.2f;  // metres between starting animals

    static engine::GameObject* Build(const QuestObjectPlan& spec, const QuestObjectPrefabs::Context& context);
};

}  // namespace Mossgrove::Quests
