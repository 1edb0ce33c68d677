#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
namespace Mossgrove::Game {
class GameTimeController;
class GUITextFadeOut;
}  // namespace Mossgrove::Game

namespace Mossgrove::Data::Achievement {

class Achievement;
class AchievementData;

// The achievements button and window of the game scene. A newly reached achievement lights the
// badge on the button, pulses it and says so on the message line; the window (which pauses the
// game) shows a row per achievement, where reached ones are collected for coins.
class AchievementController : public engine::Behaviour {
public:
    static constexpr float OPEN_SECONDS = 0.5f;  // the panel scales in, on real time
    static constexpr float OPEN_SCALE = 0.9f;
    static constexpr float PULSE_SECONDS = 1.f;
    static constexpr int PULSE_LOOPS = 5;

    engine::Ref<Mossgrove::Game::GUITextFadeOut> message;
    engine::Ref<engine::RectTransform> rectAchievement;
    engine::Ref<engine::GameObject> achievementElementTemplate;  // a row with AchievementInfo, hidden
    engine::Ref<engine::GameObject> achievementWindow;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<Mossgrove::Game::GameTimeController> time;
    engine::Ref<engine::GameObject> newAchievementAlarm;
    std::shared_ptr<AchievementData> data;
    std::vector<engine::Ref<engine::GameObject>> achievementElements;

    AchievementController() = default;
    AchievementController(const AchievementController& o);

    void Open();
    void Close();
    bool IsOpen() const;
    // Rebuilds the rows; nothing while the window is closed.
    void FillContainerWithData();
    void Refresh() { FillContainerWithData(); }
    // A newly reached achievement: badge, message line and the button's pulse.
    void OpenButtonTwining(Achievement& achievement);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<AchievementData> subscribed_;
    bool started_ = false;
    bool pausedByWindow_ = false;  // opened over a running game
};

}  // namespace Mossgrove::Data::Achievement
