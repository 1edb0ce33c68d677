#pragma once
// A small reward window: the coin figure counts up from what the player had to what they have
// now, one coin a frame with a coin sound. It only shows the reward; whoever opens it pays.
// Rewarded videos open it from their "paid" callback (Init after paying).
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Prize {

class PrizeWindow : public engine::Behaviour {
public:
    engine::Ref<engine::Text> currentCoinsText;
    engine::Ref<engine::Text> rewardCoins;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::AudioSource> coinSound;

    PrizeWindow() = default;
    PrizeWindow(const PrizeWindow& o);

    void Init(int reward, int coinsBefore);
    void OnDestroy() override;
    // Destroys the window.
    void Close();

protected:
    void WireClose();
    // One figure a frame from `from` to `from + steps - 1`, while the window is shown.
    engine::Routine CountUp(engine::Text* text, int from, int steps);
    void RemapReferences(const engine::CloneMap& map) override;

    engine::RoutineHandle countRoutine;

private:
    engine::Routine Run(int reward, int coinsBefore);
    bool wired_ = false;
};

}  // namespace Mossgrove::Prize
