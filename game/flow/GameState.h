#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/skills/SkillData.h"

// Scene references of the game state whose types live with later subsystems; the owner of each
// replaces its forward declaration here if the namespace guessed is wrong.
namespace Mossgrove::Game {
class FoodController;
}
namespace Mossgrove::Data::Levels {
class QuestController;
}
namespace Mossgrove::Ad {
class AdBreakScreen;
}
namespace Mossgrove::Skills {
class SkillController;
}

namespace Mossgrove::Game {

class HUDController;
class Player;
class PlayerAttackTrigger;

// The hub of a game scene. Creatures, pickups, quest objects, shops and the family report what
// happened through its operations; quests, the HUD, the end screens and the achievements follow its
// events. Score awards go out through ScoresChanged (after the multiplier) and become level score
// in the combo counter, which writes Scores back.
class GameState : public engine::Behaviour {
public:
    engine::Ref<HUDController> hud;
    engine::Ref<Skills::SkillController> skillController;
    engine::Ref<FoodController> foodController;
    engine::Ref<Data::Levels::QuestController> questController;
    engine::Ref<Player> player;
    engine::Ref<PlayerAttackTrigger> playerAttackTrigger1;
    engine::Ref<PlayerAttackTrigger> playerAttackTrigger2;
    engine::Ref<PlayerAttackTrigger> playerAttackTrigger3;
    engine::Ref<PlayerAttackTrigger> playerAttackTrigger4;
    engine::Ref<Ad::AdBreakScreen> adBreak;

    // The game state that woke last; reads null once it is destroyed.
    static inline engine::Ref<GameState> instance;

    float scoresMultilplier = 1.f;
    bool whenTimeIsUpWin = false;  // what the end of the countdown means
    int scores = 0;
    std::shared_ptr<Skills::CharacterSkills> playerSkill;

    engine::Event<> Win;
    engine::Event<> Dead;
    engine::Event<> Lose;
    engine::Event<int> ScoresChanged;       // an award, multiplier applied
    engine::Event<int> LevelScoresChanged;  // the new level score
    engine::Event<std::string> BotKill;     // the killed bot's object name
    engine::Event<> CoinPicked;
    engine::Event<std::string> ItemCollected;
    engine::Event<> PointReached;
    engine::Event<> HomeImprovement;
    engine::Event<> HatBought;
    engine::Event<> SkinBought;
    engine::Event<> BabyMake;
    engine::Event<> BabyGrowsOlder;

    // What ShowInterstitialMobileAd does; the ad subsystem installs it (show adBreak, then the
    // network's interstitial). Unset, nothing is shown.
    static inline std::function<void(GameState&)> interstitialMobileAd;
    // This program run began as the player's very first launch: no level-start interstitial in it.
    static inline bool firstRunInProgress = false;

    GameState() = default;
    GameState(const GameState&) = default;

    int Scores() const { return scores; }
    // Raises LevelScoresChanged with the new score.
    void SetScores(int value);
    // The player's skills record, fetched once and kept for the rest of the scene (a save load
    // that replaces the list does not change it).
    const std::shared_ptr<Skills::CharacterSkills>& PlayerSkills();

    // Raises ScoresChanged with scores × scoresMultilplier truncated toward zero; the level score
    // itself changes in the combo counter.
    void AddScores(int scores);
    void AddXpToPlayer(int xp);
    // Heals the player's animal by v, up to its full health; a dead animal stays dead.
    void AddHealth(float v);
    void AddBotKilled(const std::string& killedBotName);
    void GotCoin();
    void GotItem(const std::string& item);
    void PlayerReachedPoint();
    void ImprovementBought();
    void HatBeenBought();
    void SkinBeenBought();
    void BabyMade();
    void BabyGrowsUp();
    void CharDied();
    void LevelFinished();
    void LoseQuest();

    // Starts the HUD countdown of `time` seconds, which ends in TimeIsUp.
    void StartTimer(float time, bool whenTimeIsUpWin);
    // Stops a running countdown without TimeIsUp (a timed quest that ended another way).
    void StopTimer();
    // Dead when the countdown was a deadline, Win when surviving it wins.
    void TimeIsUp();

    // The interstitial entry point (end screens, level-up, quest windows).
    void ShowInterstitialMobileAd();

    void Awake() override;
    // Level start: the achievements start listening; except on the very first run (name menu and
    // tutorial still pending) an interstitial is offered one frame later.
    void Start() override;
    // The achievements stop listening.
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine ShowAdAfterSomeTime();
    bool listening_ = false;  // the achievements follow this game state
};

}  // namespace Mossgrove::Game
