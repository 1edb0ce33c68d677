#pragma once
#include <functional>
#include <string>

#include "engine/ads/IAdPresenter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Mossgrove::Ad {

// Draws the house network's cards: an interstitial with one of the game's tips, closable after a
// moment, and a rewarded "video" with a countdown, a progress bar and a Skip button that pays
// nothing. The game stands still while a card is up (its time scale comes back afterwards).
// Counts in real time, as the game is frozen.
class HouseAdCards : public engine::Behaviour, public engine::IAdPresenter {
public:
    static constexpr int TIP_COUNT = 6;  // localization keys adTip1..adTip6

    engine::Ref<engine::GameObject> interstitialCard;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeLabel;
    engine::Ref<engine::GameObject> rewardedCard;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Image> progressBar;  // fill amount 0..1
    engine::Ref<engine::Button> skipButton;

    HouseAdCards() = default;
    HouseAdCards(const HouseAdCards& o) : Behaviour(o), IAdPresenter() {}

    void ShowInterstitialCard(const engine::HouseAdCard& card, std::function<void()> closed) override;
    void ShowRewardedCard(const engine::HouseAdCard& card, std::function<void(bool)> closed) override;

    bool open() const { return mode_ != Mode::None; }
    // What the close button does; refused before the card may be closed.
    void Close();
    void Skip();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // A card cut short (the scene goes) counts as skipped and gives the time scale back.
    void OnDisable() override;

private:
    enum class Mode { None, Interstitial, Rewarded };
    void Open(Mode mode, const engine::HouseAdCard& card);
    void Finish(bool watchedToEnd);
    void Refresh();

    Mode mode_ = Mode::None;
    engine::HouseAdCard card_;
    float elapsed_ = 0.f;  // real seconds the card has been up
    float previousScale_ = 1.f;
    // One count for the whole run, so each card (and each new scene) shows the next tip.
    static inline int nextTip_ = 0;
    std::function<void()> interstitialClosed_;
    std::function<void(bool)> rewardedClosed_;
};

}  // namespace Mossgrove::Ad
