/*
 * Assembles the looks shop, the first-run window and the player's dressing parts in code.
 * DressPlayer makes the component that BuildMenu hands to the skin page, and BuildFirstRun takes
 * BuildMenu's result, so that is the order of calls. The preview is a second animal far from the
 * world, filmed by its own camera into a texture that both windows show. The controllers sit on
 * holder objects outside the windows; a holder is switched off while its references are filled and
 * on once they are in place.
 */
#include "game/customization/CustomizationPrefabs.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ad/RewardVideoButton.h"
#include "game/customization/CustomizationCharacterRotation.h"
#include "game/customization/CustomizationHatController.h"
#include "game/customization/CustomizationLooks.h"
#include "game/customization/CustomizationMagicSignsController.h"
#include "game/customization/CustomizationPhenotype.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/customization/CustomizationSkinController.h"
#include "game/customization/PlayerCustomization.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/Tutorial.h"
#include "game/utils/EventTriggerCallbacks.h"

namespace Mossgrove::Menu::Customization {

using namespace engine;
using Scenes::UiKit;

namespace {

constexpr Vector2 PANEL{1200.f, 680.f};
// Side of the square preview picture, a little more than the 360 and 300 units it is shown at.
constexpr int PREVIEW_PIXELS = 384;
// Far below the world: the preview is drawn by its own camera only.
const Vector3 PREVIEW_SPOT{0.f, -400.f, 0.f};
constexpr const char* SIGN_NAME = "Magic Sign";

// The ring over the head that a magic sign lights up; hidden until a sign is worn.
MeshRenderer* SignOn(GameObject* animal, int layer) {
    // Without a "Head" bone the sign hangs on the animal itself, and the offset below then counts
    // from the animal's origin.
    Transform* head = CustomizationLooks::FindBone(animal->transform(), "Head");
    GameObject* go = GameObject::Create(SIGN_NAME);
    go->transform()->SetParent(head ? head : animal->transform(), false);
    go->transform()->SetLocalPosition({0.f, 0.32f, 0.02f});
    // The shared ring has radius 1, so this scale makes it 0.12 in the head's units, with a tube
    // of about 0.014.
    go->transform()->SetLocalScale({0.12f, 0.12f, 0.12f});
    go->AddComponent<MeshFilter>(CustomizationLooks::RingMesh());
    // A plain material to start with; on the preview's sign, InstantiateDress puts the catalogue's
    // material in its place.
    auto* r = go->AddComponent<MeshRenderer>(std::make_shared<Material>("Unlit"));
    go->layer = layer;
    go->SetActive(false);
    return r;
}

// Makes a camera that sees a single layer. Both points are given in the parent's space, so the
// camera keeps its view when the parent moves or turns.
Camera* LookCamera(const std::string& name, Transform* parent, Vector3 at, Vector3 lookAt, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    // LookAt takes a world point, hence the conversion. The position has to be set before, because
    // the direction is worked out from it.
    go->transform()->LookAt(parent->TransformPoint(lookAt));
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 30.f;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 20.f;
    // One bit per layer: layer 8 would give 256. Whatever this camera is to show must therefore be
    // put on that layer, children included.
    cam->cullingMask = 1u << static_cast<unsigned>(layer);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->depth = -10.f;
    cam->backgroundColor = Color(0.2f, 0.32f, 0.24f, 1.f);
    // Starts off and draws nothing until other code enables it.
    cam->SetEnabled(false);
    return cam;
}

Button* Arrow(Transform* parent, const std::string& name, const char* glyph, Vector2 anchor, Vector2 pos) {
    Button* b = UiKit::Button(parent, name, "", {56.f, 56.f}, UiKit::kButtonQuiet, 30);
    // The glyph goes straight into the label, as an arrow needs no translation. This relies on the
    // button having a Text below it.
    b->GetComponentInChildren<Text>(true)->text = glyph;
    UiKit::Place(b->gameObject(), anchor, {0.5f, 0.5f}, pos, {56.f, 56.f});
    return b;
}

// Carries the widgets of one row from PageRow to the controller that will drive them. Wire does
// this for the hat and sign pages; the skin page has fields of other names and is filled by hand
// in BuildMenu.
struct Page {
    Button* left;
    Button* right;
    Button* buy;
    Text* price;
    Text* number;
};

// "Coat   <  2 / 8  >   [coin] 300", the buy button under it.
Page PageRow(Transform* panel, const std::string& key, float y) {
    // Places are measured from the middle of the panel's top edge, so x grows to the right and y
    // is negative going down. For y = -190 the caption is centred at -150, the row at -190 and the
    // buy button at -244.
    const Vector2 a{0.5f, 1.f};
    Text* caption = UiKit::Localized(panel, key + " Caption", key, 26, {200.f, 40.f}, TextAnchor::MiddleLeft);
    caption->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(caption->gameObject(), a, {0.f, 0.5f}, {230.f, y + 40.f}, {200.f, 40.f});
    Page p;
    p.left = Arrow(panel, key + " Left", "\u2190", a, {260.f, y});
    p.number = UiKit::Label(panel, key + " Number", "", 24, {100.f, 50.f});
    UiKit::Place(p.number->gameObject(), a, {0.5f, 0.5f}, {335.f, y}, {100.f, 50.f});
    p.right = Arrow(panel, key + " Right", "\u2192", a, {410.f, y});
    engine::Image* coin = UiKit::Image(panel, key + " Coin", {20.f, 20.f}, UiKit::kGold, 10.f);
    // The coin is decoration and must not catch clicks.
    coin->raycastTarget = false;
    UiKit::Place(coin->gameObject(), a, {0.5f, 0.5f}, {455.f, y}, {20.f, 20.f});
    p.price = UiKit::Label(panel, key + " Price", "", 24, {80.f, 50.f}, TextAnchor::MiddleLeft, UiKit::kGold);
    UiKit::Place(p.price->gameObject(), a, {0.f, 0.5f}, {470.f, y}, {80.f, 50.f});
    // Under the row, where a price that grows to four digits leaves it alone.
    p.buy = UiKit::Button(panel, key + " Buy", "buy", {150.f, 44.f}, UiKit::kButton, 22);
    UiKit::Place(p.buy->gameObject(), a, {0.5f, 0.5f}, {335.f, y - 54.f}, {150.f, 44.f});
    return p;
}

// A template only over the page's type: it works for a controller that has these five fields,
// which the hat and sign pages get from their base class.
template <class T>
void Wire(T* page, const Page& p) {
    page->leftButtonChangeDress.Reset(p.left);
    page->rightButtonChangeDress.Reset(p.right);
    page->buyDressButton.Reset(p.buy);
    page->dressPriceText.Reset(p.price);
    page->dressNumberText.Reset(p.number);
}

}  // namespace

// Fits the player's animal with a hidden sign, a switched-off portrait camera and the component
// that uses both. The avatar image comes from the caller.
PlayerCustomization* CustomizationPrefabs::DressPlayer(GameObject* animal, RawImage* avatar,
                                                       int playerLayer) {
    MeshRenderer* sign = SignOn(animal, playerLayer);
    // In front of the face and a little to its side, looking back at it.
    Transform* head = CustomizationLooks::FindBone(animal->transform(), "Head");
    // LookCamera expects points in the animal's space, so the head's world position is converted.
    // Without a head a typical face position stands in, 0.85 up and 0.6 forward.
    const Vector3 face =
        head ? animal->transform()->InverseTransformPoint(head->position()) : Vector3(0.f, 0.85f, 0.6f);
    Camera* portrait = LookCamera("Portrait Camera", animal->transform(), face + Vector3(0.25f, 0.1f, 0.95f),
                                  face, playerLayer);
    auto* dressing = animal->AddComponent<PlayerCustomization>();
    dressing->avatar.Reset(avatar);
    dressing->cameraAvatar.Reset(portrait);
    // The argument true extends the search to inactive children.
    dressing->playerSkinnedMeshRenderer.Reset(animal->GetComponentInChildren<SkinnedMeshRenderer>(true));
    dressing->magicPlayer.Reset(sign);
    return dressing;
}

// Builds the preview stage first, then the window with its widgets, and last the controllers,
// which need references to both. The world cameras that exist at this moment lose the preview
// layer; one created later has to leave it out itself.
CustomizationPrefabs::Menu CustomizationPrefabs::BuildMenu(const AnimalLooks& looks, GameObject* player,
                                                           PlayerCustomization* dressing,
                                                           Game::GameTimeController* time, Button* openButton,
                                                           Button* openButton2, int playerLayer) {
    Menu m;
    // The preview: the player's kind of animal on a stage of its own, idling on real time.
    GameObject* stage = GameObject::Create("Preview Stage");
    stage->transform()->SetPosition(PREVIEW_SPOT);
    GameObject* model = AnimalBuilder::Build(looks, "Preview");
    // The model and its camera are separate children of the stage, so turning the model leaves the
    // camera where it is.
    model->transform()->SetParent(stage->transform(), false);
    model->transform()->SetLocalEulerAngles({0.f, 30.f, 0.f});
    auto* animator = model->AddComponent<Animator>(AnimalAnimatorController::Build({}));
    animator->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    MeshRenderer* previewSign = SignOn(model, PREVIEW_LAYER);
    // Comes after the sign is attached and covers the whole model; a part left on another layer
    // would be missing from the preview.
    CustomizationLooks::SetLayer(model, PREVIEW_LAYER);
    m.preview = model;
    Camera* cam = LookCamera("Preview Camera", stage->transform(), {0.f, 1.05f, 4.2f}, {0.f, 0.58f, 0.f},
                             PREVIEW_LAYER);
    // The camera draws into this texture instead of the screen. It is the link to the windows:
    // BuildFirstRun reads it from the camera again.
    cam->targetTexture = std::make_shared<RenderTexture>(PREVIEW_PIXELS, PREVIEW_PIXELS, 24);
    m.previewCamera = cam;
    // The world's cameras leave the stage out.
    for (Camera* c : Camera::allCameras())
        if (c != cam) c->cullingMask &= ~(1u << PREVIEW_LAYER);

    m.canvas = UiKit::Canvas("Looks Canvas", MENU_ORDER);
    m.window = UiKit::Window(m.canvas->transform(), "Looks Window", PANEL, "looks");
    Transform* panel = UiKit::PanelOf(m.window);
    if (auto* back = panel->GetComponent<engine::Image>()) back->color.a = 0.97f;

    // Middle: the turning model.
    auto* view = DefaultControls::CreateUIObject("Preview", panel, {360.f, 360.f})->AddComponent<RawImage>();
    view->texture = cam->targetTexture;
    UiKit::Place(view->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-20.f, 10.f}, {360.f, 360.f});
    // The view is centred at x = -20 and ends at y = -170. The arrows sit 90 to either side of
    // that centre, and with a half height of 28 their tops are at -182, just below the picture.
    Button* turnLeft = Arrow(panel, "Turn Left", "\u2190", {0.5f, 0.5f}, {-110.f, -210.f});
    Button* turnRight = Arrow(panel, "Turn Right", "\u2192", {0.5f, 0.5f}, {70.f, -210.f});

    // Top: the balance and the coins of a rewarded video.
    engine::Image* coin = UiKit::Image(panel, "Balance Icon", {26.f, 26.f}, UiKit::kGold, 13.f);
    coin->raycastTarget = false;
    UiKit::Place(coin->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {30.f, -54.f}, {26.f, 26.f});
    Text* money = UiKit::Label(panel, "Balance", "0", 32, {200.f, 44.f}, TextAnchor::MiddleLeft);
    money->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(money->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {64.f, -54.f}, {200.f, 44.f});
    Button* rewardButton =
        UiKit::Button(panel, "Reward Button", "getReward", {230.f, 56.f}, UiKit::kGold, 22);
    // Dark lettering, to stand out on the gold button.
    if (Text* t = rewardButton->GetComponentInChildren<Text>(true))
        t->color = Color(0.15f, 0.12f, 0.05f, 1.f);
    UiKit::Place(rewardButton->gameObject(), {1.f, 1.f}, {1.f, 0.5f}, {-84.f, -54.f}, {230.f, 56.f});
    auto* reward = rewardButton->gameObject()->AddComponent<Ad::RewardVideoButton>();
    m.close = UiKit::Button(panel, "Close Button", "", {48.f, 48.f}, UiKit::kButtonQuiet, 30);
    m.close->GetComponentInChildren<Text>(true)->text = "\u2715";
    UiKit::Place(m.close->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-12.f, -12.f}, {48.f, 48.f});

    // Right: the three pages.
    const Page skins = PageRow(panel, "skins", -190.f);
    const Page hats = PageRow(panel, "hats", -330.f);
    const Page signs = PageRow(panel, "magicSigns", -470.f);

    // Left: the body-shape sliders.
    static const char* SHAPE_KEYS[Phenotype::COUNT] = {
        "shape.eyes",      "shape.head1",     "shape.head2",     "shape.head3",    "shape.ears",
        "shape.bellyThin", "shape.bellyFat",  "shape.neckThick", "shape.neckThin", "shape.armsThick",
        "shape.armsThin",  "shape.legsThick", "shape.legsThin",  "shape.tail"};
    // Beside the window, not in it: the sliders take their values on the first frame, shut or not.
    GameObject* shapeHolder = GameObject::Create("Body Shape");
    // Kept off while the sliders are made, so that the component starts with its references
    // filled.
    shapeHolder->SetActive(false);
    auto* phenotype = shapeHolder->AddComponent<CustomizationPhenotype>();
    // SHAPE_KEYS and this array share the index i, so the captions must keep the order of
    // Sliders(); a swapped pair would put the wrong name beside a slider.
    const auto sliders = phenotype->Sliders();
    for (std::size_t i = 0; i < Phenotype::COUNT; ++i) {
        // Fourteen lines, 37 apart, run from -120 down to -601, which leaves 79 to the lower edge
        // of the 680 high panel.
        const float y = -120.f - 37.f * static_cast<float>(i);
        Text* label = UiKit::Localized(panel, std::string(SHAPE_KEYS[i]) + " Caption", SHAPE_KEYS[i], 19,
                                       {150.f, 32.f}, TextAnchor::MiddleLeft);
        UiKit::Place(label->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {28.f, y}, {150.f, 32.f});
        Slider* s = DefaultControls::CreateSlider(panel, std::string(SHAPE_KEYS[i]), {190.f, 24.f});
        // The range is set before Start loads the stored weights into the slider.
        s->minValue = 0.f;
        s->maxValue = 100.f;
        UiKit::Place(s->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {180.f, y}, {190.f, 24.f});
        // The entry points at the component's own field, so this fills eyesSlider for i = 0,
        // head1Slider for i = 1 and so on.
        sliders[i]->Reset(s);
    }
    phenotype->customizationSMR.Reset(model->GetComponentInChildren<SkinnedMeshRenderer>(true));
    m.phenotype = phenotype;

    // Either head may be null if the animal has no bone of that name.
    Transform* playerHead = CustomizationLooks::FindBone(player->transform(), "Head");
    Transform* previewHead = CustomizationLooks::FindBone(model->transform(), "Head");
    // Shut from the start; the skin page below receives both the window and the buttons meant to
    // open it.
    m.window->SetActive(false);

    // Not placed under the window, so that closing the window does not switch the controllers off
    // with it.
    GameObject* holder = GameObject::Create("Looks Shop");
    // Off until the pages know each other and their widgets; it is switched on at the end, when
    // nothing is left to fill in.
    holder->SetActive(false);
    auto* hatPage = holder->AddComponent<CustomizationHatController>();
    Wire(hatPage, hats);
    hatPage->playerHead.Reset(playerHead);
    hatPage->previewHead.Reset(previewHead);
    hatPage->playerLayer = playerLayer;
    hatPage->previewLayer = PREVIEW_LAYER;
    auto* signPage = holder->AddComponent<CustomizationMagicSignsController>();
    Wire(signPage, signs);
    // Transform and renderer belong to the same sign object: the page switches the object on and
    // off through the one and changes its material through the other.
    signPage->magicTransform.Reset(previewSign->transform());
    signPage->magicRenderer.Reset(previewSign);
    auto* rotation = holder->AddComponent<CustomizationCharacterRotation>();
    // The model is turned and not the stage, since the stage carries the camera too.
    rotation->rotationObj.Reset(model->transform());
    rotation->rotationSpeed = 120.f;
    rotation->leftButton.Reset(turnLeft->gameObject()->AddComponent<Utils::EventTriggerCallbacks>());
    rotation->rightButton.Reset(turnRight->gameObject()->AddComponent<Utils::EventTriggerCallbacks>());
    // Made after the hat and sign pages because it takes references to both, along with the reward
    // button and the player's dressing component.
    auto* skinPage = holder->AddComponent<CustomizationSkinController>();
    skinPage->customizationRect.Reset(RectTransform::Ensure(panel->gameObject()));
    skinPage->imageCamera.Reset(cam);
    skinPage->customizationCharAnimator.Reset(animator);
    skinPage->playerModelTransform.Reset(model->transform());
    skinPage->customizationButton.Reset(openButton);
    skinPage->customizationButton2.Reset(openButton2);
    skinPage->customizationMenu.Reset(m.window);
    skinPage->customizationElement.Reset(m.close);
    skinPage->leftButtonChangeSkin.Reset(skins.left);
    skinPage->rightButtonChangeSkin.Reset(skins.right);
    skinPage->buySkinButton.Reset(skins.buy);
    skinPage->priceText.Reset(skins.price);
    skinPage->skinNumberText.Reset(skins.number);
    skinPage->moneyText.Reset(money);
    skinPage->gameTime.Reset(time);
    skinPage->magicDress.Reset(signPage);
    skinPage->hatDress.Reset(hatPage);
    skinPage->reward.Reset(reward);
    skinPage->playerCustomization.Reset(dressing);
    // From here on the shop's components can run with their references set. The body shape
    // follows, and its Start then brings the stored weights to the sliders and the preview mesh.
    holder->SetActive(true);
    shapeHolder->SetActive(true);
    m.skins = skinPage;
    return m;
}

// Builds the window that asks for the animal's name and sex. It makes no preview of its own but
// borrows the camera and picture of the menu passed in.
CustomizationPrefabs::FirstRun CustomizationPrefabs::BuildFirstRun(const Menu& looks, GameObject* player,
                                                                   Game::GameTimeController* time,
                                                                   Game::Tutorial* tutorial) {
    FirstRun f;
    f.canvas = UiKit::Canvas("First Run Canvas", FIRST_RUN_ORDER);
    f.window = UiKit::Window(f.canvas->transform(), "First Run Window", {820.f, 520.f}, "firstRunTitle");
    Transform* panel = UiKit::PanelOf(f.window);
    auto* view = DefaultControls::CreateUIObject("Preview", panel, {300.f, 300.f})->AddComponent<RawImage>();
    // Without a preview camera the view simply gets no texture.
    if (looks.previewCamera) view->texture = looks.previewCamera->targetTexture;
    UiKit::Place(view->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {40.f, -5.f}, {300.f, 300.f});

    Text* nameCaption =
        UiKit::Localized(panel, "Name Caption", "animalName", 24, {400.f, 36.f}, TextAnchor::MiddleLeft);
    // The right-hand column starts at 370, 30 past the picture's edge at 340, and is 400 wide. The
    // two sex buttons fill the same width: 370 to 560 and 580 to 770, with 20 between them.
    UiKit::Place(nameCaption->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {370.f, -120.f}, {400.f, 36.f});
    InputField* input = DefaultControls::CreateInputField(panel, "Name Input", "", {400.f, 56.f});
    UiKit::Place(input->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {370.f, -168.f}, {400.f, 56.f});
    Text* sexCaption =
        UiKit::Localized(panel, "Sex Caption", "animalSex", 24, {400.f, 36.f}, TextAnchor::MiddleLeft);
    UiKit::Place(sexCaption->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {370.f, -235.f}, {400.f, 36.f});
    Button* male =
        UiKit::Button(panel, "Male Button", "male", {190.f, 60.f}, Color(0.3f, 0.5f, 0.8f, 0.5f), 24);
    UiKit::Place(male->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {370.f, -285.f}, {190.f, 60.f});
    Button* female =
        UiKit::Button(panel, "Female Button", "female", {190.f, 60.f}, Color(0.8f, 0.4f, 0.6f, 0.5f), 24);
    UiKit::Place(female->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {580.f, -285.f}, {190.f, 60.f});
    Button* start = UiKit::Button(panel, "Start Button", "startGame", {400.f, 66.f});
    UiKit::Place(start->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {370.f, -375.f}, {400.f, 66.f});
    Text* refusal = UiKit::Label(panel, "Refusal", "", 22, {760.f, 40.f}, TextAnchor::MiddleCenter,
                                 Color(1.f, 0.55f, 0.45f, 1.f));
    UiKit::Place(refusal->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 24.f}, {760.f, 40.f});
    auto* fade = refusal->gameObject()->AddComponent<Game::GUITextFadeOut>();
    // The fading component sits on the refusal text itself and is given both the text and its
    // object; the menu gets it below as the place for its messages.
    fade->textUI.Reset(refusal);
    fade->objectToFade.Reset(refusal->gameObject());
    f.window->SetActive(false);

    GameObject* holder = GameObject::Create("First Run");
    // Off during the wiring, as with the shop's holder, and outside the window, which is shut at
    // this point.
    holder->SetActive(false);
    auto* menu = holder->AddComponent<CustomizationSexAndName>();
    menu->cameraAvatar.Reset(looks.previewCamera);
    menu->tutorial.Reset(tutorial);
    menu->time.Reset(time);
    menu->customizationMenu.Reset(f.window);
    menu->input.Reset(input);
    menu->male.Reset(male);
    menu->female.Reset(female);
    menu->startGame.Reset(start);
    menu->textMessage.Reset(fade);
    // The player's own animator, looked for on the player object itself and not among its
    // children; the preview's animator is not used here.
    menu->playerAnimator.Reset(player->GetComponent<Animator>());
    holder->SetActive(true);
    f.menu = menu;
    return f;
}

}  // namespace Mossgrove::Menu::Customization
