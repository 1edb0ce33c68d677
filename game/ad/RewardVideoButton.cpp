/*
 * Links a click to a reward across an event that all subscribed buttons hear. The click marks this
 * button and clears the mark on those it knows of, then asks the controller for the video; when
 * the controller reports a watched video, the marked button pays and saves. Enabling does the
 * wiring and finds the other buttons, and disabling takes the event handler off again.
 */
#include "game/ad/RewardVideoButton.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ad/AdController.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"

namespace Mossgrove::Ad {

// The reward is stored before the label is looked for, so a button without text still pays.
void RewardVideoButton::SetReward(std::function<void()> reward, int rewardAmount) {
    RewardAction = std::move(reward);
    engine::Text* label = GetComponentInChildren<engine::Text>(true);
    if (!label) return;
    std::string text = engine::Localization::GetTextByKey("getReward");
    const std::string amount = std::to_string(rewardAmount);
    for (std::size_t at = text.find("???"); at != std::string::npos;
         at = text.find("???", at + amount.size()))
        text.replace(at, 3, amount);
    label->text = text;
    label->font = engine::Localization::GetFont();
}

void RewardVideoButton::OnEnable() {
    button.Reset(GetComponent<engine::Button>());
    if (engine::Button* b = button.get()) {
        // Enabling can happen many times; without this a click would ask for several videos.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, &RewardVideoButton::ShowIncentivized);
    }
    if (AdController* c = AdController::Instance()) {
        c->RewardedVideoWatched.Add(this, &RewardVideoButton::GiveReward);
        subscribed_ = true;
    }
    rewardButtons.clear();
    for (RewardVideoButton* other : engine::FindObjectsOfType<RewardVideoButton>())
        rewardButtons.emplace_back(other);
    DisableRewardButtons();
}

void RewardVideoButton::DisableRewardButtons() {
    // Only this button starts afresh: clearing the others here would cancel the reward of one
    // whose video is showing while this one appears.
    activated = false;
}

void RewardVideoButton::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (AdController* c = AdController::Instance())
        c->RewardedVideoWatched.Remove(this, &RewardVideoButton::GiveReward);
}

void RewardVideoButton::Update() {
    engine::Button* b = button.get();
    if (!b) return;
    const AdController* c = AdController::Instance();
    b->interactable = (c && c->IncentivizedLoaded()) || engine::Application::isDevelopmentBuild();
}

void RewardVideoButton::ShowIncentivized() {
    for (auto& other : rewardButtons)
        if (RewardVideoButton* o = other.get()) o->activated = false;
    activated = true;
    if (AdController* c = AdController::Instance()) c->ShowIncentivized();
}

void RewardVideoButton::GiveReward() {
    if (!activated) return;
    // Cleared first, so another report during or after the reward pays nothing.
    activated = false;
    if (RewardAction) RewardAction();
    // Saved after the reward, so the save holds what it gave.
    if (Data::GameData* data = Data::GameData::Instance())
        if (Data::SaveData* save = data->saveData.get()) save->Save();
}

}  // namespace Mossgrove::Ad
