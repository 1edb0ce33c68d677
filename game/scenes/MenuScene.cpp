// The main menu: the world behind, a slowly circling camera on the player's animal, the title,
// play and settings (the shared settings window), and the loading screen play goes through.
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ad/AdPrefabs.h"
#include "game/data/ContentError.h"
#include "game/levels/SceneLoader.h"
#include "game/menu/Menu.h"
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
#include "game/sound/SoundController.h"
#include "game/trace/TraceRecorder.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {

constexpr int MENU_ORDER = 10;
constexpr int SETTINGS_ORDER = 20;

void Backdrop(const WorldContent& c) {
    WorldBuilder::BuildScenery(c);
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
    Text* title = UiKit::Localized(root, "Title", "gameTitle", 78, {480.f, 100.f}, TextAnchor::MiddleLeft,
                                   Color(0.82f, 0.95f, 0.66f, 1.f));
    title->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(title->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {60.f, -90.f}, {480.f, 100.f});
    Text* subtitle =
        UiKit::Localized(root, "Subtitle", "gameSubtitle", 24, {440.f, 40.f}, TextAnchor::MiddleLeft);
    UiKit::Place(subtitle->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {64.f, -184.f}, {440.f, 40.f});
    Button* play = UiKit::Button(root, "Play Button", "play", {300.f, 76.f}, UiKit::kButton, 34);
    UiKit::Place(play->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {64.f, -10.f}, {300.f, 76.f});
    Button* settingsButton =
        UiKit::Button(root, "Settings Button", "settings", {300.f, 64.f}, UiKit::kButtonQuiet);
    UiKit::Place(settingsButton->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {64.f, -104.f}, {300.f, 64.f});
    Text* hint = UiKit::Localized(root, "Controls", "controlsHint", 15, {1200.f, 24.f}, TextAnchor::LowerLeft,
                                  Color(1.f, 1.f, 1.f, 0.7f));
    UiKit::Place(hint->gameObject(), {0.f, 0.f}, {0.f, 0.f}, {14.f, 10.f}, {1200.f, 24.f});

    const SettingsWindow::Parts settings = SettingsWindow::Build(SETTINGS_ORDER);

    GameObject* menuGo = GameObject::Create("Menu");
    menuGo->SetActive(false);
    auto* menu = menuGo->AddComponent<Menu::Menu>();
    menu->playButton.Reset(play);
    menu->settings.Reset(settingsButton);
    menu->closeSettings.Reset(settings.close);
    menu->settingsObject.Reset(settings.window);
    menu->loader.Reset(loader);
    menuGo->SetActive(true);
}

}  // namespace Mossgrove::Scenes
