// The main menu: the world behind, a slowly circling camera on the player's animal, the title,
// play and settings (the shared settings window), and the loading screen play goes through.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ad/AdPrefabs.h"
#include "game/data/ContentError.h"
#include "game/hud/AccessibilityFollower.h"
#include "game/hud/HintLine.h"
#include "game/levels/SceneLoader.h"
#include "game/links/CrossPromoRef.h"
#include "game/links/LinksConfig.h"
#include "game/links/RateApp.h"
#include "game/links/ShareRefs.h"
#include "game/menu/BackButtonNavigationElement.h"
#include "game/menu/GamepadNavigator.h"
#include "game/menu/Menu.h"
#include "game/menu/NavigationController.h"
#include "game/prize/FreePrizeManager.h"
#include "game/scenes/ControlsHint.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/scenes/PlayerPrefab.h"
#include "game/scenes/QualityCamera.h"
#include "game/scenes/SettingsWindow.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldBuilder.h"
#include "game/scenes/WorldLayers.h"
#include "game/sound/AmbientClips.h"
#include "game/sound/SoundController.h"
#include "game/trace/TraceRecorder.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {

constexpr int MENU_ORDER = 10;
constexpr int PRIZE_ORDER = 15;
constexpr int SETTINGS_ORDER = 20;

// The free prize at the right of the main panel: a gold clock sweep filling over the hour, the
// time left under it and the collect button; what was won shows in a window above the menu.
Prize::FreePrizeManager* BuildFreePrize(Transform* mainPanel) {
    const Vector2 size{300.f, 330.f};
    engine::Image* panel = UiKit::Image(mainPanel, "Free Prize", size, UiKit::kPanel, 18.f);
    UiKit::Place(panel->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-60.f, -20.f}, size);
    Transform* p = panel->transform();
    Text* heading = UiKit::Localized(p, "Title", "freePrize", 30, {280.f, 48.f});
    heading->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(heading->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -14.f}, {280.f, 48.f});
    auto sweep = [&](const char* name, const Color& color) {
        engine::Image* i = UiKit::Image(p, name, {130.f, 130.f}, color, 65.f);
        i->type = engine::Image::Type::Filled;
        i->fillMethod = engine::Image::FillMethod::Radial360;
        i->fillOrigin = 2;
        i->raycastTarget = false;
        UiKit::Place(i->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -70.f}, {130.f, 130.f});
        return i;
    };
    engine::Image* track = UiKit::Image(p, "Track", {130.f, 130.f}, Color(1.f, 1.f, 1.f, 0.12f), 65.f);
    track->raycastTarget = false;
    UiKit::Place(track->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -70.f}, {130.f, 130.f});
    engine::Image* background = sweep("Sweep", Color(0.85f, 0.62f, 0.18f, 0.55f));
    engine::Image* icon = sweep("Coin", UiKit::kGold);
    UiKit::Place(icon->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -95.f}, {80.f, 80.f});
    Text* time = UiKit::Label(p, "Time Left", "", 26, {280.f, 36.f});
    UiKit::Place(time->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -206.f}, {280.f, 36.f});
    Button* collect = UiKit::Button(p, "Collect Button", "collectPrize", {220.f, 60.f}, UiKit::kButton, 28);
    UiKit::Place(collect->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 20.f}, {220.f, 60.f});

    GameObject* canvas = UiKit::Canvas("Prize Canvas", PRIZE_ORDER);
    GameObject* won = UiKit::Window(canvas->transform(), "Prize Window", {420.f, 300.f}, "prizeWon");
    Transform* wonPanel = UiKit::PanelOf(won);
    Text* amount =
        UiKit::Label(wonPanel, "Prize", "", 64, {380.f, 80.f}, TextAnchor::MiddleCenter, UiKit::kGold);
    amount->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(amount->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 18.f}, {380.f, 80.f});
    // A bare number reads as a score or a rank; the caption says it went to the purse.
    Text* unit = UiKit::Localized(wonPanel, "Prize Unit", "prizeCoins", 26, {380.f, 36.f});
    UiKit::Place(unit->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -36.f}, {380.f, 36.f});
    Button* close = UiKit::Button(wonPanel, "Close Button", "close", {220.f, 60.f});
    UiKit::Place(close->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 26.f}, {220.f, 60.f});
    won->SetActive(false);

    GameObject* go = panel->gameObject();
    go->SetActive(false);
    auto* prize = go->AddComponent<Prize::FreePrizeManager>();
    prize->imageBackground.Reset(background);
    prize->freePrizeIcon.Reset(icon);
    prize->timeRewardText.Reset(time);
    prize->getRewardButton.Reset(collect);
    prize->rewardObject.Reset(won);
    prize->prizeText.Reset(amount);
    prize->closePrizeMenuButton.Reset(close);
    go->SetActive(true);
    return prize;
}

// A quiet tune under the menu, round and round.
void MenuMusic() {
    auto* music = GameObject::Create("Menu Music")->AddComponent<AudioSource>();
    music->clip = Sound::AmbientClips::Get().menuMusic;
    music->loop = true;
    music->volume = 0.3f;
    music->Play();
}

void Backdrop(const WorldContent& c) {
    WorldBuilder::BuildScenery(c);
    MenuMusic();
    auto map = WorldBuilder::Map(c.world);
    const Vector3 spot = map->spawnPoint();
    GameObject* fox = AnimalBuilder::Build(c.player.looks, "Menu Animal");
    fox->transform()->SetPosition(spot);
    const Vector3 toLake = map->lakeCenter() - spot;
    fox->transform()->SetEulerAngles({0.f, std::atan2(toLake.x, toLake.z) * Mathf::Rad2Deg + 40.f, 0.f});
    PlayerPrefab::ApplyShape(fox, PlayerPrefab::Shape(c.player));

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = c.camera.fieldOfView;
    cam->nearClipPlane = c.camera.nearPlane;
    camGo->AddComponent<QualityCamera>();
    auto* drift = camGo->AddComponent<MenuBackdrop>();
    drift->pivot = spot + Vector3(0.f, 0.6f, 0.f);
    drift->radius = 4.2f;
    drift->height = 1.4f;
    // In front of the animal, a little to its side.
    drift->angle = std::atan2(toLake.x, toLake.z) * Mathf::Rad2Deg + 10.f;
}

// A row of small buttons under the menu's own: share, rate and another game of ours. A links file
// that cannot be read leaves the row out (the reason is in the log); the game plays on.
void BuildLinks(Transform* mainPanel) {
    std::shared_ptr<const Utilites::LinksConfig> links = Utilites::LinksConfig::SharedOrLog();
    if (!links) return;
    GameObject* row = UiKit::Element("Links", mainPanel, {600.f, 44.f});
    UiKit::Place(row, {0.f, 0.f}, {0.f, 0.f}, {64.f, 48.f}, {600.f, 44.f});
    float x = 0.f;
    auto small = [&](const char* name, const char* key, float width) {
        Button* b = UiKit::Button(row->transform(), name, key, {width, 40.f}, UiKit::kButtonQuiet, 18);
        UiKit::Place(b->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {x, 0.f}, {width, 40.f});
        x += width + 10.f;
        return b;
    };
    Button* twitter = small("Twitter Button", "shareTwitter", 100.f);
    Button* facebook = small("Facebook Button", "shareFacebook", 110.f);
    Button* vk = small("VK Button", "shareVk", 110.f);
    Button* rate = small("Rate Button", "rateApp", 150.f);
    Button* more = small("More Games Button", "moreGames", 130.f);

    row->SetActive(false);
    auto* share = row->AddComponent<Utilites::ShareRefs>();
    share->links = links;
    share->twitterButton.Reset(twitter);
    share->facebookButton.Reset(facebook);
    share->vkButton.Reset(vk);
    share->title = Localization::GetTextByKey("gameTitle");
    share->description = Localization::GetTextByKey("gameSubtitle");
    rate->gameObject()->AddComponent<Utilites::RateApp>()->links = links;
    auto* promo = row->AddComponent<Utilites::CrossPromoRef>();
    promo->links = links;
    promo->button.Reset(more);
    promo->playMarketBundle = links->crossPromoIdentifier;
    row->SetActive(true);
}

}  // namespace

void GameScenes::BuildMenu() {
    WorldLayers::Register();
    Trace::TraceRecorder::EnsureListener();
    if (!GameRegistry::Ensure()) return;
    Ad::AdPrefabs::EnsureServices();  // the settings show the ad consent
    std::shared_ptr<const WorldContent> content;
    try {
        content = WorldContent::Shared();
    } catch (const Data::ContentError& e) {
        Fail(e.what());
        return;
    }
    const WorldContent& c = *content;
    Backdrop(c);
    Sound::SoundController::Create("Sound", c.game.soundVoices, ClipLibrary::Synthesized());

    Levels::SceneLoader* loader = GameHud::BuildLoadingScreen();

    GameObject* canvas = UiKit::Canvas("Menu Canvas", MENU_ORDER);
    Transform* root = canvas->transform();
    engine::Image* shade = UiKit::Image(root, "Shade", {520.f, 720.f}, Color(0.02f, 0.04f, 0.03f, 0.55f));
    shade->raycastTarget = false;
    RectTransform* shadeRect =
        UiKit::Place(shade->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {520.f, 720.f});
    shadeRect->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    shadeRect->SetSizeDelta({520.f, 0.f});
    // The main panel: everything but the shade, hidden while another panel is shown.
    GameObject* mainPanel = UiKit::Element("Main Panel", root, {1280.f, 720.f});
    RectTransform* mainRect = UiKit::Place(mainPanel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    mainRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    root = mainPanel->transform();
    Text* title = UiKit::Localized(root, "Title", "gameTitle", 78, {480.f, 100.f}, TextAnchor::MiddleLeft,
                                   Color(0.82f, 0.95f, 0.66f, 1.f));
    title->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(title->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {60.f, -90.f}, {480.f, 100.f});
    Text* subtitle =
        UiKit::Localized(root, "Subtitle", "gameSubtitle", 24, {440.f, 40.f}, TextAnchor::MiddleLeft);
    UiKit::Place(subtitle->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {64.f, -184.f}, {440.f, 40.f});
    Button* play = UiKit::Button(root, "Play Button", "play", {300.f, 76.f}, UiKit::kButton, 34);
    UiKit::Place(play->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {64.f, -10.f}, {300.f, 76.f});
    // The training ground, between play and the settings: the second way into the game.
    Button* training =
        UiKit::Button(root, "Training Button", "trainingGround", {300.f, 56.f}, UiKit::kButton);
    UiKit::Place(training->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {64.f, -94.f}, {300.f, 56.f});
    Button* settingsButton =
        UiKit::Button(root, "Settings Button", "settings", {300.f, 56.f}, UiKit::kButtonQuiet);
    UiKit::Place(settingsButton->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {64.f, -162.f}, {300.f, 56.f});
    // Quitting saves on the way out, like closing the window.
    Button* quit = UiKit::Button(root, "Quit Button", "quit", {300.f, 56.f}, UiKit::kButtonQuiet);
    UiKit::Place(quit->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {64.f, -230.f}, {300.f, 56.f});
    quit->onClick.AddListener([] { Engine::Current().RequestQuit(); });
    Text* hint = UiKit::Localized(root, "Controls", "controlsHint", 17, {1200.f, 24.f},
                                  TextAnchor::MiddleLeft, Color(1.f, 1.f, 1.f, 0.92f));
    UiKit::Place(hint->gameObject(), {0.f, 0.f}, {0.f, 0.f}, {12.f, 10.f}, {1200.f, 24.f});
    // One line here: a second one at larger text sizes would climb over the sharing buttons
    // just above it; the game's own hint line shows them all again.
    Game::HintLine::Attach(hint, 12.f)->maxLines = 1;
    ControlsHint::Attach(hint);

    BuildFreePrize(root);
    BuildLinks(root);

    const SettingsWindow::Parts settings = SettingsWindow::Build(SETTINGS_ORDER);

    // Navigation: the main panel first; the settings button leads to the settings, whose close
    // button goes back.
    GameObject* navGo = GameObject::Create("Navigation");
    navGo->SetActive(false);
    auto* mainNav = navGo->AddComponent<Menu::NavigationElement>();
    mainNav->element.Reset(mainPanel);
    mainNav->closeAllOtherWindows = true;
    auto* settingsNav = navGo->AddComponent<Menu::BackButtonNavigationElement>();
    settingsNav->element.Reset(settings.window);
    settingsNav->closeAllOtherWindows = true;
    settingsNav->openButtons.emplace_back(settingsButton);
    settingsNav->backButton.Reset(settings.close);
    navGo->AddComponent<Menu::NavigationController>()->startElement.Reset(mainNav);

    GameObject* menuGo = GameObject::Create("Menu");
    menuGo->SetActive(false);
    auto* menu = menuGo->AddComponent<Menu::Menu>();
    menu->playButton.Reset(play);
    menu->settings.Reset(settingsButton);
    menu->closeSettings.Reset(settings.close);
    menu->settingsObject.Reset(settings.window);
    menu->loader.Reset(loader);
    // The whole menu by gamepad or arrow keys: focus, press, back out of a window.
    menuGo->AddComponent<Menu::GamepadNavigator>();
    menuGo->SetActive(true);
    training->onClick.AddListener([loader = Ref<Levels::SceneLoader>(loader)] {
        if (Levels::SceneLoader* l = loader.get()) l->Load(TRAINING);
    });
    Game::AccessibilityFollower::FollowEveryCanvas();
    navGo->SetActive(true);
}

}  // namespace Mossgrove::Scenes
