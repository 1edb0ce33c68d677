/*
 * Looks up the named scene objects and hides them when enabled, keeping a reference to each one
 * found so that disabling can show it again.
 */
#include "game/quests/QuestEnableDisableObj.h"

#include "engine/core/GameObject.h"

namespace Mossgrove::Data::Levels {

void QuestEnableDisableObj::OnEnable() {
    // A name that is not found leaves its entry empty, and OnDisable skips it.
    disabledObjs.assign(disableForMission.size(), {});
    for (std::size_t i = 0; i < disableForMission.size(); ++i) {
        engine::GameObject* go = engine::GameObject::Find(disableForMission[i]);
        if (!go) continue;
        go->SetActive(false);
        disabledObjs[i].Reset(go);
    }
}

void QuestEnableDisableObj::OnDisable() {
    for (const engine::Ref<engine::GameObject>& o : disabledObjs)
        if (engine::GameObject* go = o.get()) go->SetActive(true);
}

}  // namespace Mossgrove::Data::Levels
