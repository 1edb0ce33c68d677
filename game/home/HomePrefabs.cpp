/*
 * Builds the home's two places in code: the entrance mound out in the world and the den behind it,
 * with the den's interface. SpotsFromContent checks the authored spots, and BuildDen turns them
 * into trigger volumes, each with a fence and a model. Shape makes the visible parts, and Solid
 * adds a matching collider where something must block. Behaviours are attached and wired here, but
 * what they do on entering, buying or leaving is left to their own classes.
 */
#include "game/home/HomePrefabs.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ContentNode.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/home/EnableParticles.h"
#include "game/home/ImprovementController.h"
#include "game/home/ImprovementObject.h"
#include "game/home/OnLevelLoadTeleport.h"
#include "game/home/OnLevelTeleportBack.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldLayers.h"

namespace Mossgrove::Data::Home {

using namespace engine;
using Scenes::UiKit;
using Scenes::WorldLayers;

namespace {

// The inner faces of the walls lie exactly at this distance: each wall is 1 thick and centred at
// HALF + 0.5.
constexpr float HALF = 16.f;  // metres from the den's middle to its walls
constexpr float WALL_HEIGHT = 3.5f;
constexpr float GAP = 4.f;           // the way out in the south wall
constexpr float SPOT_RADIUS = 1.6f;  // how near the player stands to be on a spot

const Color kEarth{0.36f, 0.27f, 0.17f, 1.f};
const Color kRock{0.42f, 0.38f, 0.33f, 1.f};
const Color kWood{0.5f, 0.34f, 0.19f, 1.f};
const Color kStraw{0.86f, 0.74f, 0.42f, 1.f};
const Color kWater{0.2f, 0.45f, 0.7f, 1.f};
const Color kFence{0.62f, 0.5f, 0.34f, 1.f};

// Colour is stored in the mesh, one entry per vertex, not in the material. Painting changes the
// mesh itself, so a mesh given to two shapes would show the last colour in both.
void Paint(Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

// Makes a visible object without a collider. With a parent, the place and scale are relative to
// it; with none, the object stays at the top level and the place is a world position.
GameObject* Shape(const std::string& name, Transform* parent, MeshPtr mesh, const Color& c, const Vector3& at,
                  const Vector3& scale = Vector3(1.f), int layer = WorldLayers::Props) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    // Must come before the mesh is moved into the filter, because the pointer is empty afterwards.
    Paint(*mesh, c);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto material = std::make_shared<Material>("Standard");
    material->name = name;
    go->AddComponent<MeshRenderer>(material);
    return go;
}

// The size goes into the mesh and the collider while the scale stays 1, so what is seen and what
// blocks have the same extents.
GameObject* Solid(const std::string& name, Transform* parent, const Vector3& size, const Color& c,
                  const Vector3& at) {
    GameObject* go = Shape(name, parent, ProceduralMeshes::Box(size), c, at);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

// Particles fade to the same colour at zero alpha. At 14 a second living 2.2 seconds, about 31
// exist at once, and each travels about 1.3 units.
ParticleSystem* Glow(Transform* parent, const Color& c, const Vector3& at, float radius) {
    GameObject* go = GameObject::Create("Glow");
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalRotation(Quat::Euler(-90.f, 0.f, 0.f));  // the cone points up
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->startColor = c;
    fx->endColor = Color(c.r, c.g, c.b, 0.f);
    fx->rateOverTime = 14.f;
    fx->startSize = 0.18f;
    fx->startSpeed = 0.6f;
    fx->startLifetime = 2.2f;
    fx->shapeRadius = radius;
    fx->coneAngle = 15.f;
    // Left stopped here because EnableParticles starts it when the marker comes into view.
    fx->playOnAwake = false;
    return fx;
}

// A sparkle that runs only while its marker is on screen.
void Sparkle(GameObject* marker, const Color& c, const Vector3& at, float radius) {
    // The component goes on the marker, since the marker's visibility drives the effect. The glow
    // is a child of the marker, so its offset is multiplied by the marker's scale.
    auto* enable = marker->AddComponent<EnableParticles>();
    enable->particles.emplace_back(Glow(marker->transform(), c, at, radius));
}

// A ring of posts with two rails: the spot is not built yet.
GameObject* Fence(Transform* parent, float radius) {
    GameObject* fence = GameObject::Create("Fence");
    fence->transform()->SetParent(parent, false);
    constexpr int POSTS = 8;
    for (int i = 0; i < POSTS; ++i) {
        // Eight posts stand 45 degrees apart. Each is 0.9 high and centred at 0.45, so its foot is
        // on the ground.
        const float a = static_cast<float>(i) * 2.f * Mathf::PI / POSTS;
        Shape("Post", fence->transform(), ProceduralMeshes::Cylinder(0.07f, 0.9f, 6), kFence,
              Vector3(std::cos(a) * radius, 0.45f, std::sin(a) * radius));
    }
    for (float h : {0.35f, 0.75f}) {
        // The profile is an 0.08 square spun round the upright axis. Its points already hold
        // radius and height, which is why the rail is placed at zero. It is thinner than the
        // posts, which are 0.14 across.
        MeshPtr rail = ProceduralMeshes::Lathe({{radius + 0.04f, h - 0.04f},
                                                {radius + 0.04f, h + 0.04f},
                                                {radius - 0.04f, h + 0.04f},
                                                {radius - 0.04f, h - 0.04f}},
                                               24);
        Shape("Rail", fence->transform(), rail, kFence, Vector3(0.f));
    }
    return fence;
}

// Parts are placed relative to a root at the spot's origin, so the spot's yaw and scale carry the
// whole model. None of them has a collider, so the model does not block the player.
GameObject* BuildModel(Transform* parent, HomePrefabs::Model kind) {
    GameObject* root = GameObject::Create("Improvement");
    root->transform()->SetParent(parent, false);
    Transform* t = root->transform();
    switch (kind) {
        case HomePrefabs::Model::Bed:
            Shape("Nest", t, ProceduralMeshes::Sphere(1.f, 16, 10), kStraw, {0.f, 0.1f, 0.f},
                  {1.3f, 0.3f, 1.f});
            Shape("Hollow", t, ProceduralMeshes::Sphere(0.8f, 16, 10), Color(0.7f, 0.58f, 0.3f, 1.f),
                  {0.f, 0.2f, 0.f}, {1.1f, 0.2f, 0.9f});
            break;
        case HomePrefabs::Model::Feeder:
            Shape("Trough", t, ProceduralMeshes::Box({1.6f, 0.45f, 0.7f}), kWood, {0.f, 0.22f, 0.f});
            // Six berries run from x -0.55 to 0.55, alternating 0.1 to either side of the middle
            // line, just above the trough's top at 0.445.
            for (int i = 0; i < 6; ++i)
                Shape("Berry", t, ProceduralMeshes::Sphere(0.14f, 8, 6), Color(0.75f, 0.1f, 0.2f, 1.f),
                      {-0.55f + 0.22f * static_cast<float>(i), 0.5f, (i % 2 ? 0.1f : -0.1f)});
            break;
        case HomePrefabs::Model::Track:
            // The sand reaches from z -0.4 to 5.6, so the track runs forward from the spot instead
            // of being centred on it. Yaw swings it round its near end, which matters when placing
            // it close to a wall.
            Shape("Sand", t, ProceduralMeshes::Box({1.4f, 0.06f, 6.f}), Color(0.8f, 0.68f, 0.45f, 1.f),
                  {0.f, 0.03f, 2.6f});
            for (float z : {1.f, 3.f, 5.f})
                Shape("Hurdle", t, ProceduralMeshes::Box({1.4f, 0.12f, 0.12f}), kWood, {0.f, 0.4f, z});
            break;
        case HomePrefabs::Model::Stump:
            Shape("Stump", t, ProceduralMeshes::Cylinder(0.6f, 0.8f, 14), kWood, {0.f, 0.4f, 0.f});
            // A disc 0.02 thick centred at 0.81 rests on the stump's top at 0.8, so the two
            // surfaces do not coincide.
            Shape("Rings", t, ProceduralMeshes::Cylinder(0.5f, 0.02f, 14), Color(0.8f, 0.65f, 0.45f, 1.f),
                  {0.f, 0.81f, 0.f});
            break;
        case HomePrefabs::Model::Pond:
            Shape("Water", t, ProceduralMeshes::Cylinder(1.5f, 0.04f, 24), kWater, {0.f, 0.03f, 0.f});
            for (int i = 0; i < 9; ++i) {
                // 0.698 radians is about 40 degrees, so nine stones close the circle. They sit at
                // 1.6, just outside the water's radius of 1.5.
                const float a = static_cast<float>(i) * 0.698f;
                Shape("Stone", t, ProceduralMeshes::Sphere(0.22f, 8, 6), kRock,
                      {std::cos(a) * 1.6f, 0.08f, std::sin(a) * 1.6f});
            }
            break;
    }
    return root;
}

// The parts of the buy panel that BuildDen passes on to the controller. It only carries pointers;
// the objects belong to the canvas hierarchy.
struct Panel {
    GameObject* panel;
    Button* buy;
    Text *name, *stats, *price;
};

// Builds the panel with empty name, stats and price labels, to be filled once the controller has
// them. It takes up heights 48 to 198 above the canvas's bottom edge, which leaves 14 units below
// the message line at 212.
Panel BuyPanel(Transform* canvas) {
    engine::Image* back = UiKit::Image(canvas, "Buy Panel", {520.f, 150.f}, UiKit::kPanel, 16.f);
    UiKit::Place(back->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 48.f}, {520.f, 150.f});
    Transform* p = back->transform();
    Text* name = UiKit::Label(p, "Name", "", 28, {480.f, 38.f});
    name->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(name->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -10.f}, {480.f, 38.f});
    Text* stats = UiKit::Label(p, "Stats", "", 22, {240.f, 32.f}, TextAnchor::MiddleLeft,
                               Color(0.6f, 0.95f, 0.55f, 1.f));
    UiKit::Place(stats->gameObject(), {0.f, 0.f}, {0.f, 0.f}, {24.f, 62.f}, {240.f, 32.f});
    // A corner radius of 12 on a 24 square makes a round coin. It ends at x 48, 8 units before the
    // price.
    engine::Image* coin = UiKit::Image(p, "Coin", {24.f, 24.f}, UiKit::kGold, 12.f);
    coin->raycastTarget = false;
    UiKit::Place(coin->gameObject(), {0.f, 0.f}, {0.f, 0.5f}, {24.f, 38.f}, {24.f, 24.f});
    Text* price = UiKit::Label(p, "Price", "", 28, {160.f, 36.f}, TextAnchor::MiddleLeft, UiKit::kGold);
    price->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(price->gameObject(), {0.f, 0.f}, {0.f, 0.5f}, {56.f, 38.f}, {160.f, 36.f});
    Button* buy = UiKit::Button(p, "Buy Button", "Buy", {190.f, 66.f});
    UiKit::Place(buy->gameObject(), {1.f, 0.f}, {1.f, 0.f}, {-20.f, 18.f}, {190.f, 66.f});
    return {back->gameObject(), buy, name, stats, price};
}

}  // namespace

// Turns each authored entry into a Spot and reports a bad one on the entry itself. Entries are
// kept in order, and an improvement named twice gives two spots.
std::vector<HomePrefabs::Spot> HomePrefabs::SpotsFromContent(const Data::ContentNode& root) {
    static const std::pair<const char*, Model> models[] = {{"bed", Model::Bed},
                                                           {"feeder", Model::Feeder},
                                                           {"track", Model::Track},
                                                           {"stump", Model::Stump},
                                                           {"pond", Model::Pond}};
    std::vector<Spot> spots;
    for (const Data::ContentNode& e : root.Objects("spots")) {
        Spot s;
        s.improvement = e.String("improvement");
        const std::string model = e.String("model");
        // Names are compared exactly, case included. A new model needs a row here, a case in
        // BuildModel and its name in the message below.
        bool known = false;
        for (const auto& [n, m] : models)
            if (model == n) {
                s.model = m;
                known = true;
            }
        if (!known) e.Fail("model", "'" + model + "' is not one of bed, feeder, track, stump, pond");
        // The limits are 14 either way, which keeps a spot's origin 2 metres from the walls. They
        // do not allow for the size of the model.
        const std::vector<float> at = e.Floats("at", {-(HALF - 2.f), HALF - 2.f});
        // The count is checked before the two values are indexed. The second is the den's z,
        // although Vector2 calls it y.
        if (at.size() != 2) e.Fail("at", "a place in the den is 2 numbers (x, z)");
        s.at = Vector2(at[0], at[1]);
        s.yaw = e.Float("yaw", 0.f, {-360.f, 360.f});
        s.scale = e.Float("scale", 1.f, {0.5f, 2.f});
        spots.push_back(std::move(s));
    }
    return spots;
}

// Local +z points out of the mouth towards the arriving player, so yaw turns the way the entrance
// faces. The loading object and bar come from the caller and are only referenced by the door.
WhenPlayerEnterAsyncLevelLoad* HomePrefabs::BuildEntrance(const Vector3& at, float yaw, GameObject* loading,
                                                          engine::Image* bar) {
    GameObject* root = GameObject::Create("Home Entrance");
    root->transform()->SetPosition(at);
    root->transform()->SetEulerAngles({0.f, yaw, 0.f});
    Transform* t = root->transform();
    // The mound rises behind the mouth; the player walks into the dark hole in its face.
    GameObject* mound = Shape("Mound", t, ProceduralMeshes::Sphere(1.f, 20, 12), kEarth, {0.f, -0.4f, -3.2f},
                              {3.4f, 2.4f, 3.4f});
    // The radius is in the mound's local units, where the drawn sphere has radius 1, so the
    // collider's front lies behind the face the player sees.
    mound->AddComponent<SphereCollider>()->radius = 0.8f;
    Shape("Hole", t, ProceduralMeshes::Sphere(1.f, 16, 10), Color(0.06f, 0.04f, 0.03f, 1.f),
          {0.f, 0.7f, -0.55f}, {1.1f, 1.f, 0.5f});
    for (float side : {-1.f, 1.f})
        Shape("Root", t, ProceduralMeshes::Cylinder(0.12f, 1.6f, 6), kWood, {side * 1.3f, 0.5f, -0.4f});
    // The offset is scaled with the mound: z is 0.9 * 3.4 - 3.2 = -0.14 and y is 0.35 * 2.4 - 0.4
    // = 0.44, which puts the sparkle at the hole. Changing the mound's scale moves it.
    Sparkle(mound, Color(1.f, 0.85f, 0.4f, 0.9f), {0.f, 0.35f, 0.9f}, 0.7f);

    GameObject* gate = GameObject::Create("Home Door");
    gate->transform()->SetParent(t, false);
    auto* box = gate->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The trigger covers z -1.2 to 1.2 about the entrance's origin, so it takes in the hole and a
    // little ground before it.
    box->size = Vector3(2.4f, 2.5f, 2.4f);
    box->center = Vector3(0.f, 1.2f, 0.f);
    auto* door = gate->AddComponent<WhenPlayerEnterAsyncLevelLoad>();
    door->sceneName = SCENE;
    door->loading.Reset(loading);
    door->loadingProgress.Reset(bar);
    return door;
}

// Builds the room first, then the arrival point and exit, then the interface, and the spots last,
// because each later part refers to earlier ones. With no spots the den still gets its controller
// and panels.
HomePrefabs::Den HomePrefabs::BuildDen(const std::vector<Spot>& spots) {
    Den den;
    GameObject* root = GameObject::Create("Den");
    root->transform()->SetPosition(ORIGIN);
    Transform* t = root->transform();

    // Floor and walls: what the animal stands on and the follow camera keeps inside.
    Solid("Floor", t, {2.f * HALF + 6.f, 1.f, 2.f * HALF + 6.f}, kEarth, {0.f, -0.5f, 0.f});
    // 34 metres, 2 more than the inside, so each full wall runs to the outer face of its
    // neighbours and the corners are closed.
    const float wall = 2.f * HALF + 2.f;
    Solid("North Wall", t, {wall, WALL_HEIGHT, 1.f}, kRock, {0.f, WALL_HEIGHT * 0.5f, HALF + 0.5f});
    Solid("East Wall", t, {1.f, WALL_HEIGHT, wall}, kRock, {HALF + 0.5f, WALL_HEIGHT * 0.5f, 0.f});
    Solid("West Wall", t, {1.f, WALL_HEIGHT, wall}, kRock, {-HALF - 0.5f, WALL_HEIGHT * 0.5f, 0.f});
    // Each piece is (34 - 4) / 2 = 15 long and centred 9.5 from the middle. It runs from 2 to 17,
    // leaving the 4 metre gap free.
    const float piece = (wall - GAP) * 0.5f;
    for (float side : {-1.f, 1.f})
        Solid("South Wall", t, {piece, WALL_HEIGHT, 1.f}, kRock,
              {side * (GAP * 0.5f + piece * 0.5f), WALL_HEIGHT * 0.5f, -HALF - 0.5f});
    // Boulders along the walls and moss on the floor, so it reads as a den dug into the hillside.
    for (int i = 0; i < 7; ++i) {
        // Steps evenly from -14 to 14. The size cycles through 0.8, 1.3 and 1.05, so the row looks
        // uneven yet is the same on every run.
        const float u = -HALF + 2.f + static_cast<float>(i) * (2.f * HALF - 4.f) / 6.f;
        const float s = 0.8f + 0.25f * static_cast<float>((i * 5) % 3);
        Shape("Boulder", t, ProceduralMeshes::Sphere(1.f, 10, 8), kRock, {u, 0.2f, HALF - 0.3f},
              {1.3f * s, 0.9f * s, 0.8f * s});
        Shape("Boulder", t, ProceduralMeshes::Sphere(1.f, 10, 8), kRock, {-HALF + 0.3f, 0.2f, u},
              {0.8f * s, 0.8f * s, 1.2f * s});
        // The negated u runs this row the other way, so the east side is not a mirror image of the
        // west.
        Shape("Boulder", t, ProceduralMeshes::Sphere(1.f, 10, 8), kRock, {HALF - 0.3f, 0.2f, -u},
              {0.8f * s, 1.f * s, 1.2f * s});
    }
    const Color moss(0.33f, 0.42f, 0.2f, 1.f);
    // The discs' tops lie 0.02 above the floor; level with it, the two surfaces would flicker.
    for (const Vector3& p : {Vector3(-6.f, 0.01f, 4.f), Vector3(6.f, 0.01f, 5.f), Vector3(-4.f, 0.01f, -9.f),
                             Vector3(7.f, 0.01f, -10.f), Vector3(0.f, 0.01f, 9.f)})
        Shape("Moss", t, ProceduralMeshes::Cylinder(2.2f, 0.02f, 18), moss, p, {1.f, 1.f, 0.7f});

    // The way out: a glowing gap in the south wall.
    GameObject* arch = Shape("Way Out", t, ProceduralMeshes::Box({GAP + 0.6f, 0.4f, 1.2f}), kWood,
                             {0.f, WALL_HEIGHT + 0.2f, -HALF - 0.5f});
    // The beam's centre is at WALL_HEIGHT + 0.2, so this offset brings the glow down to 0.2 above
    // the floor.
    Sparkle(arch, Color(0.6f, 1.f, 0.6f, 0.9f), {0.f, -WALL_HEIGHT, 0.f}, 1.4f);

    GameObject* arrivalGo = GameObject::Create("Arrival");
    arrivalGo->transform()->SetParent(t, false);
    // At z -12 the player arrives 4.2 metres inside the exit trigger's near face at -16.2, so
    // arriving does not set it off.
    arrivalGo->transform()->SetLocalPosition({0.f, 0.1f, -HALF + 4.f});
    auto* arrival = arrivalGo->AddComponent<OnLevelLoadTeleport>();
    arrival->sceneName = SCENE;
    den.arrival = arrival;

    GameObject* exitGo = GameObject::Create("Exit");
    exitGo->transform()->SetParent(t, false);
    exitGo->transform()->SetLocalPosition({0.f, 1.5f, -HALF - 0.8f});
    auto* exitBox = exitGo->AddComponent<BoxCollider>();
    exitBox->isTrigger = true;
    // As wide as the gap and from the floor up to 3, starting 0.2 beyond the walls' inner face:
    // the player has to step into the opening to leave.
    exitBox->size = Vector3(GAP, 3.f, 1.2f);
    auto* exit = exitGo->AddComponent<OnLevelTeleportBack>();
    exit->teleport.Reset(arrival);
    den.exit = exit;

    // The interface: the buy panel, the message line and the first visit's message.
    den.canvas = UiKit::Canvas("Home Canvas", UI_ORDER);
    Transform* ui = den.canvas->transform();
    const Panel panel = BuyPanel(ui);
    engine::Image* line = UiKit::Image(ui, "Home Message", {700.f, 48.f}, UiKit::kPanel, 14.f);
    line->raycastTarget = false;
    UiKit::Place(line->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 212.f}, {700.f, 48.f});
    Text* lineText = UiKit::Label(line->transform(), "Text", "", 26, {680.f, 44.f});
    lineText->raycastTarget = false;
    UiKit::Place(lineText->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {680.f, 44.f});
    // Hidden until there is something to say. The fading component therefore sits on the canvas,
    // which stays active, and not on the line that is switched off.
    line->gameObject()->SetActive(false);
    auto* message = den.canvas->AddComponent<Mossgrove::Game::GUITextFadeOut>();
    message->textUI.Reset(lineText);
    message->objectToFade.Reset(line->gameObject());

    // Low in the middle, where the buy panel (kept hidden while it is up) would be: clear of the
    // HUD's button column at the top left and the eat button at the bottom right.
    engine::Image* tutor = UiKit::Image(ui, "Home Tutor", {640.f, 220.f}, UiKit::kPanel, 18.f);
    UiKit::Place(tutor->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 48.f}, {640.f, 220.f});
    Text* tutorText = UiKit::Label(tutor->transform(), "Text", "", 22, {590.f, 150.f}, TextAnchor::UpperLeft);
    UiKit::Place(tutorText->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -20.f}, {590.f, 150.f});
    Button* close = UiKit::Button(tutor->transform(), "Close Button", "close", {200.f, 56.f});
    UiKit::Place(close->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 16.f}, {200.f, 56.f});

    GameObject* holder = GameObject::Create("Improvements");
    holder->transform()->SetParent(t, false);
    // Kept inactive while the controller and spots are added, and switched on at the end, so none
    // of them starts running before its references are set.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<ImprovementController>();
    controller->buyButton.Reset(panel.buy);
    controller->buyPanel.Reset(panel.panel);
    controller->improvementNameText.Reset(panel.name);
    controller->improvementStatsText.Reset(panel.stats);
    controller->improvementPriceText.Reset(panel.price);
    controller->message.Reset(message);
    controller->homeTutorMessage.Reset(tutor->gameObject());
    controller->homeTutorText.Reset(tutorText);
    controller->closeTutorButton.Reset(close);
    for (const Spot& s : spots) {
        GameObject* go = GameObject::Create("Spot " + s.improvement);
        go->transform()->SetParent(holder->transform(), false);
        // Spots lie on the floor, with the authored pair used as x and z.
        go->transform()->SetLocalPosition({s.at.x, 0.f, s.at.y});
        go->transform()->SetLocalRotation(Quat::Euler(0.f, s.yaw, 0.f));
        go->transform()->SetLocalScale(Vector3(s.scale));
        auto* volume = go->AddComponent<SphereCollider>();
        volume->isTrigger = true;
        // At floor level this sphere, centred 0.8 up, still reaches about 1.39, past the fence at
        // 1.3, so a player beside the fence is on the spot. A larger fence would need a larger
        // radius.
        volume->radius = SPOT_RADIUS;
        volume->center = Vector3(0.f, 0.8f, 0.f);
        auto* spot = go->AddComponent<ImprovementObject>();
        spot->improvementName = s.improvement;
        // Fence and model are both built whether or not the improvement is bought, and the spot
        // holds a reference to each.
        spot->fenceModel.Reset(Fence(go->transform(), 1.3f));
        spot->improvementModel.Reset(BuildModel(go->transform(), s.model));
    }
    holder->SetActive(true);
    den.controller = controller;
    return den;
}

}  // namespace Mossgrove::Data::Home
