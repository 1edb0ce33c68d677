/*
 * Builds the tutorial's scene objects in code and wires their references. BuildTouchControls makes
 * the stick and the two hold buttons, together with the view that switches them on and off.
 * BuildMessage makes the message window and the component that drives it. BuildTutorial has to
 * come last, because it takes the knob from the first and the two message buttons from the second,
 * and resolves the element names in the step file through the caller's map.
 */
#include "game/tutorial/TutorialPrefabs.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ContentLoader.h"
#include "game/flow/GameTimeController.h"
#include "game/messages/GameMessage.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/TouchControlsView.h"
#include "game/tutorial/Tutorial.h"
#include "game/utils/EventTriggerCallbacks.h"

namespace Mossgrove::Game {

using namespace engine;
using Scenes::UiKit;

namespace {

constexpr Vector2 MESSAGE_PANEL{820.f, 230.f};

// A round button that holds a virtual input button down while pressed.
Button* HoldButton(Transform* parent, const std::string& name, const std::string& key, const char* input,
                   Vector2 anchor, Vector2 position) {
    Button* b = UiKit::Button(parent, name, key, {120.f, 120.f}, Color(1.f, 1.f, 1.f, 0.25f), 24);
    // Half of the 120 side, which rounds the square into a circle.
    if (auto* image = b->GetComponent<engine::Image>()) image->cornerRadius = 60.f;
    UiKit::Place(b->gameObject(), anchor, {0.5f, 0.5f}, position, {120.f, 120.f});
    auto* trigger = b->gameObject()->AddComponent<Utils::EventTriggerCallbacks>();
    // Copied into a string that the callback owns, so it does not depend on how long the caller's
    // pointer stays valid.
    const std::string button = input;
    // Passes on the release as well as the press; without it the virtual button would stay held
    // after the first touch.
    trigger->Pressed.Add(
        [button](Utils::EventTriggerCallbacks*, bool down) { Input::SetVirtualButton(button, down); });
    return b;
}

}  // namespace

TutorialPrefabs::Touch TutorialPrefabs::BuildTouchControls(Transform* hud) {
    Touch t;
    GameObject* root = UiKit::Element("Touch Controls", hud, {100.f, 100.f});
    RectTransform::Ensure(root)->Stretch();
    // The root is stretched over the whole HUD, so an image on it that took raycasts would catch
    // clicks meant for the HUD's other elements.
    if (auto* image = root->GetComponent<engine::Image>()) image->raycastTarget = false;
    Joystick* stick = DefaultControls::CreateJoystick(root->transform(), "Joystick", 90.f);
    UiKit::Place(stick->gameObject(), {0.f, 0.f}, {0.5f, 0.5f}, {150.f, 170.f}, {180.f, 180.f});
    t.knob = stick->handle ? stick->handle->transform() : nullptr;
    t.bite = HoldButton(root->transform(), "Bite Button", "bite", "Fire1", {1.f, 0.f}, {-110.f, 260.f});
    // Same anchor as the bite button and 140 units higher; with both 120 tall that leaves a gap of
    // 20 between them.
    t.jump = HoldButton(root->transform(), "Jump Button", "jump", "Jump", {1.f, 0.f}, {-110.f, 400.f});
    t.root = root;
    // The view sits on the HUD and not on the root it switches, so that switching the root off
    // does not stop the view that has to switch it on again.
    hud->gameObject()->AddComponent<TouchControlsView>()->controls.Reset(root);
    return t;
}

GameMessage* TutorialPrefabs::BuildMessage(GameTimeController* time) {
    GameObject* canvas = UiKit::Canvas("Message Canvas", MESSAGE_ORDER);
    GameObject* window = UiKit::Window(canvas->transform(), "Message Window", MESSAGE_PANEL, "");
    if (auto* dim = window->transform()->Find("Dim")) dim->GetComponent<engine::Image>()->color.a = 0.3f;
    Transform* panel = UiKit::PanelOf(window);
    // Low on the screen: the animal in the middle stays in sight.
    UiKit::Place(panel->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 60.f}, MESSAGE_PANEL);
    Text* text = UiKit::Label(panel, "Message", "", 26, {740.f, 120.f}, TextAnchor::MiddleCenter);
    UiKit::Place(text->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -20.f}, {740.f, 120.f});
    Text* line =
        UiKit::Label(panel, "Short Line", "", 20, {740.f, 30.f}, TextAnchor::MiddleCenter, UiKit::kGold);
    UiKit::Place(line->gameObject(), {0.5f, 0.f}, {0.5f, 0.5f}, {0.f, 100.f}, {740.f, 30.f});
    Button* ok = UiKit::Button(panel, "Next Button", "next", {200.f, 56.f});
    UiKit::Place(ok->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 18.f}, {200.f, 56.f});
    Button* close = UiKit::Button(panel, "Close Button", "", {44.f, 44.f}, UiKit::kButtonQuiet, 26);
    close->GetComponentInChildren<Text>(true)->text = "\u2715";
    UiKit::Place(close->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-10.f, -10.f}, {44.f, 44.f});
    window->SetActive(false);

    // Added to the canvas, not to the window, so the component stays active while the window is
    // hidden.
    auto* message = canvas->AddComponent<GameMessage>();
    // The tutorial depends on these references too: a step lifts its element into messageObject,
    // and BuildTutorial takes both close buttons as its next buttons.
    message->messageObject.Reset(window);
    message->messageText.Reset(text);
    message->shortDescriptionText.Reset(line);
    message->closeButton.Reset(close);
    message->closeButton2.Reset(ok);
    message->timeController.Reset(time);
    return message;
}

Tutorial* TutorialPrefabs::BuildTutorial(GameMessage* message, const Touch& touch,
                                         const std::map<std::string, GameObject*>& elements) {
    const Data::ContentNode root = Data::ContentLoader::Open(Tutorial::STEPS_FILE);
    // Gives null for an unknown name, and a name mapped to null looks the same; StepsFromContent
    // reports either as a failure.
    auto find = [&elements](const std::string& name) -> GameObject* {
        auto it = elements.find(name);
        return it == elements.end() ? nullptr : it->second;
    };
    GameObject* go = GameObject::Create("Tutorial");
    // Kept inactive until the fields are filled, so that the component does not come alive with
    // empty step lists and no message.
    go->SetActive(false);
    auto* tutorial = go->AddComponent<Tutorial>();
    tutorial->tutorialSteps = Tutorial::StepsFromContent(root, "touch", find);
    tutorial->tutorialWebSteps = Tutorial::StepsFromContent(root, "click", find);
    tutorial->message.Reset(message);
    tutorial->joystickDragGesture.Reset(touch.knob);
    // The message must exist here, unlike the knob. A press on either of its buttons is what
    // ClickWait waits for.
    tutorial->nextStepButton.Reset(message->closeButton.get());
    tutorial->nextStepButton2.Reset(message->closeButton2.get());
    // Both family buttons are optional: if the map lacks one, its reference stays empty and
    // TouchTutorial passes that step with the message's buttons.
    auto family = elements.find("Family Button");
    if (family != elements.end() && family->second)
        tutorial->familyButton.Reset(family->second->GetComponent<Button>());
    auto familyClose = elements.find("Family Close Button");
    if (familyClose != elements.end() && familyClose->second)
        tutorial->familyCloseButton.Reset(familyClose->second->GetComponent<Button>());
    go->SetActive(true);
    return tutorial;
}

}  // namespace Mossgrove::Game
