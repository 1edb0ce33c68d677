#pragma once
// One JSON line per thing that happened in a run, stamped with the game time: every game-state
// event (its name and argument), every money, food, experience and level change, every upgrade
// level bought, every save and whether it worked, every sound played, every popup shown, every ad
// event and every scene loaded. Off unless Open was called; the game's code never waits on it.
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::Game {
class GameState;
}
namespace Mossgrove::Data {
class MoneyData;
}

namespace Mossgrove::Trace {

class TraceRecorder {
public:
    // Starts writing to path (replacing it) and listens from now on. False with a reason when
    // the file cannot be created.
    static bool Open(const std::string& path, std::string* error = nullptr);
    static void Close();
    static bool enabled();

    // One line: {"t": game seconds, "frame": n, "event": event, ...fields}.
    static void Write(const std::string& event, nlohmann::json fields = nlohmann::json::object());

    // Follows every event of this game state. Called by the scene builder before the game state
    // wakes, so its first raise (the level score set to 0) is in the trace too.
    static void Follow(Game::GameState& game);

    // Starts a listener object that survives scene loads and picks up the registry's money and
    // the player's skills record (and their replacements after a load) every frame.
    static void EnsureListener();
};

// The per-frame part of the recorder: follows the money store, the player's skills record, the
// sound system and scene loads.
class TraceListener : public engine::Behaviour {
public:
    TraceListener() = default;
    TraceListener(const TraceListener& o) : Behaviour(o) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Subscribes to whatever is new since the last call (also called by Follow).
    void Refresh();

private:
    void Unfollow();
    std::shared_ptr<Data::MoneyData> money_;
    std::shared_ptr<Skills::SkillData::CharacterSkills> skills_;  // the player's record followed now
    int lastMoney_ = 0, lastFood_ = 0;
    int lastLevel_ = 0;
    bool audio_ = false;
};

// On a pooled popup: reports its text the first frame it shows.
class TracePopupProbe : public engine::Behaviour {
public:
    TracePopupProbe() = default;
    TracePopupProbe(const TracePopupProbe& o) : Behaviour(o) {}
    void OnEnable() override { pending_ = true; }
    void LateUpdate() override;

private:
    bool pending_ = false;
};

}  // namespace Mossgrove::Trace
