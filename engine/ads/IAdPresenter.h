#pragma once
#include <functional>

namespace engine {

// How long a house card keeps the player, in real seconds.
struct HouseAdCard {
    float closableAfter = 2.f;  // an interstitial's close button works after this
    float videoSeconds = 5.f;   // a rewarded card's countdown
};

// Draws the house network's cards; the game implements it with its own interface toolkit.
// Each Show must call its callback exactly once, on the main thread, when the card goes away.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void ShowInterstitialCard(const HouseAdCard& card, std::function<void()> closed) = 0;
    // watchedToEnd is false when the player skipped: a skipped video pays nothing.
    virtual void ShowRewardedCard(const HouseAdCard& card, std::function<void(bool watchedToEnd)> closed) = 0;
};

}  // namespace engine
