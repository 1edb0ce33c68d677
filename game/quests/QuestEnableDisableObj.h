#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Mossgrove::Data::Levels {

// On a quest object: while it is enabled the named scene objects are hidden (a fence that would
// block a race track, say), and they come back when it goes.
class QuestEnableDisableObj : public engine::Behaviour {
public:
    std::vector<std::string> disableForMission;
    std::vector<engine::Ref<engine::GameObject>> disabledObjs;  // by the index of the name

    QuestEnableDisableObj() = default;
    QuestEnableDisableObj(const QuestEnableDisableObj& o)
        : Behaviour(o), disableForMission(o.disableForMission) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Mossgrove::Data::Levels
