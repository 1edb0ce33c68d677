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

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
namespace Mossgrove::Game {
class AnimalBotCore;
class GameOverState;
class GameState;
class PauseState;
class Player;
}  // namespace Mossgrove::Game
namespace Mossgrove::Menu {
class Menu;
}  // namespace Mossgrove::Menu
namespace Mossgrove::Menu::Upgrades {
class UpgradeController;
}  // namespace Mossgrove::Menu::Upgrades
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
    // pressing play), offers a quest ("quest") or wins one ("win"), opens the customization menu ("looks"),
    // then leaves the window up.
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
    int skins = 0;     // bought in the customization menu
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
    // {"seconds":…,"frames":…,"kills":…,"deaths":…,"level":…,"xp":…,"money":…,"food":…,
    //  "quests_won":…,"quests_lost":…}
    // {"seconds":…,"frames":…,"kills":…,"deaths":…,"level":…,"xp":…,"money":…,"food":…,"upgrades":…}
    std::string SummaryLine() const;

private:
    enum class Goal { Roam, Hunt, Feed, Quest };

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
};

}  // namespace Mossgrove::Autopilot
