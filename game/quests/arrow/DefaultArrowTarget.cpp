/*
 * Hands the arrow the component's own transform to aim at.
 */
#include "game/quests/arrow/DefaultArrowTarget.h"

#include "engine/core/GameObject.h"

namespace Mossgrove::Quests {

engine::Transform* DefaultArrowTarget::GetTransform() {
    return transform();
}

}  // namespace Mossgrove::Quests
