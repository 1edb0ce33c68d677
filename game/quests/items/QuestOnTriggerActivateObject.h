#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Quests {

class QuestCanvasInstantiate;

// The zone of a placing button: the button shows while the player's animal stands in it.
class QuestOnTriggerActivateObject : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    engine::Ref<QuestCanvasInstantiate> canvas;

    QuestOnTriggerActivateObject() = default;
    QuestOnTriggerActivateObject(const QuestOnTriggerActivateObject&) = default;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Leaving the zone is not reported when the zone goes first (the quest ends): the button goes too.
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(canvas); }
};

}  // namespace Mossgrove::Quests
