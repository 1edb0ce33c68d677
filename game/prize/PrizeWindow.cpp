/*
 * Shows a reward and counts the coin total up to its new value, one coin per frame with a sound.
 * Init fills in both texts, wires the close button and starts the count; closing destroys the
 * window's object. It only displays the figures it is given and pays nothing itself.
 */
#include "game/prize/PrizeWindow.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Mossgrove::Prize {

PrizeWindow::PrizeWindow(const PrizeWindow& o)
    : engine::Behaviour(o),
      currentCoinsText(o.currentCoinsText),
      rewardCoins(o.rewardCoins),
      closeButton(o.closeButton),
      coinSound(o.coinSound) {}

void PrizeWindow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(currentCoinsText);
    map.Remap(rewardCoins);
    map.Remap(closeButton);
    map.Remap(coinSound);
}

void PrizeWindow::Init(int reward, int coinsBefore) {
    if (auto* t = currentCoinsText.get()) t->text = std::to_string(coinsBefore);
    if (auto* t = rewardCoins.get()) t->text = std::to_string(reward);
    WireClose();
    // A second Init replaces the running count; otherwise two routines would write different
    // figures into the same text.
    if (countRoutine) StopCoroutine(countRoutine);
    countRoutine = StartCoroutine(Run(reward, coinsBefore));
}

void PrizeWindow::WireClose() {
    // Init may run more than once, but a press should reach Close through a single listener.
    if (wired_) return;
    if (auto* b = closeButton.get()) b->onClick.AddListener(this, &PrizeWindow::Close);
    wired_ = true;
}

void PrizeWindow::OnDestroy() {
    StopAllCoroutines();
    if (!wired_) return;
    if (auto* b = closeButton.get()) b->onClick.RemoveListener(this, &PrizeWindow::Close);
}

void PrizeWindow::Close() {
    engine::Destroy(gameObject());
}

engine::Routine PrizeWindow::Run(int reward, int coinsBefore) {
    co_await engine::NextFrame();
    // The extra step is for the starting figure: 100 coins and a reward of 3 take four steps,
    // showing 100, 101, 102 and 103.
    co_await CountUp(currentCoinsText.get(), coinsBefore, reward + 1);
}

engine::Routine PrizeWindow::CountUp(engine::Text* text, int from, int steps) {
    int figure = from;
    // Hiding the window ends the count at its next step, so the sound does not go on unseen.
    for (int i = 0; i < steps && gameObject()->activeInHierarchy(); ++i) {
        if (text) text->text = std::to_string(figure);
        ++figure;
        if (auto* s = coinSound.get()) s->Play();
        co_await engine::NextFrame();
    }
}

}  // namespace Mossgrove::Prize
