// The training ground: a small walled meadow where the player steers the rigid-body unit, knocks
// props over and collects the coins and health packs an item controller places around it. Coins
// earned here are the player's real coins.
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ThirdPersonCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/Character.h"
#include "game/character/CharacterPrefab.h"
#include "game/character/ChracterAnimator.h"
#include "game/character/TrainingGround.h"
#include "game/data/ContentError.h"
#include "game/data/MoneyTextRefresh.h"
#include "game/destructibles/Destructible.h"
#include "game/destructibles/DestructiblePrefabs.h"
#include "game/flow/popup/PopupController.h"
#include "game/hud/AccessibilityFollower.h"
#include "game/items/ItemController.h"
#include "game/items/ItemPrefabs.h"
#include "game/levels/SceneLoader.h"
#include "game/scenes/CreaturePrefabs.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/QualityCamera.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldBuilder.h"
#include "game/scenes/WorldLayers.h"
#include "game/sound/SoundController.h"
#include "game/trace/TraceRecorder.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {

constexpr float HALF = 20.f;  // the meadow inside the walls is 40 × 40 units
constexpr int HUD_ORDER = 10;

// A visible box that is also solid: collider and mesh take the same size, so what is seen is what
// is hit. `centre` is the middle of the box, so something standing on the ground needs half its
// height as y.
void Solid(const std::string& name, const Vector3& centre, const Vector3& size, const Color& colour,
           int layer) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(centre);
    go->AddComponent<BoxCollider>()->size = size;
    MeshPtr mesh = ProceduralMeshes::Box(size);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto m = std::make_shared<Material>("Standard");
    m->name = name;
    m->SetColor(colour);
    go->AddComponent<MeshRenderer>(m);
}

// Grass to the horizon, walkable only inside the walls: the pickups' rays find no ground beyond
// them, so nothing is placed where the unit cannot go.
void Meadow() {
    // Only a picture: it has no collider, so it can reach the horizon without becoming walkable.
    GameObject* grass = GameObject::Create("Grass");
    grass->AddComponent<MeshFilter>(ProceduralMeshes::Plane(400.f, 400.f, 8, 8));
    auto green = std::make_shared<Material>("Standard");
    green->name = "Grass";
    green->SetColor(Color(0.36f, 0.58f, 0.27f, 1.f));
    grass->AddComponent<MeshRenderer>(green);
    // The counterpart of the grass: a collider without a mesh. It is 1 unit thick with its middle
    // at -0.5, so its top lies at y = 0.
    GameObject* ground = GameObject::Create("Meadow Ground");
    ground->layer = WorldLayers::Ground;
    ground->transform()->SetPosition(Vector3(0.f, -0.5f, 0.f));
    ground->AddComponent<BoxCollider>()->size = Vector3(2.f * HALF, 1.f, 2.f * HALF);
    // The walls stand taller than the unit reaches jumping off a crate (about 3 units).
    // A paler square of trodden grass marks the ground itself.
    GameObject* trodden = GameObject::Create("Trodden Grass");
    // Raised by 0.01 so the two flat surfaces do not fight for the same depth and flicker.
    trodden->transform()->SetPosition(Vector3(0.f, 0.01f, 0.f));
    trodden->AddComponent<MeshFilter>(ProceduralMeshes::Plane(2.f * HALF, 2.f * HALF, 4, 4));
    auto pale = std::make_shared<Material>("Standard");
    pale->name = "Trodden Grass";
    pale->SetColor(Color(0.5f, 0.66f, 0.32f, 1.f));
    trodden->AddComponent<MeshRenderer>(pale);

    const Color stone(0.56f, 0.54f, 0.5f, 1.f);
    // Each wall's middle stands half a thickness beyond HALF: 20 + 0.4 = 20.4, which puts its
    // inner face at 20, the edge of the ground. The length, 40 + 1.6 = 41.6, carries the walls
    // through the corners, so no gap is left there.
    const float t = 0.8f, h = 4.f, len = 2.f * HALF + 2.f * t;
    Solid("North Wall", {0.f, h * 0.5f, HALF + t * 0.5f}, {len, h, t}, stone, WorldLayers::Default);
    Solid("South Wall", {0.f, h * 0.5f, -HALF - t * 0.5f}, {len, h, t}, stone, WorldLayers::Default);
    Solid("East Wall", {HALF + t * 0.5f, h * 0.5f, 0.f}, {t, h, len}, stone, WorldLayers::Default);
    Solid("West Wall", {-HALF - t * 0.5f, h * 0.5f, 0.f}, {t, h, len}, stone, WorldLayers::Default);
}

// A ring of firs beyond the walls, one merged mesh: the meadow sits in a wood, not in the void.
void Woods() {
    auto mesh = std::make_shared<Mesh>("Training Woods");
    // A fixed seed gives the same wood each time the scene is built. The trees share one stream of
    // numbers, so adding or removing a draw changes all that follow it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (int i = 0; i < 48; ++i) {
        // Each tree has a slot of 7.5 degrees and shifts by at most 0.6 of it, 4.5 degrees, so
        // neighbours stay at least 3 degrees apart and the ring has no large hole.
        const float angle = (static_cast<float>(i) + unit(rng) * 0.6f) / 48.f * 6.2831853f;
        const float r = HALF + 5.f + unit(rng) * 12.f;
        const float h = 5.f + unit(rng) * 4.f;
        const Vector3 at(std::cos(angle) * r, 0.f, std::sin(angle) * r);
        MeshPtr trunk = ProceduralMeshes::Cylinder(0.25f, 1.4f, 8);
        // Trunks and crowns end up in one mesh with one material, so their colours go into the
        // vertices.
        trunk->SetColors(std::vector<Color>(static_cast<std::size_t>(trunk->vertexCount()),
                                            Color(0.4f, 0.28f, 0.18f, 1.f)));
        mesh->Append(*trunk, glm::translate(Matrix4x4(1.f), at + Vector3(0.f, 0.7f, 0.f)));
        MeshPtr crown = ProceduralMeshes::Cone(1.6f + unit(rng) * 0.6f, h, 10);
        crown->SetColors(std::vector<Color>(static_cast<std::size_t>(crown->vertexCount()),
                                            Color(0.16f, 0.38f + unit(rng) * 0.1f, 0.2f, 1.f)));
        mesh->Append(*crown, glm::translate(Matrix4x4(1.f), at + Vector3(0.f, 1.2f, 0.f)));
    }
    // The bounds have to cover all the appended trees, so this follows the last Append.
    mesh->RecalculateBounds();
    GameObject* go = GameObject::Create("Woods");
    go->AddComponent<MeshFilter>(mesh);
    auto m = std::make_shared<Material>("Standard");
    m->name = "Woods";
    go->AddComponent<MeshRenderer>(m);
}

// Props by rules rather than by hand: a fence line across the north, a stack of crates east, and
// stumps, baskets and pails scattered where there is room, clear of the unit's start.
std::vector<Game::Destructible*> Props() {
    using Kind = Game::DestructiblePrefabs::Kind;
    Game::DestructiblePrefabs::RegisterEffects(WorldLayers::Effects);
    std::vector<Game::Destructible*> props;
    // Places already used. The list starts with the unit's own and grows by every prop, fences and
    // crates too, so the scattered props keep away from them.
    std::vector<Vector3> taken{Vector3(0.f)};
    auto place = [&](Kind kind, Vector3 at, float yaw) {
        GameObject* go = Game::DestructiblePrefabs::Build(kind, at, yaw, WorldLayers::Props);
        taken.push_back(at);
        if (auto* d = go->GetComponent<Game::Destructible>()) props.push_back(d);
    };
    // Four pieces 2.05 apart, at x = -6, -3.95, -1.9 and 0.15. These and the crates are put down
    // without the distance test, which would refuse crates only 1 unit apart.
    for (int i = 0; i < 4; ++i)
        place(Kind::Fence, Vector3(-6.f + 2.05f * static_cast<float>(i), 0.f, 9.f), 0.f);
    for (int i = 0; i < 3; ++i)
        place(Kind::Crate, Vector3(7.f, 0.f, -1.f + 1.f * static_cast<float>(i)), 0.f);
    std::mt19937 rng(22);
    std::uniform_real_distribution<float> coord(-HALF + 2.f, HALF - 2.f);
    std::uniform_real_distribution<float> turn(0.f, 360.f);
    const Kind scattered[] = {Kind::Stump, Kind::Basket, Kind::Crate, Kind::Pail,   Kind::Basket,
                              Kind::Stump, Kind::Pail,   Kind::Crate, Kind::Basket, Kind::Pail};
    for (Kind kind : scattered) {
        // Forty tries, then the prop is left out without a message: the loop ends even in a
        // crowded meadow, but the count can fall below the 17 asked for (4 + 3 + 10). The caller
        // logs the real number.
        for (int attempt = 0; attempt < 40; ++attempt) {
            const Vector3 at(coord(rng), 0.f, coord(rng));
            // Over 5 from the start and over 2.5 from everything placed. (3, 0, 3) fails the first
            // test at 4.24; (8, 0, 2) passes it at 8.25 but is 1.41 from the crate at (7, 0, 1)
            // and fails the second.
            bool clear = glm::length(at) > 5.f;
            for (const Vector3& o : taken) clear = clear && glm::length(at - o) > 2.5f;
            if (!clear) continue;
            place(kind, at, turn(rng));
            break;
        }
    }
    return props;
}

// Only the parts the caller has still to wire; the coins text is left out because it gets a
// refresher of its own.
struct Hud {
    Button* menu = nullptr;
    Text* props = nullptr;
};

Hud BuildHud() {
    GameObject* canvas = UiKit::Canvas("Training Canvas", HUD_ORDER);
    Transform* root = canvas->transform();
    Hud hud;
    // Dark backs under the texts: the woods behind the walls would swallow them.
    for (const auto& [name, anchor, size] :
         {std::tuple{"Title Back", Vector2(0.f, 1.f), Vector2(380.f, 140.f)},
          std::tuple{"Tally Back", Vector2(1.f, 1.f), Vector2(340.f, 96.f)}}) {
        // Made before the texts, because later children of a canvas are drawn over earlier ones.
        engine::Image* back = UiKit::Image(root, name, size, UiKit::kPanel, 14.f);
        back->raycastTarget = false;
        UiKit::Place(back->gameObject(), anchor, anchor, {anchor.x > 0.5f ? -8.f : 8.f, -8.f}, size);
    }
    Text* title = UiKit::Localized(root, "Title", "trainingTitle", 28, {360.f, 44.f}, TextAnchor::MiddleLeft,
                                   Color(0.82f, 0.95f, 0.66f, 1.f));
    title->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(title->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {24.f, -16.f}, {360.f, 44.f});

    // One line of the tally: the label ends 150 from the right edge and the value starts at 140,
    // so the two meet at a fixed 10-unit gap whatever their lengths.
    auto row = [&](const char* name, const char* key, float y) {
        Text* label = UiKit::Localized(root, std::string(name) + " Label", key, 24, {200.f, 36.f},
                                       TextAnchor::MiddleRight);
        UiKit::Place(label->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-150.f, y}, {200.f, 36.f});
        Text* value = UiKit::Label(root, std::string(name) + " Value", "0", 26, {120.f, 36.f},
                                   TextAnchor::MiddleLeft, UiKit::kGold);
        UiKit::Place(value->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-20.f, y}, {120.f, 36.f});
        return value;
    };
    Text* coins = row("Coins", "trainingCoins", -18.f);
    coins->gameObject()->AddComponent<Data::MoneyTextRefresh>()->moneyText.Reset(coins);
    hud.props = row("Props", "trainingProps", -58.f);

    hud.menu = UiKit::Button(root, "Menu Button", "trainingBack", {150.f, 52.f}, UiKit::kButtonQuiet);
    UiKit::Place(hud.menu->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {24.f, -70.f}, {150.f, 52.f});
    Text* hint = UiKit::Localized(root, "Controls", "trainingHint", 17, {1200.f, 24.f},
                                  TextAnchor::MiddleLeft, Color(1.f, 1.f, 1.f, 0.92f));
    UiKit::Place(hint->gameObject(), {0.f, 0.f}, {0.f, 0.f}, {12.f, 10.f}, {1200.f, 24.f});
    return hud;
}

ThirdPersonCamera* BuildCamera(const CameraSettings& s, Transform* target) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = s.fieldOfView;
    cam->nearClipPlane = s.nearPlane;
    cam->farClipPlane = s.farPlane;
    go->AddComponent<QualityCamera>();
    go->AddComponent<AudioListener>();
    auto* follow = go->AddComponent<ThirdPersonCamera>();
    follow->distance = 7.f;
    follow->height = 1.2f;
    follow->pitch = 22.f;
    follow->minPitch = -5.f;
    follow->maxPitch = 60.f;
    follow->minDistance = 3.f;
    follow->maxDistance = 14.f;
    // The unit turns on the spot with A and D; the view swings round behind it.
    follow->followTargetHeading = true;
    follow->headingReturnDelay = 0.5f;
    // Each layer number becomes one bit of the mask. The walls are on the Default layer, so they
    // count as obstacles; the props' layer is not in the mask, so a crate in between does not pull
    // the camera in.
    follow->obstacleMask = (1 << WorldLayers::Ground) | (1 << WorldLayers::Default);
    follow->floorMask = 1 << WorldLayers::Ground;
    follow->target.Reset(target);
    return follow;
}

}  // namespace

// The order matters: layers and content first, then the surroundings, the unit and its camera, the
// HUD, and last the controllers that need references to these. A failed registry or content load
// returns before any of the meadow is built.
void GameScenes::BuildTraining() {
    WorldLayers::Register();
    Trace::TraceRecorder::EnsureListener();
    if (!GameRegistry::Ensure()) return;
    std::shared_ptr<const WorldContent> content;
    std::shared_ptr<const AnimatorController> machine;
    try {
        content = WorldContent::Shared();
        machine = Game::ChracterAnimator::LoadController();
    } catch (const Data::ContentError& e) {
        Fail(e.what());
        return;
    }
    const WorldContent& c = *content;
    WorldBuilder::BuildSky(c.sky);
    Sound::SoundController::Create("Sound", c.game.soundVoices, ClipLibrary::Synthesized());
    Meadow();
    Woods();
    const std::vector<Game::Destructible*> props = Props();

    Game::CharacterPrefab::Desc desc;
    desc.yaw = 0.f;
    desc.layer = WorldLayers::Player;
    desc.volumeLayer = WorldLayers::Effects;
    // Props and Default are in it as well as Ground, so the top of a crate counts as ground to
    // stand on.
    desc.groundMask = (1 << WorldLayers::Ground) | (1 << WorldLayers::Props) | (1 << WorldLayers::Default);
    const Game::CharacterPrefab::Parts unit = Game::CharacterPrefab::Build(desc, machine);
    ThirdPersonCamera* follow = BuildCamera(c.camera, unit.root->transform());
    follow->yaw = desc.yaw;

    {
        // The pool is a shared instance and may already hold the popup, hence the test before
        // registering. The block ends the prefab scope before the live Popups object is created,
        // which is not a prefab.
        PrefabScope scope;
        ObjectPool& pool = ObjectPool::Instance();
        if (!pool.Has(Game::PopupController::POPUP_NAME))
            pool.Register(Game::PopupController::POPUP_NAME, CreaturePrefabs::BuildPopup(false, c.game));
    }
    auto* popups = GameObject::Create("Popups")->AddComponent<Game::PopupController>();
    popups->gameCamera.Reset(follow->GetComponent<Camera>());

    Levels::SceneLoader* loader = GameHud::BuildLoadingScreen();
    const Hud hud = BuildHud();

    // Once the unit is live, Snap puts the camera at its place behind it at once instead of
    // letting it glide in from where it was created.
    unit.root->SetActive(true);
    follow->Snap();

    // The item names have to be registered before the controller that places them goes live.
    Game::ItemPrefabs::Register(WorldLayers::Food);
    GameObject* itemsGo = GameObject::Create("Items");
    itemsGo->SetActive(false);
    auto* items = itemsGo->AddComponent<Game::ItemController>();
    // The coin is named three times and the health pack once, so an even pick from the list gives
    // three coins to one pack.
    items->bots = {Game::ItemPrefabs::COIN, Game::ItemPrefabs::COIN, Game::ItemPrefabs::COIN,
                   Game::ItemPrefabs::HEALTH_PACK};
    items->maxCount = 6;
    items->spawnTime = 2.f;
    // Items appear 3 to 15 units from the player, and the 30 for removal lies well beyond, so a
    // fresh item is not taken away as soon as the player walks off.
    items->spawnMinRadius = 3.f;
    items->spawnMaxRadius = 15.f;
    items->spawnDestroyRadius = 30.f;
    items->mask = WorldLayers::GroundMask();
    items->player.Reset(unit.character);
    items->popup.Reset(popups);
    itemsGo->SetActive(true);

    GameObject* groundGo = GameObject::Create("Training Ground");
    // The same order as for the items: add the component while inactive, fill in the references,
    // then activate.
    groundGo->SetActive(false);
    auto* ground = groundGo->AddComponent<Game::TrainingGround>();
    ground->unit.Reset(unit.character);
    ground->menuButton.Reset(hud.menu);
    ground->loader.Reset(loader);
    ground->propsText.Reset(hud.props);
    for (Game::Destructible* d : props) ground->props.emplace_back(d);
    groundGo->SetActive(true);
    Debug::Log("Training ground: " + std::to_string(props.size()) + " props");
    // Last, so the HUD, the loading screen and the popups all follow the text-size setting.
    Game::AccessibilityFollower::FollowEveryCanvas();
}

}  // namespace Mossgrove::Scenes
