#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimalAIControl;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Mossgrove::Quests {

// A bot running round a loop of points for ever: within 2 m of its point, and at least 1.5 s after
// the last switch, it heads for the next one, and from the last back to the first. It sets off on
// its first frame.
class QuestRunningBehaviour : public engine::Behaviour {
public:
    static constexpr float REACH_DISTANCE = 2.f;
    static constexpr float SWITCH_DELAY = 1.5f;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::AnimalAIControl> animalControl;
    std::vector<engine::Ref<engine::Transform>> points;
    std::int32_t currentPointIndex = 0;
    bool lastFrameNavmeshEnabled = false;
    float timeDelay = 0.f;

    QuestRunningBehaviour() = default;
    QuestRunningBehaviour(const QuestRunningBehaviour&) = default;

    void Initialize();

    void Start() override;
    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetDestination();
    bool AgentLive() const;
};

}  // namespace Mossgrove::Quests
