#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Quests {

class QuestSteps;

// A trail of footprint groups: the arrow points at the group after the last one the player walked
// into, whichever order they were walked in. The trail itself reports nothing; a point trigger at
// its end does.
class QuestStepsController : public engine::Behaviour {
public:
    std::vector<engine::Ref<QuestSteps>> steps;  // in trail order

    QuestStepsController() = default;
    QuestStepsController(const QuestStepsController&) = default;

    void Entered(QuestSteps& questSteps);

    void Start() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Quests
