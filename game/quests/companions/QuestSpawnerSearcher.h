#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Quests {

// On a bot a quest places: hands it the scene's bot controller as its spawner, so it reports and
// shows its popups like a spawned one.
class QuestSpawnerSearcher : public engine::Behaviour {
public:
    QuestSpawnerSearcher() = default;
    QuestSpawnerSearcher(const QuestSpawnerSearcher&) = default;

    void OnEnable() override;
};

}  // namespace Mossgrove::Quests
