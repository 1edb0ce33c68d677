/*
 * Hands a player-tagged entry to the race set by Initialize, and reports its object's active state
 * as its arrow state, so RaceQuest steers the arrow just by waking and deactivating checkpoints.
 */
#include "game/quests/race/RacePoint.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/quests/race/RaceQuest.h"

namespace Mossgrove::Quests {

engine::Transform* RacePoint::GetTransform() {
    return transform();
}

bool RacePoint::IsActive() const {
    return gameObject()->activeInHierarchy();
}

void RacePoint::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    if (RaceQuest* race = raceQuest.get()) race->PlayerEnter(*this);
}

}  // namespace Mossgrove::Quests
