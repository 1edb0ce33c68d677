/*
 * Builds in code the pooled animals of the family and the interface that manages them.
 * RegisterTemplates makes the candidate and baby through BuildMember and gives them to the object
 * pool under FamilySpawner's names. Build then creates the spawners, the HUD button and message
 * line, the controller, the family screen and the skin menu, handing each object to the later ones
 * that refer to it. Behaviours are added to inactive objects and activated once their references
 * are set, so whatever runs on waking finds them filled in. The row and card templates stay
 * hidden.
 */
#include "game/family/FamilyPrefabs.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/creatures/Bot.h"
#include "game/creatures/LevelDependentSpawner.h"
#include "game/family/Consort.h"
#include "game/family/CustomizationMate.h"
#include "game/family/FamilyChangeSkinMenu.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyElement.h"
#include "game/family/FamilyInfoController.h"
#include "game/family/FamilySkin.h"
#include "game/family/FamilySpawner.h"
#include "game/family/SkillUpgrade.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/flow/popup/PopupController.h"
#include "game/scenes/UiKit.h"

namespace Mossgrove::Family {

using namespace engine;
using Scenes::UiKit;

namespace {

// Sizes in canvas units. A 1140 wide row centred in the 1200 wide panel leaves 30 on each side;
// changing ROW also moves the list height in Build and the fixed column positions in RowTemplate.
constexpr Vector2 PANEL{1200.f, 760.f};
constexpr Vector2 ROW{1140.f, 92.f};
constexpr Vector2 SKIN_PANEL{760.f, 380.f};
constexpr Vector2 SKIN_CARD{160.f, 220.f};
const Color kPink{1.f, 0.45f, 0.7f, 1.f};
const Color kRowBack{1.f, 1.f, 1.f, 0.07f};
const Color kDimText{1.f, 1.f, 1.f, 0.7f};

// Reaches only the children attached at the time of the call, so anything parented later needs its
// own pass, as the marker does in BuildMember.
void SetLayerRecursive(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLayerRecursive(c->gameObject(), layer);
}

// The colour is written into the mesh itself, one entry per vertex, so a mesh passed here takes
// that colour wherever else it is used. This has to happen before the mesh is moved into the
// filter, after which the local pointer is empty.
GameObject* Shape(const std::string& name, Transform* parent, MeshPtr mesh, const Color& color,
                  const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    mesh->SetColors(std::vector<Color>(static_cast<std::size_t>(mesh->vertexCount()), color));
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto material = std::make_shared<Material>("Unlit");
    material->name = name;
    go->AddComponent<MeshRenderer>(material);
    return go;
}

// A rosy beacon over the candidate: a heart of two balls and a point, and rising sparks.
GameObject* Marker(Transform* parent, float height) {
    GameObject* fx = GameObject::Create("Mate Marker");
    fx->transform()->SetParent(parent, false);
    fx->transform()->SetLocalPosition(Vector3(0.f, height, 0.f));
    Shape("Left", fx->transform(), ProceduralMeshes::Sphere(0.22f, 12, 8), kPink, {-0.16f, 0.1f, 0.f});
    Shape("Right", fx->transform(), ProceduralMeshes::Sphere(0.22f, 12, 8), kPink, {0.16f, 0.1f, 0.f});
    GameObject* tip =
        Shape("Tip", fx->transform(), ProceduralMeshes::Cone(0.34f, 0.42f, 12), kPink, {0.f, -0.02f, 0.f});
    // The half turn stands the cone on its head, so that its apex forms the lower end of the heart
    // under the two balls.
    tip->transform()->SetLocalRotation(Quat::Euler(180.f, 0.f, 0.f));
    GameObject* sparks = GameObject::Create("Sparks");
    // The sparks are first placed at the member's origin and turned to face upwards, then moved
    // under the marker with their world pose kept. They therefore rise from the animal's base
    // instead of from the heart, yet hide and show together with it. At speed 0.8 for 1.8 seconds
    // a spark travels about 1.44.
    sparks->transform()->SetParent(parent, false);
    sparks->transform()->SetLocalRotation(Quat::Euler(-90.f, 0.f, 0.f));
    sparks->transform()->SetParent(fx->transform(), true);
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->startColor = Color(1.f, 0.6f, 0.8f, 0.9f);
    ps->endColor = Color(1.f, 0.6f, 0.8f, 0.f);
    ps->rateOverTime = 8.f;
    ps->startSize = 0.18f;
    ps->startSpeed = 0.8f;
    ps->startLifetime = 1.8f;
    ps->shapeRadius = 0.6f;
    ps->coneAngle = 15.f;
    fx->SetActive(false);  // shown by the candidate on its first frame
    return fx;
}

}  // namespace

// Works on its own copy, so the parent's looks stay as they were. The factors change proportions
// only: a leg of 0.5 becomes 0.36, while a head of 0.2 grows to 0.27. The size field is left
// alone, so BuildMember gives a baby the same capsule and agent dimensions as an adult.
AnimalLooks FamilyPrefabs::BabyLooks(AnimalLooks l) {
    l.species += " cub";
    l.bodyLength *= 0.78f;
    l.bodyRadius *= 1.18f;
    l.bodyWidth *= 1.08f;
    l.legLength *= 0.72f;
    l.legRadius *= 1.15f;
    l.neckLength *= 0.6f;
    l.headRadius *= 1.35f;
    l.snoutLength *= 0.65f;
    l.eyeRadius *= 1.45f;
    l.earLength *= 1.1f;
    l.tailLength *= 0.7f;
    return l;
}

// Returns an inactive template. The root is switched off before any component is added, so the
// template does not act in the world while it is being put together or afterwards.
GameObject* FamilyPrefabs::BuildMember(const FamilyMemberDesc& d, const std::string& name) {
    const float size = d.looks.size;
    GameObject* root = AnimalBuilder::Build(d.looks, name);
    root->SetActive(false);
    SetLayerRecursive(root, d.layer);
    // No rigid body: like the bots, the member is moved by its controller and steered apart
    // from the others by its agent.
    auto* capsule = root->AddComponent<CapsuleCollider>();
    // The body scales with size and its centre is half its height, which puts the bottom of the
    // capsule at the root's origin. For size 1 that is a height of 0.95 with the centre at 0.475.
    capsule->radius = 0.3f * size;
    capsule->height = 0.95f * size;
    capsule->center = Vector3(0.f, capsule->height * 0.5f, 0.f);
    root->AddComponent<Animator>(AnimalAnimatorController::Build({}));
    auto* animal = root->AddComponent<AnimalController>();
    animal->walkSpeed.speed = d.walkSpeed;
    animal->trotSpeed.speed = d.trotSpeed;
    animal->runSpeed.speed = d.runSpeed;
    animal->swimSpeed.speed = d.swimSpeed;
    animal->groundLayers = d.groundLayers;
    auto* agent = root->AddComponent<NavMeshAgent>();
    // Wider than the capsule's 0.3, so agents steering around each other keep their bodies apart:
    // at size 1 each has 0.15 to spare.
    agent->radius = 0.45f * size;
    agent->height = 1.f * size;
    agent->speed = d.runSpeed;
    agent->stoppingDistance = d.followDistance;
    auto* ai = root->AddComponent<AnimalAIControl>();
    ai->runDistance = 8.f;
    root->AddComponent<Game::Bot>();  // the pool hands it out through the spawner
    root->AddComponent<SkillUpgrade>();
    root->AddComponent<CustomizationMate>();
    if (d.candidate) {
        // A trigger, so it detects without blocking movement. Unlike the capsule, its radius and
        // centre do not scale with size: the distance is the one given in the description for a
        // small animal and a large one alike.
        auto* zone = root->AddComponent<SphereCollider>();
        zone->isTrigger = true;
        zone->radius = d.candidateRadius;
        zone->center = Vector3(0.f, 0.5f, 0.f);
        auto* consort = root->AddComponent<Consort>();
        GameObject* marker = Marker(root->transform(), 1.5f * size);
        // The first layer pass ran before the marker existed, so the marker and its parts get
        // their layer here.
        SetLayerRecursive(marker, d.layer);
        consort->fx.Reset(marker);
    }
    return root;
}

// A name the pool already holds is skipped, so calling this again is harmless, but the first
// description wins: a later call with other looks or speeds changes nothing while the old
// templates are registered. The scope object lives until the function returns and so spans both
// builds.
void FamilyPrefabs::RegisterTemplates(const FamilyMemberDesc& mate) {
    ObjectPool& pool = ObjectPool::Instance();
    PrefabScope scope;
    if (!pool.Has(FamilySpawner::CONSORT)) {
        FamilyMemberDesc d = mate;
        d.candidate = true;
        pool.Register(FamilySpawner::CONSORT, BuildMember(d, FamilySpawner::CONSORT));
    }
    if (!pool.Has(FamilySpawner::BABY)) {
        // The candidate flag is set explicitly in both branches, so the value in the caller's
        // description has no effect. The baby keeps the mate's speeds and layers and differs in
        // its looks.
        FamilyMemberDesc d = mate;
        d.candidate = false;
        d.looks = BabyLooks(mate.looks);
        pool.Register(FamilySpawner::BABY, BuildMember(d, FamilySpawner::BABY));
    }
}

namespace {

// With an empty key the label starts blank, to be filled with a value later; otherwise the key is
// localized and drawn dimmed. Anchor and pivot are both the middle of the left edge, so at.x is
// where the box begins, measured from the left of the parent.
Text* Caption(Transform* parent, const std::string& name, const std::string& key, int size, Vector2 box,
              Vector2 at, TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = key.empty() ? UiKit::Label(parent, name, "", size, box, align)
                          : UiKit::Localized(parent, name, key, size, box, align, kDimText);
    UiKit::Place(t->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, at, box);
    return t;
}

// One skill column: its name, its count and the + button.
Button* SkillColumn(Transform* row, const std::string& key, float x, Text*& count) {
    // Everything is measured from x: the count takes x to x + 60 and the button x + 66 to x + 104.
    // Columns stand 105 apart, so one column's button ends just 1 before the next column starts; a
    // wider button would run into it.
    Caption(row, key + " Label", key, 18, {110.f, 24.f}, {x, 18.f}, TextAnchor::MiddleCenter);
    count = Caption(row, key + " Count", "", 26, {60.f, 34.f}, {x, -16.f}, TextAnchor::MiddleCenter);
    count->fontStyle = Text::FontStyle::Bold;
    Button* plus = UiKit::Button(row, key + " Add", "", {38.f, 38.f}, UiKit::kButton, 26);
    // The button is made with an empty key and the sign is written straight onto its label, as it
    // needs no translation.
    if (Text* t = plus->GetComponentInChildren<Text>(true)) t->text = "+";
    UiKit::Place(plus->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {x + 66.f, -16.f}, {38.f, 38.f});
    return plus;
}

// Lays out one row by fixed offsets and records its parts in the FamilyElement, through which a
// copy of the row can be filled and wired. A part that is drawn here but not recorded there, such
// as a caption, keeps its text.
GameObject* RowTemplate(Transform* parent) {
    engine::Image* back = UiKit::Image(parent, "Family Row", ROW, kRowBack, 12.f);
    back->raycastTarget = false;
    UiKit::Place(back->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, ROW);
    Transform* row = back->transform();
    auto* e = back->gameObject()->AddComponent<FamilyElement>();

    GameObject* frame = UiKit::Element("Portrait", row, {72.f, 72.f});
    UiKit::Place(frame, {0.f, 0.5f}, {0.f, 0.5f}, {12.f, 0.f}, {72.f, 72.f});
    GameObject* pic = UiKit::Element("Picture", frame->transform(), {72.f, 72.f});
    RectTransform::Ensure(pic)->Stretch();
    auto* avatar = pic->AddComponent<RawImage>();
    avatar->raycastTarget = false;

    // Both signs occupy the same box, so a filled row should show one of them at most. The
    // template leaves both active and hands both to the FamilyElement.
    Text* male = Caption(row, "Male", "", 34, {30.f, 40.f}, {92.f, 16.f}, TextAnchor::MiddleCenter);
    male->text = "\u2642";
    male->color = Color(0.45f, 0.7f, 1.f, 1.f);
    Text* female = Caption(row, "Female", "", 34, {30.f, 40.f}, {92.f, 16.f}, TextAnchor::MiddleCenter);
    female->text = "\u2640";
    female->color = kPink;

    InputField* input = DefaultControls::CreateInputField(row, "Name Input", "", {230.f, 42.f});
    input->characterLimit = 16;
    if (Text* t = input->textComponent.get()) t->fontSize = 24;
    UiKit::Place(input->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {126.f, 18.f}, {230.f, 42.f});
    Text* name = Caption(row, "Name", "", 18, {230.f, 24.f}, {126.f, 18.f});
    name->gameObject()->SetActive(false);  // the field shows the name; the label is for builds without one

    // The boxes follow one another: the caption runs from 126 to 196, the level number from 196 to
    // 236, and the experience text starts at 236.
    Caption(row, "Level Label", "level", 18, {70.f, 26.f}, {126.f, -22.f});
    Text* level = Caption(row, "Level", "", 22, {40.f, 26.f}, {196.f, -22.f});
    level->fontStyle = Text::FontStyle::Bold;
    Text* xp = Caption(row, "Experience", "", 18, {130.f, 26.f}, {236.f, -22.f});
    xp->color = UiKit::kGold;

    Caption(row, "Points Label", "familyPoints", 18, {110.f, 24.f}, {356.f, 18.f}, TextAnchor::MiddleCenter);
    Text* points = Caption(row, "Points", "", 28, {110.f, 34.f}, {356.f, -16.f}, TextAnchor::MiddleCenter);
    points->fontStyle = Text::FontStyle::Bold;
    points->color = UiKit::kGold;
    // SkillColumn returns the button and passes the count label back through its last argument, so
    // these pointers are set by the three calls below.
    Text *life = nullptr, *energy = nullptr, *attack = nullptr;
    Button* addLife = SkillColumn(row, "familyLife", 465.f, life);
    Button* addEnergy = SkillColumn(row, "familyEnergy", 570.f, energy);
    Button* addAttack = SkillColumn(row, "familyAttack", 675.f, attack);

    // Right of the skill columns, never over them: a press there must reach the + buttons.
    Button* feed = UiKit::Button(row, "Feed Button", "familyFeed", {100.f, 52.f}, UiKit::kButton, 20);
    // Placed from the right edge of the 1140 wide row: this button covers 800 to 900, the baby
    // button 908 to 1018 and the skin button 1026 to 1126. The last + button ends at 779, which
    // leaves a gap of 21.
    UiKit::Place(feed->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-240.f, 0.f}, {100.f, 52.f});
    Button* baby = UiKit::Button(row, "Baby Button", "familyMakeBaby", {110.f, 52.f},
                                 Color(0.7f, 0.35f, 0.55f, 1.f), 20);
    UiKit::Place(baby->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-122.f, 0.f}, {110.f, 52.f});
    Button* skin = UiKit::Button(row, "Skin Button", "familySkin", {100.f, 52.f}, UiKit::kButtonQuiet, 20);
    UiKit::Place(skin->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-14.f, 0.f}, {100.f, 52.f});

    e->nameInput.Reset(input);
    e->avatar.Reset(avatar);
    e->maleSymbol.Reset(male->gameObject());
    e->femaleSymbol.Reset(female->gameObject());
    e->nameText.Reset(name);
    // Counts and buttons are paired by skill, not by position: on screen the columns run life,
    // energy, attack, while the assignments here start with attack.
    e->availableSkillPtsText.Reset(points);
    e->attackSkillPtsText.Reset(attack);
    e->energySkillPtsText.Reset(energy);
    e->lifeSkillPtsText.Reset(life);
    e->currentLevelText.Reset(level);
    e->xpToGetNextLvlText.Reset(xp);
    e->makeBabyBtn.Reset(baby);
    e->feedBtn.Reset(feed);
    e->addAttackSkillBtn.Reset(addAttack);
    e->addEnergySkillBtn.Reset(addEnergy);
    e->addLifeSkillBtn.Reset(addLife);
    e->changeSkinBtn.Reset(skin);
    // The template hangs on the panel, not in the list, and is hidden, so it neither shows nor
    // takes up a place among the laid-out rows.
    back->gameObject()->SetActive(false);
    return back->gameObject();
}

// The whole card is a button with the buy button inside it. The picture and the tick's background
// ignore raycasts, so a press on them goes through to the card.
GameObject* SkinCardTemplate(Transform* parent) {
    Button* card = UiKit::Button(parent, "Skin Card", "", SKIN_CARD, Color(1.f, 1.f, 1.f, 0.1f), 20);
    UiKit::Place(card->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, SKIN_CARD);
    Transform* c = card->transform();
    auto* s = card->gameObject()->AddComponent<FamilySkin>();
    GameObject* pic = UiKit::Element("Picture", c, {120.f, 120.f});
    UiKit::Place(pic, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -14.f}, {120.f, 120.f});
    auto* avatar = pic->AddComponent<RawImage>();
    avatar->raycastTarget = false;
    engine::Image* tick = UiKit::Image(c, "Tick", {40.f, 40.f}, UiKit::kButton, 20.f);
    tick->raycastTarget = false;
    UiKit::Place(tick->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-6.f, -6.f}, {40.f, 40.f});
    Text* mark = UiKit::Label(tick->transform(), "Mark", "\u2713", 28, {40.f, 40.f});
    mark->rectTransform()->Stretch();
    Text* price = UiKit::Label(c, "Price", "", 22, {140.f, 28.f}, TextAnchor::MiddleCenter, UiKit::kGold);
    price->fontStyle = Text::FontStyle::Bold;
    // The heights add up to the card's 220: 14 above the picture, 120 for it, 28 for the price, a
    // gap of 4, 44 for the buy button and 10 below. Enlarging one part means shrinking another or
    // raising SKIN_CARD.
    UiKit::Place(price->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 58.f}, {140.f, 28.f});
    Button* buy = UiKit::Button(c, "Buy Button", "buy", {130.f, 44.f}, UiKit::kButton, 20);
    UiKit::Place(buy->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 10.f}, {130.f, 44.f});
    s->tick.Reset(tick);
    s->avatar.Reset(avatar);
    s->currentSkinBtn.Reset(card);
    s->buySkinBtn.Reset(buy);
    s->priceText.Reset(price);
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

// Sits 12 in from the panel's top right corner. No handler is attached here; the caller passes the
// button on to whatever should react to it.
Button* CloseButton(Transform* panel) {
    Button* close = UiKit::Button(panel, "Close Button", "", {48.f, 48.f}, UiKit::kButtonQuiet, 30);
    if (Text* t = close->GetComponentInChildren<Text>(true)) t->text = "\u2715";
    UiKit::Place(close->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-12.f, -12.f}, {48.f, 48.f});
    return close;
}

// The fade lives on a separate holder because the text object itself is switched off between
// messages, and a behaviour on an inactive object gets no updates. The pivot is the centre, so at
// gives the middle of the line relative to the anchor: 150 below the top for the HUD, 34 above the
// bottom for the family screen.
Game::GUITextFadeOut* MessageLine(Transform* parent, const std::string& name, Vector2 at, Vector2 anchor) {
    Text* text = UiKit::Label(parent, name, "", 26, {1000.f, 40.f}, TextAnchor::MiddleCenter, UiKit::kGold);
    text->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(text->gameObject(), anchor, {0.5f, 0.5f}, at, {1000.f, 40.f});
    GameObject* holder = GameObject::Create(name + " Fade");
    holder->SetActive(false);
    auto* fade = holder->AddComponent<Game::GUITextFadeOut>();
    fade->textUI.Reset(text);
    fade->objectToFade.Reset(text->gameObject());
    holder->SetActive(true);
    text->gameObject()->SetActive(false);
    return fade;
}

}  // namespace

// The order follows the references: the mate spawner goes into the family spawner, that into the
// controller, and the controller into the screen. Parts holds plain pointers and does not keep the
// objects alive.
FamilyPrefabs::Parts FamilyPrefabs::Build(const FamilySpawnerDesc& sd, Transform* hudCanvas,
                                          Game::GameTimeController* time, Button* openButton,
                                          Game::PopupController* popups) {
    Parts parts;
    // The mate candidate's spawner: one at a time while the player has no mate.
    GameObject* mateGo = GameObject::Create("Mate Spawner");
    // The spawner looks for the player when it wakes, so it is held inactive until its radii,
    // masks and popup are set.
    mateGo->SetActive(false);
    auto* mate = mateGo->AddComponent<Game::LevelDependentSpawner>();
    // Must be the name under which RegisterTemplates pools the candidate, hence the shared
    // constant.
    mate->consortName = FamilySpawner::CONSORT;
    mate->spawnTime = sd.spawnTime;
    mate->spawnMinRadius = sd.spawnMinRadius;
    mate->spawnMaxRadius = sd.spawnMaxRadius;
    mate->spawnDestroyRadius = sd.spawnDestroyRadius;
    mate->raycastMask = sd.raycastMask;
    mate->allowToSpawnMask = sd.allowToSpawnMask;
    mate->popup.Reset(popups);
    mateGo->SetActive(true);
    parts.mateSpawner = mate;

    GameObject* spawnerGo = GameObject::Create("Family Spawner");
    spawnerGo->SetActive(false);
    auto* family = spawnerGo->AddComponent<FamilySpawner>();
    family->spawner.Reset(mate);
    spawnerGo->SetActive(true);
    parts.familySpawner = family;

    // On the HUD: the make-family button over the candidate and the line that greets the family.
    Button* make = UiKit::Button(hudCanvas, "Make Family Button", "familyMakeFamily", {300.f, 70.f},
                                 Color(0.75f, 0.33f, 0.55f, 1.f), 26);
    UiKit::Place(make->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 150.f}, {300.f, 70.f});
    parts.makeFamily = make;
    Game::GUITextFadeOut* line = MessageLine(hudCanvas, "Family Message", {0.f, -150.f}, {0.5f, 1.f});

    GameObject* controllerGo = GameObject::Create("Family");
    controllerGo->SetActive(false);
    auto* controller = controllerGo->AddComponent<FamilyController>();
    controller->familySpawner.Reset(family);
    controller->message.Reset(line);
    controller->makeFamily.Reset(make);
    controllerGo->SetActive(true);
    parts.controller = controller;

    // The family screen and, over it, the skin menu.
    parts.canvas = UiKit::Canvas("Family Canvas", SCREEN_ORDER);
    parts.window = UiKit::Window(parts.canvas->transform(), "Family Window", PANEL, "familyTitle");
    Transform* panel = UiKit::PanelOf(parts.window);
    if (auto* back = panel->GetComponent<engine::Image>()) back->color.a = 0.97f;
    parts.close = CloseButton(panel);
    // Six rows and five gaps of 8 make 6 * 92 + 40 = 592, enough for the player, a mate and
    // MAX_BABIES of 4. Starting 92 below the top of the 760 high panel, the list ends 76 above the
    // bottom; the message line reaches up to 54, so the two do not touch.
    const float listHeight = 6.f * ROW.y + 5.f * 8.f;
    GameObject* list = UiKit::Element("Members", panel, {ROW.x, listHeight});
    UiKit::Place(list, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -92.f}, {ROW.x, listHeight});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 8.f;
    // The layout only positions the rows. With size control and expansion off, each keeps the size
    // given by ROW.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    GameObject* row = RowTemplate(panel);
    Game::GUITextFadeOut* screenLine = MessageLine(panel, "Screen Message", {0.f, 34.f}, {0.5f, 0.f});

    parts.skinWindow = UiKit::Window(parts.canvas->transform(), "Family Skins", SKIN_PANEL, "familySkin");
    Transform* skinPanel = UiKit::PanelOf(parts.skinWindow);
    parts.closeSkins = CloseButton(skinPanel);
    // The strip is 720 wide. Four cards of 160 with three gaps of 20 take 700 and fit; a fifth
    // would need 880.
    GameObject* cards = UiKit::Element("Skins", skinPanel, {SKIN_PANEL.x - 40.f, SKIN_CARD.y});
    UiKit::Place(cards, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 30.f}, {SKIN_PANEL.x - 40.f, SKIN_CARD.y});
    auto* cardLayout = cards->AddComponent<HorizontalLayoutGroup>();
    cardLayout->spacing = 20.f;
    cardLayout->childControlWidth = cardLayout->childControlHeight = false;
    cardLayout->childForceExpandWidth = cardLayout->childForceExpandHeight = false;
    cardLayout->childAlignment = TextAnchor::MiddleCenter;
    GameObject* card = SkinCardTemplate(skinPanel);
    // Both windows start closed, and are hidden before the behaviours that open them are
    // activated.
    parts.skinWindow->SetActive(false);
    parts.window->SetActive(false);

    // The menu and screen behaviours sit on objects of their own, outside the windows they
    // control. On a window they would stop along with it when it is hidden, and the screen could
    // no longer react to its open button.
    GameObject* menuGo = GameObject::Create("Family Skin Menu");
    menuGo->SetActive(false);
    auto* menu = menuGo->AddComponent<FamilyChangeSkinMenu>();
    menu->familyScreen.Reset(parts.window);
    menu->familySkinElementTemplate.Reset(card);
    menu->container.Reset(cards->transform());
    menuGo->SetActive(true);

    GameObject* screenGo = GameObject::Create("Family Screen");
    screenGo->SetActive(false);
    auto* screen = screenGo->AddComponent<FamilyInfoController>();
    screen->rectFamily.Reset(RectTransform::Ensure(panel->gameObject()));
    screen->textMessage.Reset(screenLine);
    screen->familyController.Reset(controller);
    screen->familyElementTemplate.Reset(row);
    screen->familyScreen.Reset(parts.window);
    screen->container.Reset(list->transform());
    screen->openButton.Reset(openButton);
    screen->closeButton.Reset(parts.close);
    screen->time.Reset(time);
    // The screen refers to the menu, so the menu has to be built first.
    screen->changeSkinMenu.Reset(menu);
    screen->closeChangeSkinMenu.Reset(parts.closeSkins);
    screen->familyChangeSkinObj.Reset(parts.skinWindow);
    screenGo->SetActive(true);
    parts.screen = screen;
    return parts;
}

}  // namespace Mossgrove::Family
