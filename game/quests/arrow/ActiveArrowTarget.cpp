/*
 * Ties the target's state to activeInHierarchy, so switching off a parent object stops it counting
 * too.
 */
#include "game/quests/arrow/ActiveArrowTarget.h"

#include "engine/core/GameObject.h"

namespace Mossgrove::Quests {

engine::Transform* ActiveArrowTarget::GetTransform() {
    return transform();
}

bool ActiveArrowTarget::IsActive() const {
    return gameObject()->activeInHierarchy();
}

}  // namespace Mossgrove::Quests
