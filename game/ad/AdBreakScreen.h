#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}
namespace Mossgrove::Game {
class GameTimeController;
}

namespace Mossgrove::Ad {

// The short warning before an interstitial: the game freezes and "..." counts down to "." over
// 3 × 0.9 s of real time, then the time scale that was in force comes back and the ad is asked for.
class AdBreakScreen : public engine::Behaviour {
public:
    static constexpr float STEP_SECONDS = 0.9f;

    engine::Ref<engine::GameObject>
        window;  // not this component's own object: hiding it must not stop the break
    engine::Ref<engine::Text> showAdWarningText;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<Game::GameTimeController>
        timeController;  // kept for the scene's wiring; the break sets the scale itself

    AdBreakScreen() = default;
    AdBreakScreen(const AdBreakScreen& o);

    // Starts a break that runs showAd at its end. While a break runs another is refused (false):
    // it would remember the frozen scale as the one to restore.
    bool Show(std::function<void()> showAd);
    bool running() const { return running_; }

    void Start() override;
    // A window that resumes the game during the break (closed under it) sets the scale the break
    // gives back at its end; until then the game stays frozen.
    void Update() override;
    // A break cut short (the scene goes) still gives the time scale back.
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine StartingAd(std::function<void()> showAd);
    void SetCountdown(const char* dots);
    bool running_ = false;
    float previousScale_ = 1.f;
};

}  // namespace Mossgrove::Ad
