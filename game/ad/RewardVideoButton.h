#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Mossgrove::Ad {

// A button that asks for a rewarded video and pays its reward when the video was watched to the
// end. Every enabled reward button hears every watched video; only the one that asked pays, once.
class RewardVideoButton : public engine::Behaviour {
public:
    std::function<void()> RewardAction;
    engine::Ref<engine::Button> button;
    bool activated = false;  // this button asked for the video now showing
    std::vector<engine::Ref<RewardVideoButton>> rewardButtons;

    RewardVideoButton() = default;
    RewardVideoButton(const RewardVideoButton& o) : Behaviour(o), RewardAction(o.RewardAction) {}

    void SetReward(std::function<void()> reward) { RewardAction = std::move(reward); }
    // Also writes the label: the "getReward" text with every "???" replaced by the amount.
    void SetReward(std::function<void()> reward, int rewardAmount);

    // The click: this button, and no other, waits for the video.
    void ShowIncentivized();
    void GiveReward();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DisableRewardButtons();
    bool subscribed_ = false;
};

}  // namespace Mossgrove::Ad
