#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Mossgrove::Data::Achievement {

class Achievement;
class AchievementController;

// One row of the achievements window: icon, title, description, and either the count towards
// the goal, or a check mark with the reward and a lit button that collects it, or the check mark
// alone once collected.
class AchievementInfo : public engine::Behaviour {
public:
    static constexpr float PULSE_SECONDS = 1.f;
    static constexpr int PULSE_LOOPS = 2;

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> achiveName;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> currentValuesText;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::Button> achieveButton;
    engine::Ref<engine::Image> buttonImage;
    engine::Color buttonColorWhenNotAcquiredAchieve{0.95f, 0.72f, 0.2f, 1.f};
    engine::Ref<engine::GameObject> rewardGO;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<AchievementController> controller;
    std::shared_ptr<Achievement> achievement;

    AchievementInfo() = default;
    AchievementInfo(const AchievementInfo& o);

    void Setup(AchievementController& controller, std::shared_ptr<Achievement> achieve);
    // The row's button: pays the reward once, saves, pulses, then the window is rebuilt.
    void Collect();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Data::Achievement
