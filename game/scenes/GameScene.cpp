// The game scene: the open world with its navigation mesh, the player's animal under the follow
// camera, the bots and food the spawners place around it, coins and health packs, the HUD, the pause and
// game-over windows, the quest givers with their windows and the loading screen.
#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ThirdPersonCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementPrefabs.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/AdPrefabs.h"
#include "game/creatures/BotController.h"
#include "game/creatures/DayTimeController.h"
#include "game/creatures/FoodController.h"
#include "game/customization/CustomizationPrefabs.h"
#include "game/customization/PlayerCustomization.h"
#include "game/data/ContentError.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentNode.h"
#include "game/data/GameData.h"
#include "game/family/ConsortFamily.h"
#include "game/family/FamilyInfoController.h"
#include "game/family/FamilyPrefabs.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/PauseState.h"
#include "game/flow/popup/PopupController.h"
#include "game/home/HomePrefabs.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/hud/AccessibilityFollower.h"
#include "game/hud/HUDController.h"
#include "game/items/ItemController.h"
#include "game/items/ItemPrefabs.h"
#include "game/levels/SceneLoader.h"
#include "game/map/MapController.h"
#include "game/map/MapPrefabs.h"
#include "game/menu/GamepadNavigator.h"
#include "game/messages/GameMessage.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimalInput.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGiver.h"
#include "game/quests/QuestPrefabs.h"
#include "game/quests/arrow/QuestArrow.h"
#include "game/quests/world/QuestObjectPlan.h"
#include "game/quests/world/QuestObjectPrefabs.h"
#include "game/scenes/CreaturePrefabs.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameKeys.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PlayerPrefab.h"
#include "game/scenes/QualityCamera.h"
#include "game/scenes/SettingsWindow.h"
#include "game/scenes/ShopWindow.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldBuilder.h"
#include "game/scenes/WorldLayers.h"
#include "game/skills/LevelUpMenu.h"
#include "game/skills/SkillController.h"
#include "game/sound/SoundController.h"
#include "game/trace/TraceRecorder.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialPrefabs.h"
#include "game/world/AmbientLife.h"
#include "game/world/AmbientSound.h"
#include "game/world/AreaBotController.h"
#include "game/world/Footsteps.h"
#include "game/world/WorldTour.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {

// Holds the text of a failed scene build: Fail writes it and StartupError reads it. It is made on
// first use and starts empty, and BuildGame does not reset it, so a failure stays reported.
std::optional<std::string>& WorldError() {
    static std::optional<std::string> error;
    return error;
}

struct CameraParts {
    Camera* camera;
    ThirdPersonCamera* follow;
};

// Builds the camera from the content's settings but leaves it without a target. BuildGame fills in
// the target and yaw once the animal exists, and calls Snap after the animal is active.
CameraParts FollowCamera(const CameraSettings& s) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = s.fieldOfView;
    cam->nearClipPlane = s.nearPlane;
    cam->farClipPlane = s.farPlane;
    go->AddComponent<QualityCamera>();
    go->AddComponent<AudioListener>();
    auto* follow = go->AddComponent<ThirdPersonCamera>();
    follow->distance = s.distance;
    follow->height = s.height;
    follow->pitch = s.pitch;
    // From a little under the animal to well above it, never straight down; ground rising
    // behind lifts the view a little past that, never so far that the horizon goes.
    follow->minPitch = -10.f;
    follow->maxPitch = 60.f;
    follow->maxLift = 10.f;
    follow->minDistance = 2.5f;
    follow->maxDistance = 16.f;
    // The mouse alone turns the view: following the animal's heading would swing it on every
    // sideways step, as the animal turns toward where it walks.
    follow->followTargetHeading = false;
    follow->obstacleMask = WorldLayers::CameraObstacleMask();
    follow->floorMask = WorldLayers::CameraFloorMask();
    follow->overheadMask = WorldLayers::CameraOverheadMask();
    // Trunks and crowns between the lens and the animal give way; other animals brushing past the
    // lens are left out of the picture.
    follow->seeThroughRadius = 1.1f;
    cam->nearHideMask = WorldLayers::CameraNearHideMask();
    cam->nearHideDistance = 1.5f;
    cam->layerCullDistances[static_cast<std::size_t>(WorldLayers::Detail)] = s.detailCullDistance;
    cam->nearFadeDistance = 1.5f;
    return {cam, follow};
}

void Spawners(const WorldContent& c, Game::PopupController* popups,
              const std::shared_ptr<const World::WorldMap>& map) {
    for (const SpawnerSettings& s : c.spawners) {
        GameObject* go = GameObject::Create(s.name + " Spawner");
        // Kept asleep until the fields are filled, because the component would otherwise wake
        // inside AddComponent, with its names, radii and masks still at their defaults.
        go->SetActive(false);
        Game::BotController* spawner = nullptr;
        if (s.byArea) {
            auto* local = go->AddComponent<World::AreaBotController>();
            local->map = map;
            local->baseObjectCount = s.maxObjectCount;
            local->extraPerLevel = s.extraPerLevel;
            local->maxExtra = s.maxExtra;
            // A name without species settings gives no resident, because FindSpecies returns null
            // for it, yet it stays in botNames. With two known names out of three, residents has
            // two entries and botNames three.
            for (const std::string& name : s.botNames)
                if (const SpeciesSettings* sp = c.FindSpecies(name))
                    local->residents.push_back({name, sp->areas, sp->level});
            spawner = local;
        } else {
            spawner = go->AddComponent<Game::BotController>();
        }
        spawner->botNames = s.botNames;
        spawner->maxObjectCount = s.maxObjectCount;
        spawner->spawnTime = s.spawnTime;
        spawner->spawnMinRadius = s.spawnMinRadius;
        spawner->spawnMaxRadius = s.spawnMaxRadius;
        spawner->spawnDestroyRadius = s.spawnDestroyRadius;
        spawner->popup.Reset(popups);
        spawner->raycastMask = WorldLayers::SpawnRayMask();
        spawner->allowToSpawnMask = WorldLayers::GroundMask();
        go->SetActive(true);
    }
}

// Coins and health packs lie around the player's animal, a coin three times as often as a pack.
void Pickups(Game::Player* player, Game::PopupController* popups) {
    Game::ItemPrefabs::Register(WorldLayers::Food);
    GameObject* go = GameObject::Create("Items");
    go->SetActive(false);
    auto* items = go->AddComponent<Game::ItemController>();
    // Repeating a name is what weights the draw: with an even pick from the four entries, a coin
    // comes up 3 times in 4 and a health pack once in 4.
    items->bots = {Game::ItemPrefabs::COIN, Game::ItemPrefabs::COIN, Game::ItemPrefabs::COIN,
                   Game::ItemPrefabs::HEALTH_PACK};
    items->mask = WorldLayers::GroundMask();
    items->player.Reset(player);
    items->popup.Reset(popups);
    go->SetActive(true);
}

// The day turns over the world: sky, sun, fog and water from day through dusk to night.
Game::DayTimeController* DayAndNight(const WorldContent& c, const WorldBuilder::Result& world) {
    auto* day = GameObject::Create("Day Time")->AddComponent<Game::DayTimeController>();
    day->light = RenderSettings::sun;
    day->waterRenderer = world.lake;
    day->waters = world.waters;
    day->day = c.DayLookOfSky();
    day->dusk = c.dayNight.dusk;
    day->night = c.dayNight.night;
    day->dayLength = c.dayNight.dayLength;
    day->hour = c.dayNight.startHour;
    day->sunYaw = c.sky.sunYaw;
    day->maxSunPitch = c.dayNight.maxSunPitch;
    return day;
}

// The world map in a window of its own over the HUD, under the pause window's canvas order.
Game::MapController* WorldMapWindow(GameObject* canvas, Button* open, Game::GameTimeController* time,
                                    const World::WorldMap& map) {
    // The window goes up in three steps: frame and close button, legend strip, then
    // MapPrefabs::Build, which gets the finished parts and returns the controller. BuildGame
    // passes the pause window's canvas, so the map sits on that one.
    GameObject* window = UiKit::Window(canvas->transform(), "Map Window", {1060.f, 660.f}, "mapTitle");
    Transform* panel = UiKit::PanelOf(window);
    Button* close = UiKit::Button(panel, "Close Button", "", {54.f, 54.f}, UiKit::kButtonQuiet);
    UiKit::Place(close->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-16.f, -16.f}, {54.f, 54.f});
    if (Text* x = close->GetComponentInChildren<Text>(true)) x->text = "\u2715";
    // The key to the dots, in a strip under the picture (which gives up the height for it).
    constexpr float LEGEND_CELL = 190.f;
    // Centres the row by starting half its full width left of the middle. With four entries, say,
    // the row is 760 wide and starts at -380; the first dot sits at -372, its label at -348, and
    // the next cell begins at -190.
    const float legendLeft = -LEGEND_CELL * static_cast<float>(std::size(Game::MapPrefabs::LEGEND)) * 0.5f;
    float legendX = legendLeft;
    for (const Game::MapPrefabs::LegendEntry& e : Game::MapPrefabs::LEGEND) {
        Image* dot =
            UiKit::Image(panel, "Legend Dot", {18.f, 18.f}, Game::MapPrefabs::MarkerColor(e.kind), 9.f);
        UiKit::Place(dot->gameObject(), {0.5f, 0.f}, {0.f, 0.5f}, {legendX + 8.f, 30.f}, {18.f, 18.f});
        Text* label = UiKit::Localized(panel, "Legend Label", e.key, 20, {LEGEND_CELL - 36.f, 30.f},
                                       TextAnchor::MiddleLeft);
        UiKit::Place(label->gameObject(), {0.5f, 0.f}, {0.f, 0.5f}, {legendX + 32.f, 30.f},
                     {LEGEND_CELL - 36.f, 30.f});
        legendX += LEGEND_CELL;
    }
    Game::MapPrefabs::Desc d;
    // Taken from the panel's centre, the picture reaches from 250 above to 280 below, and the
    // panel's own edge is at 330. That leaves 50 at the bottom, where the legend labels, 30 high
    // and centred at 30, fill 15 to 45.
    d.viewSize = {960.f, 530.f};
    d.viewOffset = {0.f, -15.f};
    d.screen = window;
    d.panel = panel;
    d.openButton = open;
    d.closeButton = close;
    d.time = time;
    d.worldSize = map.settings().size;
    // The highest ground point of the map. max_element gives the end iterator for an empty range,
    // which must not be dereferenced, so the height grid has to hold at least one value.
    d.groundTop = *std::max_element(map.heights().begin(), map.heights().end());
    d.markerLayer = WorldLayers::MapMarkers;
    return Game::MapPrefabs::Build(d);
}

}  // namespace

// GameData's own error comes first, because when the registry fails BuildGame returns without
// calling Fail and WorldError stays empty. An empty result means that neither source has reported
// anything.
std::optional<std::string> GameScenes::StartupError() {
    if (const auto& e = Data::GameData::StartupError()) return std::string(e->what());
    return WorldError();
}

// Records, logs and asks the engine to quit, but neither throws nor ends the caller. Each use in
// BuildGame therefore returns straight after it, or building would go on with parts missing. A
// second call replaces the first message.
void GameScenes::Fail(const std::string& error) {
    WorldError() = error;
    Debug::LogError(error);
    Engine::Current().RequestQuit();
}

// Builds the scene top to bottom, each step taking parts made by earlier ones: world, player, HUD,
// windows, then whatever has to find the player active. A failed registry or a ContentError caught
// on the way ends it early, and steps done by then are not undone.
void GameScenes::BuildGame() {
    WorldLayers::Register();
    Trace::TraceRecorder::EnsureListener();
    // No Fail here: the registry has already logged the error and asked to quit, and StartupError
    // finds it in GameData.
    if (!GameRegistry::Ensure()) return;
    std::shared_ptr<const WorldContent> content;
    try {
        content = WorldContent::Shared();
    } catch (const Data::ContentError& e) {
        Fail(e.what());
        return;
    }
    // A plain reference into the shared content, good while content is held here. What must
    // outlive this function needs the shared pointer itself, as QuestObjectPrefabs::Install gets
    // below.
    const WorldContent& c = *content;
    const WorldBuilder::Result world = WorldBuilder::Build(c);
    Sound::SoundController::Create("Sound", c.game.soundVoices, ClipLibrary::Synthesized());
    Game::DayTimeController* dayTime = DayAndNight(c, world);

    auto* time = GameObject::Create("Game Time")->AddComponent<Game::GameTimeController>();
    CameraParts cam = FollowCamera(c.camera);

    // The player starts on the dry meadow, looking over the lake.
    const Vector3 spawn = world.map->spawnPoint();
    // Only x and z of this offset count for the heading. atan2 takes x first, so 0 degrees looks
    // along +z and 90 along +x: a lake 10 along x and 10 along z from the start gives a yaw of 45.
    const Vector3 toLake = world.map->lakeCenter() - spawn;
    const float yaw = std::atan2(toLake.x, toLake.z) * Mathf::Rad2Deg;
    PlayerPrefab::Parts player = PlayerPrefab::Build(c, spawn + Vector3(0.f, 0.1f, 0.f), yaw, time);
    player.input->cameraTransform.Reset(cam.camera->transform());
    // GameKeys presses a button of this name only while the pointer is off the interface. Sharing
    // its constant keeps both ends on the same name, and a player without an Attack1 row just
    // keeps the inputs it has.
    if (InputRow* attack = player.input->FindInput("Attack1")) attack->input = GameKeys::ATTACK_BUTTON;
    cam.follow->target.Reset(player.root->transform());
    // The camera does not follow the animal's heading, so without this line the opening view would
    // ignore the direction worked out above.
    cam.follow->yaw = yaw;

    CreaturePrefabs::Register(c);
    GameObject* popupGo = GameObject::Create("Popups");
    auto* popups = popupGo->AddComponent<Game::PopupController>();
    popups->gameCamera.Reset(cam.camera);

    auto* skills = GameObject::Create("Skills")->AddComponent<Skills::SkillController>();
    GameHud::Parts hud = GameHud::Build(c.game, player.player, player.upgrades);
    // Before the game state: it listens to the announcements before the listeners start.
    const Data::Achievement::AchievementPrefabs::Parts achievements =
        Data::Achievement::AchievementPrefabs::Build(time, hud.achievementsButton);

    Ad::AdPrefabs::EnsureServices();
    const Ad::AdPrefabs::Parts ads = Ad::AdPrefabs::Build();

    GameObject* stateGo = GameObject::Create("GameState");
    // Wired while asleep, like the pause and game-over states below, so the game state wakes with
    // its HUD, player and triggers in place. The quest controller is the exception and arrives
    // later.
    stateGo->SetActive(false);
    auto* game = stateGo->AddComponent<Game::GameState>();
    game->hud.Reset(hud.hud);
    game->skillController.Reset(skills);
    game->foodController.Reset(hud.food);
    game->player.Reset(player.player);
    // The array counts from 0 and the fields from 1, so trigger 1 is entry 0 and trigger 4 is
    // entry 3. The player prefab has to supply all four.
    game->playerAttackTrigger1.Reset(player.attackTriggers[0]);
    game->playerAttackTrigger2.Reset(player.attackTriggers[1]);
    game->playerAttackTrigger3.Reset(player.attackTriggers[2]);
    game->playerAttackTrigger4.Reset(player.attackTriggers[3]);
    game->scoresMultilplier = c.game.scoresMultilplier;
    game->adBreak.Reset(ads.adBreak);
    ads.adBreak->timeController.Reset(time);
    // Attached before the state wakes, so that whatever it announces on waking can be recorded
    // too.
    Trace::TraceRecorder::Follow(*game);
    stateGo->SetActive(true);

    // One loader serves the home entrance, the pause state and the game-over state, so it is built
    // before the three. The entrance borrows its loading screen and progress display.
    Levels::SceneLoader* loader = GameHud::BuildLoadingScreen();
    Data::Home::WhenPlayerEnterAsyncLevelLoad* entrance =
        Data::Home::HomePrefabs::BuildEntrance(world.map->homeEntrance(), world.map->homeEntranceYaw(),
                                               loader->loading.get(), loader->loadingProgress.get());

    GameHud::Window pause = GameHud::BuildPauseWindow();
    GameObject* pauseGo = GameObject::Create("Pause");
    pauseGo->SetActive(false);
    auto* pauseState = pauseGo->AddComponent<Game::PauseState>();
    pauseState->openPauseMenuButton.Reset(hud.pauseButton);
    // The window's buttons carry positions rather than meanings: here first is continue and second
    // is menu, while in the game-over window first is menu and second is restart.
    pauseState->continueButton.Reset(pause.first);
    pauseState->continueButton2.Reset(pause.close);
    pauseState->menuButton.Reset(pause.second);
    pauseState->quitButton.Reset(pause.quit);
    pauseState->sceneLoader.Reset(loader);
    pauseState->gamePauseScreen.Reset(pause.screen);
    pauseState->timeController.Reset(time);
    pauseGo->SetActive(true);
    const SettingsWindow::Parts settings = SettingsWindow::Build(SettingsWindow::GAME_ORDER);
    SettingsWindow::OpenWith(settings, pause.settings, UiKit::PanelOf(pause.screen)->gameObject());

    const ShopWindow::Parts shop =
        ShopWindow::Build(ShopWindow::GAME_ORDER, time, hud.shopButton, pause.shop);
    Game::MapController* worldMap = WorldMapWindow(pause.canvas, hud.mapButton, time, *world.map);

    // Above the pause and game-over windows: a level can rise while a window is up.
    GameObject* levelUpCanvas = UiKit::Canvas("Level Up Canvas", SettingsWindow::GAME_ORDER - 1);
    Skills::LevelUpMenu* levelUp = Skills::LevelUpMenu::Create(levelUpCanvas->transform(), time);

    // Quest givers and the quest windows, under the level-up window: a quest's reward can raise
    // a level, and that window opens over the quest-won one.
    std::vector<Data::Levels::QuestPrefabs::GiverSpot> givers;
    std::vector<Quests::QuestObjectPlan> questObjects;
    // The file is opened once and read twice, for the givers and for the objects, and the objects
    // are then checked against the level data if GameData has it. A ContentError from these steps
    // ends the build before a quest window exists.
    try {
        const Data::ContentNode questsFile =
            Data::ContentLoader::Open(Data::Levels::QuestPrefabs::QUESTS_FILE);
        givers = Data::Levels::QuestPrefabs::FromContent(questsFile);
        questObjects = Quests::QuestObjectPlan::FromContent(questsFile);
        if (Data::GameData* data = Data::GameData::Instance(); data && data->levelData)
            Quests::QuestObjectPrefabs::Check(*data->levelData, questObjects);
    } catch (const Data::ContentError& e) {
        Fail(e.what());
        return;
    }
    GameObject* questCanvas = UiKit::Canvas("Quest Canvas", SettingsWindow::GAME_ORDER - 2);
    const Data::Levels::QuestPrefabs::Parts quests = Data::Levels::QuestPrefabs::Build(
        givers, *world.map, spawn, questCanvas->transform(), time, WorldLayers::Food);
    // The game state woke further up, before the quests could be built, so its waking step must
    // not use this field.
    game->questController.Reset(quests.controller);
    // questObjects is given away here and must not be read again. content goes along as the shared
    // pointer, so that the quest objects can still use it after this function returns.
    Quests::QuestObjectPrefabs::Install(*quests.controller, std::move(questObjects), content,
                                        WorldLayers::CameraObstacleMask());
    levelUp->winmenu.Reset(quests.winWindow);

    GameHud::Window over = GameHud::BuildGameOverWindow();
    GameObject* overGo = GameObject::Create("Game Over");
    overGo->SetActive(false);
    auto* gameOver = overGo->AddComponent<Game::GameOverState>();
    gameOver->game.Reset(game);
    gameOver->menuButton.Reset(over.first);
    gameOver->restartButton.Reset(over.second);
    gameOver->sceneLoader.Reset(loader);
    gameOver->gameOverScreen.Reset(over.screen);
    gameOver->gameTime.Reset(time);
    overGo->SetActive(true);

    // Looks and first steps: the player's dressing and portrait, the customization menu, the
    // message window, the on-screen controls, the tutorial and the first-run menu.
    namespace Looks = Menu::Customization;
    Looks::PlayerCustomization* dressing =
        Looks::CustomizationPrefabs::DressPlayer(player.root, hud.portrait, WorldLayers::Player);
    // The family screen's row of the player shows the same portrait as the HUD.
    Family::FamilyInfoController::playerPortrait = [ref = engine::Ref<Looks::PlayerCustomization>(dressing)] {
        // The callback sits in a static member and can be called after this scene's player is
        // gone. It therefore holds a Ref, and a lost player or a portrait not made yet both give
        // an empty texture instead of a dangling pointer.
        const Looks::PlayerCustomization* d = ref.get();
        return d && d->playerTexture ? engine::TextureRef(d->playerTexture) : engine::TextureRef();
    };
    const Looks::CustomizationPrefabs::Menu looks = Looks::CustomizationPrefabs::BuildMenu(
        c.player.looks, player.root, dressing, time, hud.looksButton, pause.looks, WorldLayers::Player);
    const Game::TutorialPrefabs::Touch touch =
        Game::TutorialPrefabs::BuildTouchControls(hud.canvas->transform());
    Game::GameMessage* message = Game::TutorialPrefabs::BuildMessage(time);
    Game::Tutorial* tutorial = nullptr;
    try {
        // Gives the tutorial its targets as pairs of name and object. Stats, Purse and Portrait
        // come from a search by object name under the HUD canvas, and the result is used at once,
        // so the HUD must keep children with those names.
        tutorial = Game::TutorialPrefabs::BuildTutorial(
            message, touch,
            {{"Stats", hud.canvas->transform()->Find("Stats")->gameObject()},
             {"Purse", hud.canvas->transform()->Find("Purse")->gameObject()},
             {"Portrait", hud.canvas->transform()->Find("Portrait")->gameObject()},
             {"Shop Button", hud.shopButton->gameObject()},
             {"Looks Button", hud.looksButton->gameObject()},
             {"Pause Button", hud.pauseButton->gameObject()},
             {"Family Button", hud.familyButton->gameObject()},
             {"Eat Button", hud.eatButton->gameObject()},
             {"Pick Up Button", hud.pickUpButton->gameObject()},
             {"Touch Controls", touch.root},
             {"Bite Button", touch.bite->gameObject()},
             {"Jump Button", touch.jump->gameObject()}});
    } catch (const Data::ContentError& e) {
        Fail(e.what());
        return;
    }
    const Looks::CustomizationPrefabs::FirstRun firstRun =
        Looks::CustomizationPrefabs::BuildFirstRun(looks, player.root, time, tutorial);

    // From here the scene comes alive in a fixed order: the player, the HUD, then the camera,
    // which needs the animal in place before it can jump to its view of it. Markers, spawners and
    // the family follow.
    player.root->SetActive(true);
    hud.canvas->SetActive(true);
    cam.follow->Snap();
    Game::MapPrefabs::AddMarker(player.root->transform(), Game::MapPrefabs::Marker::Player,
                                WorldLayers::MapMarkers);
    // The home marker is optional: without an entrance the map simply lacks it.
    if (entrance)
        Game::MapPrefabs::AddMarker(entrance->transform(), Game::MapPrefabs::Marker::Home,
                                    WorldLayers::MapMarkers);
    // Family members come and go: each opening of the map marks the ones it has not seen.
    worldMap->Opening.Add([] {
        // The list is gathered afresh at each opening and the handler captures nothing, so it
        // holds no pointer to a member that has since gone. MarkAll is handed members marked
        // earlier as well and has to leave those alone.
        std::vector<Transform*> members;
        for (Family::ConsortFamily* m : FindObjectsOfType<Family::ConsortFamily>())
            members.push_back(m->transform());
        Game::MapPrefabs::MarkAll(members, Game::MapPrefabs::Marker::Family, WorldLayers::MapMarkers);
    });
    for (Data::Levels::QuestGiver* g : FindObjectsOfType<Data::Levels::QuestGiver>())
        Game::MapPrefabs::AddMarker(g->transform(), Game::MapPrefabs::Marker::QuestGiver,
                                    WorldLayers::MapMarkers);

    // The spawners find the player by its tag when they wake: after it is active.
    Spawners(c, popups, world.map);
    Pickups(player.player, popups);
    // The mate candidate near a player without a mate, the family beside the player, the family
    // screen from the HUD.
    const Family::FamilyPrefabs::Parts family = Family::FamilyPrefabs::Build(
        {.raycastMask = WorldLayers::SpawnRayMask(), .allowToSpawnMask = WorldLayers::GroundMask()},
        hud.canvas->transform(), time, hud.familyButton, popups);
    // The tutorial's family steps wait for the family screen's own buttons.
    tutorial->familyButton.Reset(hud.familyButton);
    // Set after BuildTutorial because the close button belongs to the family screen, which has
    // only just been built.
    tutorial->familyCloseButton.Reset(family.close);
    // The quest hands the arrow its objects when it starts and takes it down when it ends.
    engine::Ref<Quests::QuestArrow> arrow(Quests::QuestArrow::Create(player.root->transform()));
    // Both callbacks hold the arrow as a Ref copied by value, so the local variable may go out of
    // scope and the controller may even outlive the arrow; the call then just skips it.
    quests.controller->arrowEnable = [arrow](std::vector<Ref<GameObject>> objects) {
        // Objects can be destroyed between the quest's setup and its start, and only those still
        // there go on: of three refs with one dead, the arrow and the map each get two.
        std::vector<GameObject*> live;
        for (const Ref<GameObject>& o : objects)
            if (GameObject* go = o.get()) live.push_back(go);
        if (Quests::QuestArrow* a = arrow.get()) a->Enable(live);
        // The quest's objects show on the map too while it runs; their markers go with them.
        for (GameObject* go : live)
            Game::MapPrefabs::AddMarker(go->transform(), Game::MapPrefabs::Marker::QuestTarget,
                                        WorldLayers::MapMarkers);
    };
    quests.controller->arrowDisable = [arrow] {
        if (Quests::QuestArrow* a = arrow.get()) a->Disable();
    };

    World::WorldTour::AttachIfPlanned(player.root->transform(), cam.follow, dayTime, world.map);
    World::AmbientLife::Create(player.root->transform(), dayTime, world.map);
    World::AmbientSound::Create(player.root->transform(), dayTime, world.map);
    World::Footsteps::Attach(player.root, world.map);

    GameObject* keysGo = GameObject::Create("Keys");
    keysGo->SetActive(false);
    auto* keys = keysGo->AddComponent<GameKeys>();
    // These are the same buttons that the pause state listens to, so Escape takes the path of a
    // click and the pause logic stays in one place.
    keys->pauseButton.Reset(hud.pauseButton);
    keys->continueButton.Reset(pause.first);
    keys->eatButton.Reset(hud.eatButton);
    keys->pickUpButton.Reset(hud.pickUpButton);
    keys->pauseScreen.Reset(pause.screen);
    keys->gameOverScreen.Reset(over.screen);
    keys->settingsScreen.Reset(settings.window);
    keys->settingsCloseButton.Reset(settings.close);
    keys->controlsScreen.Reset(settings.controls.window);
    keys->controlsCloseButton.Reset(settings.controls.close);
    keys->shopScreen.Reset(shop.window);
    keys->shopCloseButton.Reset(shop.close);
    keys->familyScreen.Reset(family.window);
    keys->familyCloseButton.Reset(family.close);
    keys->familySkinScreen.Reset(family.skinWindow);
    keys->familySkinCloseButton.Reset(family.closeSkins);
    keys->achievementsScreen.Reset(achievements.window);
    keys->achievementsCloseButton.Reset(achievements.close);
    keys->camera.Reset(cam.follow);
    // Windows by gamepad or arrow keys; while playing the stick is the animal's.
    keysGo->AddComponent<Menu::GamepadNavigator>()->onlyWhilePaused = true;
    keys->mapButton.Reset(hud.mapButton);
    keys->mapScreen.Reset(worldMap->mapScreen.get());
    keys->mapCloseButton.Reset(worldMap->closeButton.get());
    keys->looksScreen.Reset(looks.window);
    keys->looksCloseButton.Reset(looks.close);
    keys->messageScreen.Reset(message->messageObject.get());
    keys->messageNextButton.Reset(message->closeButton2.get());
    keys->firstRunScreen.Reset(firstRun.window);
    keysGo->SetActive(true);
    // Every window and label at the chosen text size, whoever built it.
    Game::AccessibilityFollower::FollowEveryCanvas();

    // A missing mesh is logged but does not stop the game, unlike a content failure. The figures
    // are logged only for a mesh that was newly built; a reused one passes silently.
    if (!world.nav.ok) {
        Debug::LogError("Game: the bots have no navigation mesh: " + world.nav.error);
    } else if (!world.navReused) {
        Debug::Log(fmt::format("World: {} objects; navigation mesh of {} tiles, {} polygons in {:.2f} s",
                               world.objects, world.nav.tiles, world.nav.polygons, world.nav.seconds));
    }
}

// Stores one builder function per scene name and builds nothing itself. It has to run before the
// first scene is loaded by name, and a new scene needs its own line here.
void GameScenes::RegisterAll() {
    SceneManager::RegisterScene(BOOT, &GameScenes::BuildBoot);
    SceneManager::RegisterScene(MENU, &GameScenes::BuildMenu);
    SceneManager::RegisterScene(GAME, &GameScenes::BuildGame);
    SceneManager::RegisterScene(HOME, &GameScenes::BuildHome);
    SceneManager::RegisterScene(TRAINING, &GameScenes::BuildTraining);
}

}  // namespace Mossgrove::Scenes
