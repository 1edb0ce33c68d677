#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Mossgrove::Quests {

class IArrowTarget;
class QuestStepsController;

// One group of footprints of a trail, with a trigger volume and an arrow target on its object:
// walking into it tells the trail and lights its prints up.
class QuestSteps : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    std::vector<engine::Ref<engine::SpriteRenderer>> steps;
    engine::Color startColor = engine::Color::white();
    engine::Color enteredColor = engine::Color::white();
    engine::Ref<IArrowTarget> arrowTarget;
    engine::Ref<QuestStepsController> controller;

    QuestSteps() = default;
    QuestSteps(const QuestSteps&) = default;

    void Init(QuestStepsController& stepsController);
    void EnableTarget(bool enable);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Paint(const engine::Color& color);
};

}  // namespace Mossgrove::Quests
