#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/skills/SkillData.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace Mossgrove::Data {
class MoneyData;
}

namespace Mossgrove::Game {

class Player;

// The in-game HUD: coins and food (flashing green on change), the player's health and energy bars,
// the experience bar and the countdown of timed quests. It is also where the player's death is
// noticed: every health change with the life at or below 0 raises the game state's Dead (once per
// change; listeners take repeats).
class HUDController : public engine::Behaviour {
public:
    // The experience bar's fill: its upper anchor's x is the fraction of the level's experience.
    engine::Ref<engine::RectTransform> xpBarFill;
    engine::Ref<engine::Text> levelTimerText;
    engine::Ref<engine::Text> foodText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Image> healthImage;  // filled by a fraction 0..1
    engine::Ref<engine::Image> energyImage;
    engine::Ref<Player> player;
    std::shared_ptr<Skills::CharacterSkills> playerSkill;  // fetched on first use

    static constexpr float FLASH_SECONDS = 0.3f;  // to green, and as long back

    HUDController() = default;
    HUDController(const HUDController& o);

    // Runs the countdown of `time` seconds (a new one replaces a running one): it shows m:ss each
    // second and calls the game state's TimeIsUp when the time left is 0 or less. The countdown
    // runs while the HUD is on: started on a HUD that is off, it begins when the HUD is switched
    // on; switched off, it holds and goes on from where it was, so a timed quest always ends.
    void StartTimer(float time);

    // Ends the countdown without calling TimeIsUp and hides its text; nothing when none runs.
    void StopTimer();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The refreshes, also called by the events they follow.
    void RefreshCoins();
    void RefreshFood();
    void RefreshHealth();
    void RefreshEnergy();
    void RefreshXp();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // A flashing text returns to the colour it had before the first of a run of quick changes,
    // not to the half-green colour of the flash it interrupts.
    static void FlashText(engine::Text* text, engine::Color& rest);
    engine::Routine CountDown(bool fresh);
    const std::shared_ptr<Skills::CharacterSkills>& PlayerSkill();
    void SubscribeXp();
    void UnsubscribeXp();

    std::shared_ptr<Data::MoneyData> money_;  // the store subscribed to
    engine::Ref<Player> subscribedPlayer_;    // the player subscribed to
    std::shared_ptr<Skills::CharacterSkills> xpSubscribed_;
    engine::Color coinsRest_, foodRest_;
    engine::RoutineHandle countdown_;
    bool countdownOwed_ = false;   // started and not yet up, whether it runs now or waits for the HUD
    bool countdownFresh_ = false;  // its first frame has not come yet
    float countdownLeft_ = 0.f;    // seconds, as shown
    float nextTickAt_ = 0.f;       // game time of the next second off, while running
    float tickLeft_ = 0.f;         // seconds to the next second off, kept while the HUD is off
};

}  // namespace Mossgrove::Game
