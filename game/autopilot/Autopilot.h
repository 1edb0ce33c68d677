#pragma once
// A scripted player for unattended runs: from the main menu it presses play through the real
// button, then plays through the same input API a person's keyboard and mouse feed (virtual axes
// and buttons): it roams the world, runs at the nearest bot and bites it, eats bodies and food
// or picks food up with the on-screen buttons, sprints on long ways, buys an upgrade in the shop
// whenever its coins cover one, restarts after a death, and after its time quits the way a player closes the
// game (the save happens on quit).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
namespace Mossgrove::Game {
class TrainingGround;
class AnimalBotCore;
class GameOverState;
class GameState;
class PauseState;
class Player;
}  // namespace Mossgrove::Game
namespace Mossgrove::Menu {
class Menu;
}  // namespace Mossgrove::Menu
namespace Mossgrove::Data::Achievement {
class AchievementController;
}
namespace Mossgrove::Family {
class FamilyInfoController;
}
namespace Mossgrove::Menu::Upgrades {
class UpgradeController;
}  // namespace Mossgrove::Menu::Upgrades
namespace Mossgrove::Quests {
class QuestArrow;
}
namespace Mossgrove::Menu::Customization {
class CustomizationSexAndName;
class CustomizationSkinController;
}  // namespace Mossgrove::Menu::Customization

namespace Mossgrove::Autopilot {

struct AutopilotOptions {
    float seconds = 60.f;    // quits after this much unscaled game time
    std::uint32_t seed = 1;  // its own choices (where to roam, eat or pick up)
    // For pictures of the windows: at showAt seconds it opens the pause window ("pause"), takes
    // the player's last health ("death") or opens the menu's settings ("settings", instead of
    // pressing play), offers a quest ("quest") or wins one ("win"), opens the achievements
    // ("achievements"), walks into the den onto the cheapest spot not bought ("home") or opens the
    // customization menu ("looks"), then leaves the window up.
    std::string show;
    float showAt = -1.f;
};

// What the run came to, for the summary line.
struct AutopilotStats {
    int kills = 0;
    int deaths = 0;
    int menuPresses = 0;
    int questsWon = 0;
    int questsLost = 0;
    int upgrades = 0;  // levels bought in the shop
    // Training ground.
    int trainingCoins = 0;  // coins earned there
    int propsKnocked = 0;   // props there knocked over at least once
    // Home and achievements.
    int achievements = 0;  // rewards collected
    int improvements = 0;  // home improvements bought
    // Quests with things in the world (AutopilotRace.cpp).
    int racesWon = 0;
    int racesLost = 0;
    int items = 0;   // ItemCollected events
    int points = 0;  // PointReached events
    int skins = 0;   // bought in the customization menu
    int hats = 0;
};

class AutopilotDriver : public engine::Behaviour {
public:
    AutopilotOptions options;
    AutopilotStats stats;

    AutopilotDriver() = default;
    AutopilotDriver(const AutopilotDriver& o) : Behaviour(o), options(o.options) {}

    void Update() override;
    void OnDestroy() override;

    // Starts one in the current engine on an object that outlives scene loads.
    static AutopilotDriver* Start(const AutopilotOptions& options);
    // The driver of the current engine, or null.
    static AutopilotDriver* Find();
    // {"seconds":…,"frames":…,"kills":…,"deaths":…,"level":…,"xp":…,"money":…,"food":…,"upgrades":…,
    //  "quests_won":…,"quests_lost":…,"family":…,"training_coins":…,"props_knocked":…,
    //  "achievements":…,"improvements":…,"races_won":…,"races_lost":…,"items":…,"points":…}
    // (family: the members besides the player; training_coins and props_knocked count in the
    // training ground; achievements: rewards collected; items and points: quest objects met)
    std::string SummaryLine() const;

private:
    enum class Goal { Roam, Hunt, Feed, Quest, Home };

    float Next01();
    float Now() const;
    // Presses the element's button as a pointer would, through the event system; when nothing
    // answered (the element covered, the interface not laid out yet), fires its click itself.
    bool Press(engine::Button* button);
    void AtMenu();
    void InGame();
    bool Show(Game::GameState& game);
    void Follow(Game::GameState* game);
    void Play(Game::Player& player);
    void ChooseGoal(const engine::Vector3& at, float health01);
    void Steer(const engine::Vector3& at, const engine::Vector3& target, bool sprint, float arriveDistance);
    void Release();
    void Swing(const engine::Vector3& toPrey);
    void ReleaseMouse();
    bool UseFood(float health01);
    // The quest windows: accept a proposal, take the reward, go on after a lost one. True while
    // one of them holds the game.
    bool QuestWindows();
    bool ShowQuest(Game::GameState& game, bool win);
    // Opens the shop from the HUD when the coins cover a level, buys the cheapest row it can pay
    // for with the row's own button, a press at a time, and closes it again. True while shopping.
    bool Shop();

    // Training ground: walks the unit to the nearest pickup or standing prop, turning on the spot
    // where it must, swings at props within reach, and hops when it makes no headway.
    void InTraining();
    void TrainingTally();
    engine::Ref<Game::TrainingGround> training_;
    engine::Ref<engine::Transform> trainingTarget_;
    int trainingMoneySeen_ = 0;  // the balance last frame, to count what came in
    int trainingPropsBase_ = 0;  // props knocked on earlier visits
    float nextTrainingThink_ = 0.f;
    float trainingSwingUntil_ = 0.f;
    float trainingHopUntil_ = 0.f;
    float nextTrainingSwing_ = 0.f;
    // Home and achievements (AutopilotHome.cpp). Once the coins cover an improvement it walks
    // into the den, buys the cheapest on its spot and walks out; reached achievements are
    // collected in their window, all in one go. Each is true while it holds the player.
    bool HomeErrand(Game::Player& player);
    // Inside the den nothing else leads it: a mate left in the world would draw it out unserved.
    bool DenErrand(Game::Player& player);
    bool CollectAchievements();
    bool ShowHome(Game::GameState& game);
    bool HomeShowStep();
    engine::Ref<Data::Achievement::AchievementController> achievements_;
    float nextAchievementLook_ = 0.f;
    float nextHomeLook_ = 0.f;
    bool homeDone_ = false;  // bought this visit (or nothing left it can buy): on the way out
    bool homeShowPending_ = false;
    // --- Quests with things in the world (AutopilotRace.cpp): after a first kill, a giver offers the
    // race, the item hunt and the trail first; a running quest's objects are walked to by the arrow's target;
    // the place button is pressed in its zone; show kinds race, trail, balloon and night start
    // that quest at the nearest giver and leave the scene to the camera. ---
    // True with where to go while a quest's objects lead somewhere.
    bool QuestErrand(Game::Player& player, engine::Vector3& target, bool& sprint, float& arrive);
    // Makes the givers offer the quests with things in the world first, in errand order.
    void PreferWorldQuests(Game::GameState& game);
    bool ShowWorldQuest(Game::GameState& game);
    void FollowWorldQuests(Game::GameState& game);
    engine::Ref<Game::GameState> errandsFollowed_;
    engine::Ref<Quests::QuestArrow> arrow_;
    bool racesFollowed_ = false;
    float nextPlacePress_ = 0.f;
    // Looks and first steps (AutopilotLooks.cpp): the first-run menu (a name, a sex, go), the
    // tutorial's messages and what each step asks for, and the customization menu, where it buys
    // the cheapest skin and hat its coins cover. True while one of them holds the game.
    bool FirstSteps();
    bool FirstRunMenu(Menu::Customization::CustomizationSexAndName& menu);
    bool TutorialStep();
    bool LooksShop();
    void ShowLooks();  // `show` "looks": the customization menu, left open
    engine::Ref<Menu::Customization::CustomizationSexAndName> firstRun_;
    engine::Ref<Menu::Customization::CustomizationSkinController> looks_;
    int firstRunStage_ = 0;
    float nextLooksLook_ = 0.f;
    int looksStage_ = 0;
    int looksPages_ = 0;
    int dragStep_ = 0;  // frames into a drag of the on-screen stick

    std::uint64_t rng_ = 0;
    engine::Ref<Game::GameState> followed_;
    // The current scene's menu and screens, found once per scene.
    engine::Ref<Mossgrove::Menu::Menu> menu_;
    engine::Ref<Game::PauseState> pause_;
    engine::Ref<Game::GameOverState> over_;
    engine::Ref<Menu::Upgrades::UpgradeController> shop_;
    float nextShopLook_ = 0.f;
    bool deadThisScene_ = false;
    float sceneSince_ = 0.f;  // real seconds in the current scene
    std::string scene_;
    float lastPress_ = -100.f;
    float nextThink_ = 0.f;
    float nextBite_ = 0.f;
    float nextFood_ = 0.f;
    Goal goal_ = Goal::Roam;
    engine::Ref<Game::AnimalBotCore> prey_;
    engine::Ref<engine::Transform> feed_;   // a food item or body to walk to
    engine::Ref<engine::Transform> giver_;  // a free quest giver to walk to
    bool questsFollowed_ = false;
    float questWindowSeen_ = -1.f;
    engine::Vector3 roamTo_{0.f};
    bool hasRoam_ = false;
    float roamUntil_ = 0.f;
    engine::Vector3 lastCheckPos_{0.f};
    float lastCheck_ = 0.f;
    float detourUntil_ = 0.f;
    float detourSide_ = 1.f;
    bool biting_ = false;
    bool jumping_ = false;
    bool orbiting_ = false;  // holding the right mouse button down
    bool quitAsked_ = false;
    bool shown_ = false;  // the window asked for by `show` is up: hands off
    float deadSeen_ = -1.f;

    // Random input (show "random@S"): from S seconds on, bursts of random keys, mouse and gamepad
    // input and presses of random buttons mixed into the scripted play (soak runs).
    void RandomInput();
    struct RandomHeld {
        engine::KeyCode key;
        float until;  // unscaled seconds
    };
    std::vector<RandomHeld> randomHeld_;
    float randomBurstEnd_ = -1e9f;
    bool randomBursting_ = false;
    int randomInputs_ = 0;

    // --- the family (AutopilotFamily.cpp): walks up to a mate candidate and makes the family,
    // then in the family screen makes the babies the player's level allows, feeds them the food
    // it puts by and spends the family's skill points. True while it holds the game.
    // The family screen while it is up (before the other errands, whose buttons it covers), and the
    // rest of the family's errands when nothing else is to be done.
    bool FamilyScreenErrand();
    bool FamilyErrand(Game::Player& player);
    bool Courting(Game::Player& player);
    // With babies to feed and health to spare, it picks food and bodies up instead of eating them.
    bool Foraging(Game::Player& player);
    bool InFamilyScreen(Family::FamilyInfoController& screen);
    bool FamilyHasWork() const;
    engine::Ref<Family::FamilyInfoController> familyScreen_;
    float nextFamilyLook_ = 0.f;
    int familyPresses_ = 0;  // presses in the screen since it opened
    float nextForage_ = 0.f;

    // --- Giving a hunt up (AutopilotHunt.cpp): prey it has neither got closer to (by HUNT_GAIN)
    // nor hurt for HUNT_PATIENCE seconds is out of its reach; it leaves it alone for GIVE_UP_FOR
    // seconds and chooses another goal.
public:
    static constexpr float HUNT_PATIENCE = 5.f;  // seconds
    static constexpr float HUNT_GAIN = 1.f;      // metres
    static constexpr float GIVE_UP_FOR = 60.f;   // seconds
    // The bot it is hunting now, or null.
    Game::AnimalBotCore* prey() const { return goal_ == Goal::Hunt ? prey_.get() : nullptr; }
    bool HuntGivenUp(const Game::AnimalBotCore* bot) const;

private:
    // True when it gives this hunt up now (the prey is then dropped and a new goal is due).
    bool GiveUpHunt(Game::AnimalBotCore& prey, const engine::Vector3& at);
    struct GivenUp {
        engine::Ref<Game::AnimalBotCore> bot;
        float until;  // unscaled seconds
    };
    std::vector<GivenUp> givenUp_;
    engine::Ref<Game::AnimalBotCore> watchedPrey_;
    float watchedSince_ = 0.f;  // when it last got closer or bit home
    float watchedLast_ = -100.f;
    float watchedBest_ = 0.f;  // the closest it has been, metres
    float watchedHealth_ = 0.f;
};

}  // namespace Mossgrove::Autopilot
