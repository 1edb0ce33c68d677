/*
 * Builds the quest givers in the world and the quest windows on the canvas, then wires them
 * together. FromContent turns content entries into spots; Build places each spot on the map, has
 * BuildGiver make its figure, marker and portrait camera, and lays out the mission line and three
 * hidden windows. Last it puts the controllers on one inactive holder object, fills in their
 * references and switches it on, so they go live fully linked. The caller gets plain pointers to
 * the main pieces in Parts.
 */
#include "game/quests/QuestPrefabs.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ad/RewardVideoButton.h"
#include "game/data/ContentNode.h"
#include "game/flow/GameStateFinish.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/StarIcon.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestGiver.h"
#include "game/quests/QuestLoseGUIController.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldMap.h"

namespace Mossgrove::Data::Levels {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Scenes::UiKit;

namespace {

constexpr float TRIGGER_RADIUS = 3.f;
constexpr float MARKER_HEIGHT = 14.f;  // seen over the treetops from far off

// Gives every vertex the same colour. It overwrites the mesh it is handed, so shapes of different
// colours can't share one.
void Paint(engine::Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

// Makes one part with a mesh and a material of its own. The colour lives in the mesh's vertices;
// the material carries just the shader and the name. The position is local to the parent.
GameObject* Shape(const std::string& name, engine::Transform* parent, engine::MeshPtr mesh, const Color& c,
                  const Vector3& at, const char* shader, int layer) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    // Must come before the next line, which moves the mesh pointer away.
    Paint(*mesh, c);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>(shader);
    material->name = name;
    go->AddComponent<engine::MeshRenderer>(material);
    return go;
}

// Makes an upward stream of particles. The rate sets its density: 14 a second living 2 seconds
// each keep about 28 in the air, 6 a second about 12.
engine::ParticleSystem* Glow(const std::string& name, engine::Transform* parent, const Color& c, float rate,
                             float size, float height) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(Vector3(0.f, height, 0.f));
    go->transform()->SetLocalRotation(engine::Quat::Euler(-90.f, 0.f, 0.f));  // the cone points up
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->startColor = c;
    // The same colour at zero alpha, so a particle fades out over its life instead of vanishing at
    // full strength.
    fx->endColor = Color(c.r, c.g, c.b, 0.f);
    fx->rateOverTime = rate;
    fx->startSize = size;
    fx->startSpeed = 1.2f;
    fx->startLifetime = 2.f;
    fx->shapeRadius = 1.2f;
    fx->coneAngle = 10.f;
    return fx;
}

}  // namespace

// Keeps the order of the content, which is also the order of Parts::givers later. Numbers are read
// with their allowed range.
std::vector<QuestPrefabs::GiverSpot> QuestPrefabs::FromContent(const Data::ContentNode& root) {
    std::vector<GiverSpot> spots;
    for (const Data::ContentNode& e : root.Objects("givers")) {
        GiverSpot s;
        s.name = e.String("name");
        s.bearing = e.Float("bearing", {-360.f, 360.f});
        s.distance = e.Float("distance", {5.f, 280.f});
        const std::vector<float> robe = e.Floats("robe", {0.f, 1.f});
        // Checked before the next line reads robe[0] to robe[2]; it relies on Fail throwing, as a
        // shorter list would be read past its end.
        if (robe.size() != 3) e.Fail("robe", "a colour is 3 numbers (r, g, b)");
        s.robe = Color(robe[0], robe[1], robe[2], 1.f);
        spots.push_back(std::move(s));
    }
    if (spots.empty()) root.Fail("givers", "the world needs at least one quest giver");
    return spots;
}

// Builds one giver at a world position. The root stays inactive until QuestGiver has the
// references set here, so nothing on it runs half set up.
QuestGiver* QuestPrefabs::BuildGiver(const GiverSpot& spot, const Vector3& at, int layer) {
    GameObject* root = GameObject::Create(spot.name);
    root->SetActive(false);
    root->layer = layer;
    root->transform()->SetPosition(at);
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = TRIGGER_RADIUS;
    // Raised by 1, so with a radius of 3 the trigger spans heights from -2 to 4 around the root.
    trigger->center = Vector3(0.f, 1.f, 0.f);

    // The figure: a robed body and a head with a pale snout, turned to the player.
    GameObject* guy = GameObject::Create("Figure");
    // A node of its own, so the figure can turn without turning the marker or the trigger.
    guy->transform()->SetParent(root->transform(), false);
    Shape("Robe", guy->transform(), engine::ProceduralMeshes::Cone(0.7f, 1.8f, 20), spot.robe,
          Vector3(0.f, 0.f, 0.f), "Standard", layer);
    Shape("Head", guy->transform(), engine::ProceduralMeshes::Sphere(0.38f, 18, 12),
          Color(0.55f, 0.42f, 0.3f, 1.f), Vector3(0.f, 1.95f, 0.f), "Standard", layer);
    // The snout sits 0.33 toward +Z, which makes +Z the figure's front; the portrait camera counts
    // on that.
    Shape("Snout", guy->transform(), engine::ProceduralMeshes::Sphere(0.18f, 12, 8),
          Color(0.9f, 0.85f, 0.75f, 1.f), Vector3(0.f, 1.88f, 0.33f), "Standard", layer);

    // The marker: a tall gold pillar of light with a ball on top, unlit so it reads at dusk too.
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetParent(root->transform(), false);
    // With a height of 14 the pillar is placed at 2.6 + 7 = 9.6 and the beacon at 2.6 + 14 + 0.6 =
    // 17.2, well clear of the head at 1.95.
    Shape("Pillar", marker->transform(), engine::ProceduralMeshes::Cylinder(0.12f, MARKER_HEIGHT, 10),
          Color(1.f, 0.85f, 0.25f, 1.f), Vector3(0.f, 2.6f + MARKER_HEIGHT * 0.5f, 0.f), "Unlit", layer);
    Shape("Beacon", marker->transform(), engine::ProceduralMeshes::Sphere(0.9f, 16, 10),
          Color(1.f, 0.75f, 0.1f, 1.f), Vector3(0.f, 2.6f + MARKER_HEIGHT + 0.6f, 0.f), "Unlit", layer);

    engine::ParticleSystem* glow =
        Glow("Glow", root->transform(), Color(1.f, 0.9f, 0.4f, 0.8f), 14.f, 0.3f, 0.1f);
    engine::ParticleSystem* glow2 =
        Glow("Glow Sparks", root->transform(), Color(0.6f, 1.f, 0.6f, 0.9f), 6.f, 0.15f, 1.f);

    // The portrait camera, in front of the face, off until a proposal renders it once.
    GameObject* camGo = GameObject::Create("Portrait Camera");
    // A child of the figure, so it stays in front of the face when the figure turns. It stands 3
    // units out on +Z, yawed 180 degrees to look back.
    camGo->transform()->SetParent(guy->transform(), false);
    camGo->transform()->SetLocalPosition(Vector3(0.f, 1.75f, 3.f));
    camGo->transform()->SetLocalRotation(engine::Quat::Euler(5.f, 180.f, 0.f));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 35.f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 60.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.42f, 0.6f, 0.5f, 1.f);
    cam->depth = -10.f;
    cam->SetEnabled(false);

    auto* giver = root->AddComponent<QuestGiver>();
    giver->giverCamera.Reset(cam);
    giver->questGiverTrigger.Reset(trigger);
    giver->billBoard.Reset(marker);
    giver->glowFxParticles.Reset(glow);
    giver->glowFxParticles2.Reset(glow2);
    giver->giverGuyTransform.Reset(guy->transform());
    // The giver's own parts are all set by now; questController is still empty and is filled in at
    // the end of Build.
    root->SetActive(true);
    return giver;
}

// Works in the order givers, windows, controllers, because the controllers take pointers to the
// rest. The givers' link back to their controller has to wait until it exists.
QuestPrefabs::Parts QuestPrefabs::Build(const std::vector<GiverSpot>& spots, const World::WorldMap& map,
                                        const Vector3& start, engine::Transform* canvas,
                                        Game::GameTimeController* time, int layer) {
    Parts parts;
    // A map of size 600 gives 300 - 40 = 260, so givers stay between -260 and 260 on x and z.
    const float half = map.settings().size * 0.5f - 40.f;  // inside the mountain rim
    for (const GiverSpot& s : spots) {
        // Bearing 0 gives +Z and 90 gives +X: a spot at bearing 90 and distance 50 lies 50 units
        // from the start along +X.
        const float rad = s.bearing * engine::Mathf::Deg2Rad;
        const Vector3 dir(std::sin(rad), 0.f, std::cos(rad));
        Vector3 at = start + dir * s.distance;
        // A dry spot stays where it is. A wet one at 100 moves to 104, 108 and so on, to 296 at
        // most, so the loop ends even where the water goes on.
        for (float d = s.distance; d < s.distance + 200.f && map.IsUnderWater(at.x, at.z); d += 4.f)
            at = start + dir * d;
        at.x = std::clamp(at.x, -half, half);
        at.z = std::clamp(at.z, -half, half);
        // Read last, from the final x and z; a height taken before the clamp could belong to
        // another place.
        at.y = map.HeightAt(at.x, at.z);
        parts.givers.push_back(BuildGiver(s, at, layer));
    }

    // The mission line, at the top of the screen under the HUD's bars.
    GameObject* missionCanvas = UiKit::Canvas("Mission Canvas", 5);
    engine::Text* mission = UiKit::Label(missionCanvas->transform(), "Mission", "", 26, {720.f, 40.f},
                                         engine::TextAnchor::MiddleCenter, UiKit::kGold);
    mission->fontStyle = engine::Text::FontStyle::Bold;
    UiKit::Place(mission->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -86.f}, {720.f, 40.f});

    // The proposal: the portrait on the left, the task on the right, accept and decline below.
    const Vector2 size{680.f, 420.f};
    GameObject* proposal = UiKit::Window(canvas, "Quest Proposal", size, "quest.title");
    engine::Transform* panel = UiKit::PanelOf(proposal);
    GameObject* frame = UiKit::Element("Portrait", panel, {256.f, 256.f});
    // On a panel 680 wide the portrait covers x from 32 to 288 and the task from 310 to 650, which
    // leaves 22 between them.
    UiKit::Place(frame, {0.f, 0.5f}, {0.f, 0.5f}, {32.f, 10.f}, {256.f, 256.f});
    auto* portrait = frame->AddComponent<engine::RawImage>();
    engine::Text* task = UiKit::Label(panel, "Task", "", 26, {340.f, 220.f}, engine::TextAnchor::MiddleLeft);
    task->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
    UiKit::Place(task->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-30.f, 20.f}, {340.f, 220.f});
    engine::Button* accept = UiKit::Button(panel, "Accept", "quest.accept", {220.f, 60.f});
    // Centres 240 apart and buttons 220 wide leave a gap of 20 between accept and cancel.
    UiKit::Place(accept->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {120.f, 24.f}, {220.f, 60.f});
    engine::Button* cancel =
        UiKit::Button(panel, "Cancel", "quest.cancel", {220.f, 60.f}, UiKit::kButtonQuiet);
    UiKit::Place(cancel->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {-120.f, 24.f}, {220.f, 60.f});
    proposal->SetActive(false);

    // The quest-won window: three stars, the coins and experience, the doubling video, resume.
    GameObject* won = UiKit::Window(canvas, "Quest Won", {600.f, 440.f}, "quest.won");
    engine::Transform* wonPanel = UiKit::PanelOf(won);
    engine::Image* stars[3];
    for (int i = 0; i < 3; ++i) {
        engine::Image* star =
            UiKit::Image(wonPanel, "Star " + std::to_string(i + 1), {92.f, 92.f}, Color::white());
        star->texture = Game::StarIcon::Texture();
        star->preserveAspect = true;
        star->raycastTarget = false;
        // The stars land at x -120, 0 and 120, the middle one 20 higher than its neighbours.
        UiKit::Place(star->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f},
                     {(i - 1) * 120.f, i == 1 ? -140.f : -160.f}, {92.f, 92.f});
        stars[i] = star;
    }
    engine::Text* coinsCaption = UiKit::Localized(wonPanel, "Coins Caption", "quest.coins", 24, {200.f, 34.f},
                                                  engine::TextAnchor::MiddleRight);
    // The caption ends 10 left of the middle and the number starts 10 right of it, so the gap
    // stays the same however long the number is. The experience row repeats this 40 lower.
    UiKit::Place(coinsCaption->gameObject(), {0.5f, 0.5f}, {1.f, 0.5f}, {-10.f, -30.f}, {200.f, 34.f});
    engine::Text* money =
        UiKit::Label(wonPanel, "Coins", "0", 30, {160.f, 34.f}, engine::TextAnchor::MiddleLeft, UiKit::kGold);
    money->fontStyle = engine::Text::FontStyle::Bold;
    UiKit::Place(money->gameObject(), {0.5f, 0.5f}, {0.f, 0.5f}, {10.f, -30.f}, {160.f, 34.f});
    engine::Text* xpCaption = UiKit::Localized(wonPanel, "Xp Caption", "quest.xp", 24, {200.f, 34.f},
                                               engine::TextAnchor::MiddleRight);
    UiKit::Place(xpCaption->gameObject(), {0.5f, 0.5f}, {1.f, 0.5f}, {-10.f, -70.f}, {200.f, 34.f});
    engine::Text* xp = UiKit::Label(wonPanel, "Xp", "0", 30, {160.f, 34.f}, engine::TextAnchor::MiddleLeft);
    xp->fontStyle = engine::Text::FontStyle::Bold;
    UiKit::Place(xp->gameObject(), {0.5f, 0.5f}, {0.f, 0.5f}, {10.f, -70.f}, {160.f, 34.f});
    engine::Button* twice = UiKit::Button(wonPanel, "Double Reward", "quest.double", {240.f, 60.f});
    UiKit::Place(twice->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {-130.f, 24.f}, {240.f, 60.f});
    auto* video = twice->gameObject()->AddComponent<Ad::RewardVideoButton>();
    engine::Button* resume = UiKit::Button(wonPanel, "Resume", "continue", {220.f, 60.f});
    // The rect goes to the finish controller along with the button, so the button can be moved as
    // well as pressed.
    engine::RectTransform* resumeRect =
        UiKit::Place(resume->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {130.f, 24.f}, {220.f, 60.f});
    won->SetActive(false);

    // The quest-lost window (a lost race): the message and a continue button.
    GameObject* lost = UiKit::Window(canvas, "Quest Lost", {560.f, 320.f}, "quest.lost");
    engine::Transform* lostPanel = UiKit::PanelOf(lost);
    engine::Text* lostText = UiKit::Label(lostPanel, "Message", "", 26, {500.f, 120.f});
    UiKit::Place(lostText->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 10.f}, {500.f, 120.f});
    engine::Button* lostContinue = UiKit::Button(lostPanel, "Continue", "continue", {220.f, 60.f});
    UiKit::Place(lostContinue->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 24.f}, {220.f, 60.f});
    lost->SetActive(false);

    // Inactive while components are added and wired, so none of them starts with empty references.
    GameObject* holder = GameObject::Create("Quests");
    holder->SetActive(false);
    auto* finish = holder->AddComponent<Game::GameStateFinish>();
    finish->winMenu.Reset(won);
    finish->time.Reset(time);
    finish->moneyText.Reset(money);
    finish->xpText.Reset(xp);
    finish->resumeButton.Reset(resume);
    finish->doubleRewardButton.Reset(video);
    finish->resumeButtonRectTr.Reset(resumeRect);
    finish->star1.Reset(stars[0]);
    finish->star2.Reset(stars[1]);
    finish->star3.Reset(stars[2]);
    auto* lose = holder->AddComponent<QuestLoseGUIController>();
    lose->gameTime.Reset(time);
    lose->loseGUIwindow.Reset(lost);
    lose->loseText.Reset(lostText);
    lose->continueButton.Reset(lostContinue);
    auto* gui = holder->AddComponent<QuestGUIController>();
    gui->missionText.Reset(mission);
    gui->timeController.Reset(time);
    gui->questProposalWindow.Reset(proposal);
    gui->questText.Reset(task);
    gui->acceptButton.Reset(accept);
    gui->cancelButton.Reset(cancel);
    gui->giverAvatar.Reset(portrait);
    gui->loseGUIController.Reset(lose);
    gui->winMenu.Reset(finish);
    auto* controller = holder->AddComponent<QuestController>();
    controller->questGUI.Reset(gui);
    // Links both ways: the controller gets its list and each giver its controller. This comes
    // before the holder goes live, so the controller starts with the full list.
    for (QuestGiver* g : parts.givers) {
        controller->questGivers.emplace_back(g);
        g->questController.Reset(controller);
    }
    holder->SetActive(true);

    parts.controller = controller;
    parts.gui = gui;
    parts.finish = finish;
    parts.winWindow = won;
    parts.proposalWindow = proposal;
    return parts;
}

}  // namespace Mossgrove::Data::Levels
