/*
 * Plays the game by itself for a set time and counts what it achieves. Update notices scene
 * changes, then hands the frame to the menu, the game or the training scene. In the game a fixed
 * list of steps is asked in turn, and the first that claims the frame ends it; what is left goes
 * to Play, which picks a goal and turns it into movement and bites. Buttons go through Press and
 * movement through virtual axes, with lastPress_ as the shared pause between presses. Release
 * clears held input when a window takes over.
 */
#include "game/autopilot/Autopilot.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/achievements/AchievementController.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/AdController.h"
#include "game/ad/HouseAdCards.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/creatures/AnimalBotCoward.h"
#include "game/creatures/Eatable.h"
#include "game/creatures/FoodController.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/family/FamilyInfoController.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateFinish.h"
#include "game/flow/PauseState.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/levels/Level.h"
#include "game/map/MapController.h"
#include "game/menu/Menu.h"
#include "game/player/Player.h"
#include "game/prize/FreePrizeManager.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestGiver.h"
#include "game/quests/QuestLoseGUIController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiKit.h"
#include "game/skills/LevelUpMenu.h"
#include "game/skills/SkillData.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrades/UpgradeElement.h"
#include "game/upgrades/UpgradeInfo.h"

namespace Mossgrove::Autopilot {

using namespace engine;

namespace {

constexpr int POINTER_ID = 9;         // its own finger: the mouse stays the player's
constexpr float MENU_WAIT = 1.f;      // seconds at the menu before pressing play
constexpr float RESTART_WAIT = 2.f;   // seconds on the game-over screen before restarting
constexpr float THINK_PERIOD = 0.4f;  // seconds between choices of what to do
constexpr float BITE_PERIOD = 0.45f;  // seconds between presses of the attack button
constexpr float BITE_RANGE = 2.4f;    // metres to the prey's centre
constexpr float HUNT_RANGE = 45.f;    // metres: prey farther away is left alone
constexpr float FEED_RANGE = 30.f;
constexpr float STUCK_CHECK = 2.f;      // seconds between progress checks
constexpr float STUCK_DISTANCE = 0.6f;  // metres moved in that time below which it is stuck
constexpr float SHOP_LOOK = 3.f;        // seconds between looks at the balance against the prices
constexpr float SHOP_PRESS = 0.6f;      // seconds between presses inside the shop, to read the rows
constexpr float SIDE_VIEW = 55.f;       // degrees off the line to the prey the camera looks from

Vector3 Flat(Vector3 v) {
    v.y = 0.f;
    return v;
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Flat(b - a));
}

// The scene's one object of a kind, found once and kept.
template <class T>
T* Kept(Ref<T>& ref) {
    // Searches again on later calls as long as nothing was found. Update empties these references
    // at a scene change, so the next call finds the new scene's object.
    if (!ref) ref.Reset(FindObjectOfType<T>());
    return ref.get();
}

}  // namespace

AutopilotDriver* AutopilotDriver::Start(const AutopilotOptions& options) {
    GameObject* go = GameObject::Create("Autopilot");
    DontDestroyOnLoad(go);
    // Kept inactive until the options and the random state are set, so the driver does not start
    // working on its default values.
    go->SetActive(false);
    auto* driver = go->AddComponent<AutopilotDriver>();
    driver->options = options;
    // The state must not be zero, as shifting and xoring zero gives zero for ever; with seed 0 it
    // starts at the bare constant. The same seed gives the same row of numbers from Next01.
    driver->rng_ = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(options.seed) * 0xBF58476D1CE4E5B9ull);
    go->SetActive(true);
    return driver;
}

AutopilotDriver* AutopilotDriver::Find() {
    return FindObjectOfType<AutopilotDriver>();
}

// A 64-bit xorshift step, then its top 24 bits divided by 2^24 - 1. Both ends can come out: 0
// gives 0 and 0xFFFFFF gives exactly 1, so scaling it to a list index would need a clamp.
float AutopilotDriver::Next01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    return static_cast<float>((rng_ >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Real time, not game time: windows stop the game, and waits counted in game time would then not
// end.
float AutopilotDriver::Now() const {
    return Time::unscaledTime;
}

// The handlers hold this driver, so they come off before it goes; a later report would reach a
// dead object.
void AutopilotDriver::OnDestroy() {
    if (questsFollowed_) Data::Levels::QuestController::Reported.RemoveAll(this);
    if (Game::GameState* g = followed_.get()) {
        g->BotKill.RemoveAll(this);
        g->Dead.RemoveAll(this);
    }
}

// Clicks the way a finger would, at the button's centre, and falls back to firing it directly when
// the click did not reach it, say because something lies on top. True means the button was visible
// and usable and has been fired, not that its action succeeded.
bool AutopilotDriver::Press(Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    bool answered = false;
    auto token = button->onClick.AddListener([&answered] { answered = true; });
    EventSystem::Click(Scenes::UiKit::ScreenCenter(button->gameObject()), POINTER_ID);
    // The listener refers to a local variable, so it must be gone before this returns.
    button->onClick.RemoveListener(token);
    if (!answered) button->onClick.Invoke();
    lastPress_ = Now();
    return true;
}

void AutopilotDriver::Release() {
    Input::SetVirtualAxis("Horizontal", 0.f);
    Input::SetVirtualAxis("Vertical", 0.f);
    Input::SetVirtualButton("Fire1", false);
    Input::SetVirtualButton("Sprint", false);
    Input::SetVirtualButton("Jump", false);
    biting_ = jumping_ = false;
    ReleaseMouse();
}

void AutopilotDriver::Update() {
    if (quitAsked_) return;
    if (!questsFollowed_) {
        questsFollowed_ = true;
        Data::Levels::QuestController::Reported.AddOwned(
            this, [this](const Data::Levels::Level&, const std::string& r) {
                if (r == "won") ++stats.questsWon;
                if (r == "lost") ++stats.questsLost;
            });
    }
    // The small margin absorbs rounding: at a limit of 60, a clock at 59.99995 already ends the
    // run.
    if (Now() + 1e-4f >= options.seconds) {
        // Closing the game: the engine's quit sends OnApplicationQuit, and the save is written.
        Release();
        quitAsked_ = true;
        Engine::Current().RequestQuit();
        return;
    }
    Scene* scene = SceneManager::GetActiveScene();
    const std::string name = scene ? scene->name() : std::string();
    if (name != scene_) {
        // A window it opened a moment before the scene changed (the den's door was already
        // loading) would keep the game stopped with nobody to close it.
        if (auto* shop = shop_.get(); shop && shop->IsOpen()) Press(shop->closeButton.get());
        if (auto* window = achievements_.get(); window && window->IsOpen()) Press(window->closeButton.get());
        scene_ = name;
        sceneSince_ = Now();
        deadThisScene_ = false;
        prey_.Reset();
        feed_.Reset();
        giver_.Reset();
        menu_.Reset();
        pause_.Reset();
        over_.Reset();
        shop_.Reset();
        achievements_.Reset();
        nextShopLook_ = Now() + SHOP_LOOK;
        nextAchievementLook_ = Now() + SHOP_LOOK;
        hasRoam_ = false;
        Release();
    }
    if (name == Scenes::GameScenes::MENU) AtMenu();
    if (name == Scenes::GameScenes::GAME) InGame();
    // Comes after InGame and adds to it: Show lets "random" through, so normal play goes on in the
    // same frame.
    if (options.show == "random" && options.showAt >= 0.f && Now() >= options.showAt) RandomInput();
    if (name == Scenes::GameScenes::TRAINING) InTraining();
}

// One step per frame, by priority: a requested settings window, a free prize and its window, then
// play. The waits also run from the last press, so the menu can react before the next one.
void AutopilotDriver::AtMenu() {
    auto* menu = Kept(menu_);
    if (!menu || shown_) return;
    if (options.show == "settings" && options.showAt >= 0.f && Now() >= options.showAt) {
        shown_ = true;
        Press(menu->settings.get());
        return;
    }
    if (options.show == "settings") return;  // the settings window is the menu's: stay for it
    if (Now() - sceneSince_ < MENU_WAIT || Now() - lastPress_ < 1.f) return;
    // A ready free prize is taken first, and its window closed, the way a player would.
    if (auto* prize = FindObjectOfType<Prize::FreePrizeManager>()) {
        engine::GameObject* won = prize->rewardObject.get();
        if (won && won->activeInHierarchy()) {
            Press(prize->closePrizeMenuButton.get());
            return;
        }
        if (prize->Ready() && Press(prize->getRewardButton.get())) return;
    }
    if (Now() - lastPress_ < 3.f) return;
    if (Levels::SceneLoader* loader = menu->loader.get())
        if (loader->loading && loader->loading->activeInHierarchy()) return;  // already on its way
    if (Press(menu->playButton.get())) ++stats.menuPresses;
}

// Called each frame and does nothing when the game object is the same. On a new one the handlers
// move over, and with none they just come off, so a kill is counted once.
void AutopilotDriver::Follow(Game::GameState* game) {
    if (game == followed_.get()) return;
    if (Game::GameState* old = followed_.get()) {
        old->BotKill.RemoveAll(this);
        old->Dead.RemoveAll(this);
    }
    followed_.Reset(game);
    if (!game) return;
    game->BotKill.AddOwned(this, [this](std::string) { ++stats.kills; });
    game->Dead.AddOwned(this, [this] {
        // Every health change at or below zero raises Dead again: one death per game.
        if (deadThisScene_) return;
        deadThisScene_ = true;
        ++stats.deaths;
    });
}

// Brings up one requested window at its time, then returns true for as long as shown_ is set. That
// stops InGame at this step, so the later steps do not close the window again. A name that matches
// none of the cases ends in ShowWorldQuest.
bool AutopilotDriver::Show(Game::GameState& game) {
    if (shown_) return true;
    if (options.show.empty() || options.showAt < 0.f || Now() < options.showAt) return false;
    if (options.show == "random") return false;  // mixed into the play, not a window left up
    Release();
    shown_ = true;
    if (options.show == "pause") {
        if (auto* pause = Kept(pause_)) Press(pause->openPauseMenuButton.get());
    } else if (options.show == "video") {
        if (auto* ads = Ad::AdController::Instance()) ads->ShowIncentivized();
    } else if (options.show == "death") {
        if (Game::Player* p = game.player.get()) p->SetHealth(0.f);
    } else if (options.show == "levelup") {
        // Gives just the experience still lacking: 100 needed and 70 held adds 30.
        if (Data::GameData* data = Data::GameData::Instance(); data && data->skillData)
            if (auto record = data->skillData->GetPlayerStats())
                record->AddXp(record->NeedXpForLevelUp() - record->CurrentXp());
    } else if (options.show == "shop") {
        if (auto* shop = FindObjectOfType<Menu::Upgrades::UpgradeController>()) Press(shop->openButton.get());
    } else if (options.show == "family") {
        if (auto* screen = FindObjectOfType<Family::FamilyInfoController>()) Press(screen->openButton.get());
    } else if (options.show == "quest" || options.show == "win") {
        ShowQuest(game, options.show == "win");
    } else if (options.show == "achievements" || options.show == "home") {
        ShowHome(game);
    } else if (options.show == "map") {
        if (auto* map = FindObjectOfType<Game::MapController>()) Press(map->openButton.get());
    } else if (options.show == "looks") {
        ShowLooks();
    } else {
        ShowWorldQuest(game);
    }
    return true;
}

namespace {

// An upgrade counts if it is below its top level and the player can buy it. Shop opens on this
// answer, and ChooseGoal puts new quests off as long as it is true.
bool CanAffordAnUpgrade() {
    const Data::GameData* data = Data::GameData::Instance();
    if (!data || !data->upgradeData) return false;
    for (const Data::UpgradeInfo& info : *data->upgradeData)
        if (info.CurrentUpgradeLevel() < info.MaxUpgradeLevel() &&
            Menu::Upgrades::UpgradeController::CanPlayerBuyUpgrade(info))
            return true;
    return false;
}

Data::Levels::QuestGiver* NearestFreeGiver(const Vector3& at) {
    Data::Levels::QuestGiver* best = nullptr;
    float bestDistance = 1e9f;
    for (Data::Levels::QuestGiver* g : FindObjectsOfType<Data::Levels::QuestGiver>()) {
        if (!g->Active()) continue;
        const float d = FlatDistance(at, g->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = g;
        }
    }
    return best;
}

}  // namespace

// Without win it only reports the player as near the giver. With win it skips the proposal: it
// picks a level, sets the giver by hand, starts the quest and finishes it in the same frame.
bool AutopilotDriver::ShowQuest(Game::GameState& game, bool win) {
    auto* quests = game.questController.get();
    Game::Player* player = game.player.get();
    if (!quests || !player) return false;
    Data::Levels::QuestGiver* giver = NearestFreeGiver(player->transform()->position());
    if (!giver) return false;
    if (!win) {
        quests->PlayerNearQuestGiver(*giver);
        return true;
    }
    Data::Levels::Level* level = quests->ChooseLevel();
    Data::Levels::QuestGUIController* gui = quests->questGUI.get();
    if (!level || !gui) return false;
    quests->currentQuestGiver.Reset(giver);
    gui->StartQuest(*quests, *level);
    game.LevelFinished();
    return true;
}

// Handles the proposal, win and lose windows with one timer. True keeps the rest of InGame from
// acting while one of them is open, also during the wait before the press.
bool AutopilotDriver::QuestWindows() {
    Game::GameState* game = Game::GameState::instance.get();
    auto* quests = game ? game->questController.get() : nullptr;
    Data::Levels::QuestGUIController* gui = quests ? quests->questGUI.get() : nullptr;
    if (!gui) return false;
    Button* press = nullptr;
    float wait = 1.5f;  // a look at the window, as a player would take
    if (gui->ProposalOpen()) {
        press = gui->acceptButton.get();
    } else if (Game::GameStateFinish* won = gui->winMenu.get(); won && won->IsOpen()) {
        press = won->resumeButton.get();
        wait = Game::GameStateFinish::RESUME_DELAY + Game::GameStateFinish::RESUME_GROW;
    } else if (Data::Levels::QuestLoseGUIController* lost = gui->loseGUIController.get();
               lost && lost->IsOpen()) {
        press = lost->continueButton.get();
        wait = 2.f;
    }
    if (!press) {
        questWindowSeen_ = -1.f;
        return false;
    }
    Release();
    // The warning before an interstitial covers the window: a press now would land under it, and
    // the break would then put back the paused time it found.
    if (Ad::AdBreakScreen* adBreak = game->adBreak.get(); adBreak && adBreak->running()) return true;
    // The wait starts at the first frame the window is seen clear of an ad break; -1 means no
    // window is being timed.
    if (questWindowSeen_ < 0.f) questWindowSeen_ = Now();
    if (Now() - questWindowSeen_ > wait && Now() - lastPress_ > 1.f && Press(press)) {
        // Pressed through the event system or fired directly: either way the window has closed.
        questWindowSeen_ = -1.f;
    }
    return true;
}

// A step that returns true has used up the frame, so the place of a step decides what it can
// interrupt. Windows come before errands and errands before play: put lower, an open window would
// be left standing while the driver walks about under it.
void AutopilotDriver::InGame() {
    Game::GameState* game = Game::GameState::instance.get();
    Follow(game);
    if (!game) return;
    FollowWorldQuests(*game);
    if (FirstSteps()) return;
    if (HomeShowStep()) return;
    if (Show(*game)) return;
    if (auto* cards = FindObjectOfType<Ad::HouseAdCards>(); cards && cards->open()) {
        // An ad holds the game: close an interstitial once it may be closed, watch a video to its end.
        Release();
        Press(cards->closeButton.get());
        return;
    }
    if (auto* over = Kept(over_)) {
        if (over->gameOverScreen && over->gameOverScreen->activeInHierarchy()) {
            Release();
            // A moment on the screen, as a player would take, then a fresh game.
            if (deadSeen_ < 0.f) deadSeen_ = Now();
            if (Now() - deadSeen_ > RESTART_WAIT && Now() - lastPress_ > 1.f)
                Press(over->restartButton.get());
            return;
        }
    }
    // Reached only with no game-over screen up, so the next death starts its own wait.
    deadSeen_ = -1.f;
    // A level rise stops the game under its window: a look at the stars, then on.
    if (auto* levelUp = FindObjectOfType<Skills::LevelUpMenu>(); levelUp && levelUp->IsOpen()) {
        Release();
        if (levelUp->canClose && Now() - lastPress_ > 1.f) Press(levelUp->close.get());
        return;
    }
    if (QuestWindows()) return;
    if (auto* pause = Kept(pause_)) {
        if (pause->gamePauseScreen && pause->gamePauseScreen->activeInHierarchy()) {
            Release();
            if (Now() - lastPress_ > 1.f) Press(pause->continueButton.get());
            return;
        }
    }
    if (Game::Player* p = game->player.get(); p && !p->IsDead() && DenErrand(*p)) return;
    if (FamilyScreenErrand()) return;
    Game::Player* player = game->player.get();
    if (CollectAchievements()) return;
    if (player && !player->IsDead() && HomeErrand(*player)) return;
    if (Shop()) return;
    if (LooksShop()) return;
    if (!player || player->IsDead()) {
        Release();
        return;
    }
    if (FamilyErrand(*player)) return;
    Play(*player);
}

// A small state machine that takes one action at a time. Closed, it looks at the balance every 3 s
// and opens if something is affordable; open, it makes one press per 0.6 s, buying the cheapest
// row until none can be bought, then closes. True while the shop is in use.
bool AutopilotDriver::Shop() {
    auto* shop = Kept(shop_);
    if (!shop) return false;
    if (!shop->IsOpen()) {
        if (Now() < nextShopLook_) return false;
        nextShopLook_ = Now() + SHOP_LOOK;
        if (!CanAffordAnUpgrade()) return false;
        // Not while the den's door is taking it in: the shop would stay open over the den.
        if (auto* door = FindObjectOfType<Data::Home::WhenPlayerEnterAsyncLevelLoad>();
            door && door->Loading())
            return false;
        Release();
        Press(shop->openButton.get());
        return shop->IsOpen();
    }
    Release();
    if (Now() - lastPress_ < SHOP_PRESS) return true;
    // The rows as the shop shows them: a lit buy button is a level the coins cover.
    Menu::Upgrades::UpgradeElement* cheapest = nullptr;
    for (const Ref<GameObject>& row : shop->upgradesElementList) {
        auto* element = row ? row->GetComponent<Menu::Upgrades::UpgradeElement>() : nullptr;
        if (!element || !element->element || !element->buyButton) continue;
        if (!element->buyButton->IsInteractable()) continue;
        if (element->element->CurrentUpgradeLevel() >= element->element->MaxUpgradeLevel()) continue;
        // Strictly lower, so among equal prices the first row wins: 50, 30, 30 picks the second.
        if (!cheapest || element->element->Price() < cheapest->element->Price()) cheapest = element;
    }
    if (!cheapest) {
        Press(shop->closeButton.get());
        return true;
    }
    Data::UpgradeInfo* info = cheapest->element;
    // Read first so that a press that bought nothing is not counted: 2 before and 3 after is one
    // upgrade.
    const int before = info->CurrentUpgradeLevel();
    Press(cheapest->buyButton.get());
    // The press rebuilds the rows: only the record, not the pressed row, is read after it.
    if (info->CurrentUpgradeLevel() > before) ++stats.upgrades;
    return true;
}

// Returns whether a button was pressed, which ends the frame in Play. Below 90 % health it eats
// without drawing a random number; from there up it eats or stores with about even odds.
bool AutopilotDriver::UseFood(float health01) {
    Game::GameState* game = Game::GameState::instance.get();
    Game::FoodController* food = game ? game->foodController.get() : nullptr;
    if (!food || food->eatables.empty()) return false;
    // Hurt: eat on the spot. Well: now and then put some by for the family.
    const bool eat = health01 < 0.9f || Next01() < 0.5f;
    return Press(eat ? food->eatFoodBtn.get() : food->pickUpFoodBtn.get());
}

// Two scans find the nearest prey and the nearest food, then the goal is settled by rank: a quest,
// food, prey, roaming. Between calls goal_ and the references stay as they are, so Play checks
// again that they are still usable.
void AutopilotDriver::ChooseGoal(const Vector3& at, float health01) {
    Game::AnimalBotCore* nearestPrey = nullptr;
    float preyDistance = HUNT_RANGE;
    Transform* nearestFeed = nullptr;
    float feedDistance = FEED_RANGE;
    for (Game::AnimalBotCore* bot : FindObjectsOfType<Game::AnimalBotCore>()) {
        const float d = FlatDistance(at, bot->transform()->position());
        if (bot->Dead()) {
            if (bot->eatableBot && d < feedDistance) {
                feedDistance = d;
                nearestFeed = bot->transform();
            }
        } else if (!HuntGivenUp(bot)) {
            // A coward runs at three times its pace once hurt: worth a chase only when nothing
            // else is about.
            const float cost = d + (dynamic_cast<Game::AnimalBotCoward*>(bot) ? 20.f : 0.f);
            // The distance to beat starts at 45, so a coward counts only within 25 m. At 20 m it
            // costs 40 and loses to another animal at 35 m.
            if (cost < preyDistance) {
                preyDistance = cost;
                nearestPrey = bot;
            }
        }
    }
    for (Game::Eatable* item : FindObjectsOfType<Game::Eatable>()) {
        const float d = FlatDistance(at, item->transform()->position());
        if (d < feedDistance) {
            feedDistance = d;
            nearestFeed = item->transform();
        }
    }
    const bool hungry = health01 < 0.55f;
    // No quest running, fit enough and the coins spent: the nearest free giver first.
    Game::GameState* game = Game::GameState::instance.get();
    auto* quests = game ? game->questController.get() : nullptr;
    // Any one of these leaves the choice to food and prey: a quest already running, health at 60 %
    // or less, an upgrade to buy, or no active giver.
    Data::Levels::QuestGiver* giver =
        quests && !quests->currentQuest && health01 > 0.6f && !CanAffordAnUpgrade() ? NearestFreeGiver(at)
                                                                                    : nullptr;
    if (giver) {
        goal_ = Goal::Quest;
        giver_.Reset(giver->transform());
        return;
    }
    // Food wins when hungry, with no prey about, or when under 8 m away. At 80 % health with prey
    // at 10 m, food at 9 m is ignored and food at 7 m is taken.
    if (nearestFeed && (hungry || !nearestPrey || feedDistance < 8.f)) {
        goal_ = Goal::Feed;
        feed_.Reset(nearestFeed);
    } else if (nearestPrey) {
        goal_ = Goal::Hunt;
        prey_.Reset(nearestPrey);
    } else {
        goal_ = Goal::Roam;
    }
    if (goal_ != Goal::Roam) return;
    // Keeps the old point until it is within 4 m or its 25 s are up. Play stops at 3 m, so as a
    // rule a new point is chosen before it stands still.
    if (hasRoam_ && FlatDistance(at, roamTo_) > 4.f && Now() < roamUntil_) return;
    // Somewhere new on dry land, within the inner part of the world.
    for (int tries = 0; tries < 8; ++tries) {
        // A point 30 to 80 m off in a random direction, held inside 200 m each way from the
        // origin. If all eight tries miss the mesh, the old point and its time limit remain.
        const float angle = Next01() * 2.f * Mathf::PI;
        const float dist = 30.f + Next01() * 50.f;
        Vector3 p = at + Vector3(std::cos(angle) * dist, 0.f, std::sin(angle) * dist);
        p.x = Mathf::Clamp(p.x, -200.f, 200.f);
        p.z = Mathf::Clamp(p.z, -200.f, 200.f);
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(p + Vector3(0.f, 20.f, 0.f), hit, 40.f)) continue;
        roamTo_ = hit.position;
        hasRoam_ = true;
        roamUntil_ = Now() + 25.f;
        return;
    }
}

// Turns a world target into stick input in three steps: the way to the next path corner, a
// sideways turn if a detour is on, and a projection onto the camera's axes. Without a path it
// heads straight for the target.
void AutopilotDriver::Steer(const Vector3& at, const Vector3& target, bool sprint, float arrive) {
    Vector3 next = target;
    NavMeshPath path;
    if (NavMesh::CalculatePath(at, target, NavMesh::AllAreas, path) && path.corners.size() >= 2) {
        for (const Vector3& c : path.corners) {
            // Corners within 1.2 m are skipped, such as the one it stands on, as they give no
            // steady direction.
            if (FlatDistance(at, c) > 1.2f) {
                next = c;
                break;
            }
        }
    }
    const float distance = FlatDistance(at, target);
    Vector3 dir = Flat(next - at);
    // Arrival is judged by the target itself, not by the corner, so it does not stop at bends.
    float magnitude = distance > arrive ? 1.f : 0.f;
    if (glm::length(dir) < 1e-3f) magnitude = 0.f;
    dir = glm::length(dir) > 1e-3f ? glm::normalize(dir) : Vector3(0.f, 0.f, 1.f);
    if (Now() < detourUntil_) {
        // Turns the heading by 70 degrees to the chosen side: (0, 0, 1) with side 1 becomes about
        // (-0.94, 0, 0.34). A detour also moves when the target counts as reached.
        const float a = 70.f * detourSide_ * Mathf::Deg2Rad;
        dir = Vector3(dir.x * std::cos(a) - dir.z * std::sin(a), 0.f,
                      dir.x * std::sin(a) + dir.z * std::cos(a));
        magnitude = 1.f;
    }
    float h = 0.f, v = magnitude;
    if (Camera* cam = Camera::main()) {
        Vector3 fwd = Flat(cam->transform()->forward());
        Vector3 right = Flat(cam->transform()->right());
        if (glm::length(fwd) > 1e-3f && glm::length(right) > 1e-3f) {
            fwd = glm::normalize(fwd);
            right = glm::normalize(right);
            // The input is relative to the view: a heading along the camera's right gives h = 1
            // and v = 0. Without a usable camera the defaults above stand, a plain push forward.
            v = glm::dot(dir, fwd) * magnitude;
            h = glm::dot(dir, right) * magnitude;
        }
    }
    Input::SetVirtualAxis("Horizontal", h);
    Input::SetVirtualAxis("Vertical", v);
    Input::SetVirtualButton("Sprint", sprint && magnitude > 0.f);
}

void AutopilotDriver::Swing(const Vector3& toPrey) {
    Camera* cam = Camera::main();
    if (!cam || glm::length(Flat(toPrey)) < 1e-3f) return;
    // Nose to nose the prey hides behind the player's own animal: look from the side, dragging
    // the view round with the right mouse button as a player would.
    const float preyYaw = std::atan2(toPrey.x, toPrey.z) * Mathf::Rad2Deg;
    const Vector3 f = cam->transform()->forward();
    const float camYaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    // The signed short way to a view 55 degrees past the prey's bearing. With the prey at 0 and
    // the camera at 10 this is 45.
    const float delta = Mathf::DeltaAngle(camYaw, preyYaw + SIDE_VIEW);
    // A dead zone: inside 8 degrees the button is let go, so the view does not tremble about the
    // mark.
    if (std::fabs(delta) < 8.f) {
        ReleaseMouse();
        return;
    }
    const Vector2 centre(640.f, 360.f);
    if (!orbiting_) Input::FeedMouseButton(1, true);
    orbiting_ = true;
    // A quarter of the error per frame, capped at 2.5 from 10 degrees up: 45 gives 2.5 and 8 gives
    // 2, so the turn slows as it gets near.
    Input::FeedMouseMotion(centre.x, centre.y, Mathf::Clamp(delta * 0.25f, -2.5f, 2.5f), 0.f);
}

void AutopilotDriver::ReleaseMouse() {
    // Lets go of the right button only if the driver itself pressed it; the player's own press is
    // left alone.
    if (!orbiting_) return;
    Input::FeedMouseButton(1, false);
    orbiting_ = false;
}

// Order matters: presses from the last frame are lifted, food and goal are looked at on their own
// clocks, then one branch sets target, sprint and arrive, and Steer and the stuck check use them.
void AutopilotDriver::Play(Game::Player& player) {
    const Vector3 at = player.transform()->position();
    // A maximum of 0 reads as full health and avoids the division.
    const float health01 = player.MaxHealth() > 0.f ? player.Health() / player.MaxHealth() : 1.f;

    if (biting_) {
        Input::SetVirtualButton("Fire1", false);
        biting_ = false;
    }
    if (jumping_) {
        Input::SetVirtualButton("Jump", false);
        jumping_ = false;
    }
    if (Now() >= nextFood_) {
        nextFood_ = Now() + 0.6f;
        if (UseFood(health01)) return;
    }
    if (Now() >= nextThink_) {
        nextThink_ = Now() + THINK_PERIOD;
        ChooseGoal(at, health01);
    }

    Vector3 target = at;
    bool sprint = false;
    float arrive = 1.f;
    bool wantsToMove = true;
    Game::AnimalBotCore* prey = prey_.get();
    Transform* feed = feed_.get();
    if (QuestErrand(player, target, sprint, arrive)) {
        ReleaseMouse();
    } else if (goal_ == Goal::Hunt && prey && !prey->Dead() && !GiveUpHunt(*prey, at)) {
        target = prey->transform()->position();
        const float d = FlatDistance(at, target);
        sprint = d > 12.f && player.Energy() > 6.f;
        // 1.44 m, inside the bite range of 2.4 m, so it bites while still closing in.
        arrive = BITE_RANGE * 0.6f;
        if (d < BITE_RANGE && Now() >= nextBite_) {
            // Facing the prey is the controller's business: it turns towards the wish.
            nextBite_ = Now() + BITE_PERIOD;
            Input::SetVirtualButton("Fire1", true);
            biting_ = true;
        }
        if (d < 6.f) {
            Swing(target - at);
        } else {
            ReleaseMouse();
        }
        if (d < arrive) {
            // Close enough: only turn towards it.
            const Vector3 toward = Flat(target - at);
            if (glm::length(toward) > 1e-3f) target = at + glm::normalize(toward) * 0.5f;
            wantsToMove = false;
        }
    } else if (Transform* giver = giver_.get();
               goal_ == Goal::Quest && giver && giver->gameObject()->activeInHierarchy()) {
        ReleaseMouse();
        target = giver->position();
        arrive = 0.5f;  // into the trigger
        sprint = FlatDistance(at, target) > 20.f && player.Energy() > 8.f;
    } else if (goal_ == Goal::Feed && feed && feed->gameObject()->activeInHierarchy()) {
        ReleaseMouse();
        target = feed->position();
        arrive = 0.8f;
        sprint = FlatDistance(at, target) > 15.f && player.Energy() > 8.f;
    } else if (hasRoam_) {
        ReleaseMouse();
        target = roamTo_;
        arrive = 3.f;
        sprint = FlatDistance(at, target) > 25.f && player.Energy() >= player.MaxEnergy() * 0.9f;
    } else {
        wantsToMove = false;
    }
    wantsToMove = wantsToMove && FlatDistance(at, target) > arrive;
    // With 1e9 as the reach any distance counts as arrived, so the axes go to zero unless a detour
    // is running.
    Steer(at, target, sprint, wantsToMove ? arrive : 1e9f);

    // Compares two places at least 2 s apart: 0.4 m between them counts as stuck, 0.7 m does not.
    // Standing still on purpose is left out through wantsToMove.
    if (Now() - lastCheck_ >= STUCK_CHECK) {
        if (wantsToMove && FlatDistance(at, lastCheckPos_) < STUCK_DISTANCE) {
            // Against a tree or a rock: hop and go round it.
            Input::SetVirtualButton("Jump", true);
            jumping_ = true;
            detourUntil_ = Now() + 1.2f;
            detourSide_ = Next01() < 0.5f ? -1.f : 1.f;
        }
        lastCheck_ = Now();
        lastCheckPos_ = at;
    }
}

// Reads level, money, food and family from the game data and the other counts from this run. Parts
// of the data that are missing leave their zeros in the line.
std::string AutopilotDriver::SummaryLine() const {
    int level = 0, xp = 0, money = 0, food = 0, family = 0;
    if (Data::GameData* data = Data::GameData::Instance()) {
        if (data->skillData)
            for (const auto& c : *data->skillData->characters)
                family += c && c->charType != Skills::SkillData::CharType::Player;
        if (data->skillData)
            if (auto record = data->skillData->GetPlayerStats()) {
                level = record->Level();
                xp = record->CurrentXp();
            }
        if (data->moneyData) {
            money = data->moneyData->Money();
            food = data->moneyData->Food();
        }
    }
    // One JSON object: doubled braces print as single ones. Names and values pair up by position
    // alone, so a new field goes into both lists at the same place.
    return fmt::format(
        R"({{"seconds":{:.2f},"frames":{},"kills":{},"deaths":{},"level":{},"xp":{},"money":{},"food":{},)"
        R"("upgrades":{},"quests_won":{},"quests_lost":{},"family":{},"training_coins":{},"props_knocked":{},)"
        R"("achievements":{},"improvements":{},"races_won":{},"races_lost":{},"items":{},"points":{},)"
        R"("skins":{},"hats":{}}})",
        Time::unscaledTime, Time::frameCount, stats.kills, stats.deaths, level, xp, money, food,
        stats.upgrades, stats.questsWon, stats.questsLost, family, stats.trainingCoins, stats.propsKnocked,
        stats.achievements, stats.improvements, stats.racesWon, stats.racesLost, stats.items, stats.points,
        stats.skins, stats.hats);
}

}  // namespace Mossgrove::Autopilot
