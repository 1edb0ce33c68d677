// The utilities that sit on interface elements: press/release reports and the joystick's touch area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "game/utils/EventTriggerCallbacks.h"
#include "game/utils/JoystickTouchArea.h"

using namespace engine;
using Mossgrove::Utils::EventTriggerCallbacks;
using Mossgrove::Utils::JoystickTouchArea;

namespace {

class PointerUtils : public enginetest::EngineTest {};

// Both kinds of listener write to one list, so it records their order across kinds: for each
// pointer event the configured entry comes first, then Pressed with true or false.
TEST_F(PointerUtils, PressAndReleaseReportTrueThenFalseAfterTheConfiguredEntries) {
    auto* go = GameObject::Create("TurnLeft");
    auto* button = go->AddComponent<Button>();
    auto* trigger = go->AddComponent<EventTriggerCallbacks>();
    // The Button was added first, and the trigger has found it by the time AddComponent returns.
    EXPECT_EQ(trigger->button.get(), button);

    std::vector<std::string> seen;
    trigger->AddTrigger(EventTriggerType::PointerDown).callback.AddListener([&](PointerEventData&) {
        seen.push_back("entry down");
    });
    trigger->AddTrigger(EventTriggerType::PointerUp).callback.AddListener([&](PointerEventData&) {
        seen.push_back("entry up");
    });
    std::vector<EventTriggerCallbacks*> senders;
    trigger->Pressed.Add([&](EventTriggerCallbacks* sender, bool pressed) {
        senders.push_back(sender);
        seen.push_back(pressed ? "pressed" : "released");
    });

    PointerEventData e;
    // The handlers are called directly, so no input system or hit test takes part.
    trigger->OnPointerDown(e);
    trigger->OnPointerUp(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"entry down", "pressed", "entry up", "released"}));
    EXPECT_EQ(senders, (std::vector<EventTriggerCallbacks*>{trigger, trigger}));
}

TEST_F(PointerUtils, TouchingTheAreaMovesTheStickThereAndDragsDeflectFromTheTouch) {
    Joystick::SetAxisWriter(nullptr);  // no input module wiring in this test
    auto* stickGo = GameObject::Create("Joystick");
    stickGo->AddComponent<RectTransform>();
    auto* stick = stickGo->AddComponent<Joystick>();
    stick->movementRange = 60.f;
    // Starts away from the touch point, so that a stick which never moved cannot pass the position
    // checks.
    stickGo->transform()->SetPosition({100.f, 100.f, 0.f});
    auto* back = GameObject::Create("JoystickBack")->AddComponent<Image>();
    auto* area = GameObject::Create("TouchArea")->AddComponent<JoystickTouchArea>();
    area->joystick = stick;
    area->backJoystick = back;

    PointerEventData e;
    e.position = {500.f, 300.f};
    area->OnPointerDown(e);
    EXPECT_EQ(stickGo->transform()->position(), Vector3(500.f, 300.f, 0.f));
    EXPECT_EQ(back->transform()->position(), Vector3(500.f, 300.f, 0.f));
    // Drags are measured from the rest position, so it has to move along with the stick. Measured
    // from the old (100, 100), the touch itself would already count as a drag.
    EXPECT_EQ(stick->restPosition(), Vector2(500.f, 300.f));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.f);  // the press itself does not deflect

    // 30 to the right of the touch, over a range of 60, gives 0.5.
    e.position = {530.f, 300.f};
    area->OnDrag(e);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.f);
    // 100 below the touch would be -100 / 60, about -1.67, without the limit.
    e.position = {500.f, 200.f};
    area->OnDrag(e);
    EXPECT_FLOAT_EQ(stick->Vertical(), -1.f);  // clamped to the range

    area->OnPointerUp(e);
    // The release has to bring the axis back from -1 as well as end the hold, or the stick would
    // go on reporting the last drag.
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.f);
}

}  // namespace
