// Random input for soak runs: bursts of keys, mouse and gamepad input a person might give at
// random (mashing, dropping the pad, wandering into windows), and presses of whatever button is
// up, mixed into the scripted play so the game meets states no tidy run reaches.
#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/autopilot/Autopilot.h"

namespace Mossgrove::Autopilot {

using namespace engine;

namespace {
constexpr float BURST_SECONDS = 8.f;  // random input for this long...
constexpr float CALM_SECONDS = 22.f;  // ...then the scripted player alone for this long
constexpr float EVENTS_PER_SECOND = 8.f;
constexpr float LONGEST_HOLD = 1.5f;  // seconds a random key stays down at most
}  // namespace

void AutopilotDriver::RandomInput() {
    const float now = Now();
    // Keys come back up on time, in a burst or not, so none is left held for the scripted player.
    for (auto it = randomHeld_.begin(); it != randomHeld_.end();) {
        if (now < it->until) {
            ++it;
            continue;
        }
        Input::FeedKey(it->key, false);
        it = randomHeld_.erase(it);
    }
    if (now >= randomBurstEnd_ + CALM_SECONDS) randomBurstEnd_ = now + BURST_SECONDS;
    if (now >= randomBurstEnd_) {
        // The calm between bursts: let go of everything, or a stick left over keeps the animal
        // walking and the scripted player never gets it back.
        if (std::exchange(randomBursting_, false)) {
            for (const RandomHeld& k : randomHeld_) Input::FeedKey(k.key, false);
            randomHeld_.clear();
            for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
                Input::FeedGamepadAxis(static_cast<GamepadAxis>(a), 0.f);
            for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
                Input::FeedGamepadButton(static_cast<GamepadButton>(b), false);
            Input::FeedMouseButton(1, false);
            Input::FeedMouseButton(2, false);
            Release();
        }
        return;
    }
    randomBursting_ = true;
    const float dt = std::max(Time::unscaledDeltaTime, 1e-3f);
    if (Next01() > EVENTS_PER_SECOND * dt) return;

    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const float pick = Next01();
    if (pick < 0.5f) {
        // Any keyboard key; mouse-key and gamepad codes are fed through their own calls below.
        const int last = static_cast<int>(KeyCode::Numlock);
        const auto key = static_cast<KeyCode>(1 + static_cast<int>(Next01() * static_cast<float>(last - 1)));
        if (key == KeyCode::F11) return;  // a window-manager matter, not the game's
        if (std::any_of(randomHeld_.begin(), randomHeld_.end(),
                        [key](const RandomHeld& k) { return k.key == key; }))
            return;
        Input::FeedKey(key, true);
        randomHeld_.push_back({key, now + Next01() * LONGEST_HOLD});
    } else if (pick < 0.68f) {
        // Camera drags and the wheel; the left button is left to the button presses below,
        // which know which button they hit.
        Input::FeedMouseMotion(Next01() * w, Next01() * h, (Next01() - 0.5f) * 40.f,
                               (Next01() - 0.5f) * 40.f);
        Input::FeedMouseButton(1 + static_cast<int>(Next01() * 1.99f), Next01() < 0.5f);
        if (Next01() < 0.3f) Input::FeedScroll((Next01() - 0.5f) * 6.f);
    } else if (pick < 0.88f) {
        const auto axis = static_cast<GamepadAxis>(
            static_cast<int>(Next01() * (static_cast<float>(GamepadAxis::Count) - 0.01f)));
        Input::FeedGamepadAxis(axis, Next01() * 2.f - 1.f);
        const auto button = static_cast<GamepadButton>(
            static_cast<int>(Next01() * (static_cast<float>(GamepadButton::Count) - 0.01f)));
        Input::FeedGamepadButton(button, Next01() < 0.5f);
    } else {
        // A press of any button that is up, as a pointer would press it; not the ones that close
        // the game, which would end the run.
        std::vector<Button*> up;
        for (Button* b : FindObjectsOfType<Button>())
            if (b->gameObject()->activeInHierarchy() && b->IsInteractable() &&
                b->gameObject()->name.find("Quit") == std::string::npos)
                up.push_back(b);
        if (up.empty()) return;
        Press(
            up[std::min(up.size() - 1, static_cast<std::size_t>(Next01() * static_cast<float>(up.size())))]);
    }
    ++randomInputs_;
}

}  // namespace Mossgrove::Autopilot
