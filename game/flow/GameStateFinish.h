#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace Mossgrove::Ad {
class RewardVideoButton;
}
namespace Mossgrove::Data::Levels {
class Level;
class QuestController;
}  // namespace Mossgrove::Data::Levels

namespace Mossgrove::Game {

class GameTimeController;

// The quest-won window. It pays at once (the economy upgrade adds 5 % of the reward per level,
// rounded down) and saves, so quitting from the window loses nothing; three stars fly in on real
// time while the game stands still; a watched video pays the same again, once. An interstitial
// follows 3 s after opening, and the resume button hands the quest back to its controller.
class GameStateFinish : public engine::Behaviour {
public:
    static constexpr const char* WIN_SND = "win";
    static constexpr const char* ECONOMY_UPGRADE = "economyUpgrName";
    static constexpr float AD_AFTER = 3.f;
    static constexpr float STAR_DELAYS[3] = {1.2f, 2.0f, 2.8f};
    static constexpr float STAR_SECONDS = 0.8f;
    static constexpr float STAR_START_SCALE = 3.f;
    static constexpr float RESUME_DELAY = 3.1f;
    static constexpr float RESUME_GROW = 1.f;

    engine::Ref<engine::GameObject> winMenu;
    engine::Ref<GameTimeController> time;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> xpText;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<Ad::RewardVideoButton> doubleRewardButton;
    engine::Ref<engine::RectTransform> resumeButtonRectTr;
    engine::Ref<engine::Image> star1;
    engine::Ref<engine::Image> star2;
    engine::Ref<engine::Image> star3;

    std::int32_t currentReward = 0;
    std::int32_t currentXpReward = 0;

    GameStateFinish() = default;
    GameStateFinish(const GameStateFinish& o);

    // reward + floor(0.05 × reward × economy level).
    static std::int32_t RewardWithBonus(std::int32_t reward, int economyLevel);

    void Win(Data::Levels::QuestController& questController, const Data::Levels::Level& currentQuest);
    void Reward();
    void Resume();
    bool IsOpen() const;

    void Update() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Animate();
    engine::Ref<Data::Levels::QuestController> quest_;
    float openedAt_ = 0.f;  // unscaled
    bool animating_ = false;
    bool adPending_ = false;
};

}  // namespace Mossgrove::Game
