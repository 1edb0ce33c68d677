// The on-screen stick: deflection, re-centring, a touch area that moves it under the finger.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UITest.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Joystick.h"

#ifdef MOSSGROVE_HAS_INPUT
#include "engine/input/Input.h"
#endif

using namespace engine;

namespace {

// A surface larger than the stick: a press moves the stick (and its rest) under the finger,
// drags and releases are passed on.
class TouchArea : public Behaviour,
                  public IPointerDownHandler,
                  public IDragHandler,
                  public IPointerUpHandler {
public:
    // OnPointerDown dereferences this without a check, so it has to be set before the first press
    // lands on the area.
    Ref<Joystick> joystick;
    void OnPointerDown(PointerEventData& e) override {
        // The press position, in screen pixels, is used unchanged as a world position. The rest
        // position gets the same point, so the stick and its rest agree before the first drag
        // event is passed on.
        joystick->transform()->SetPosition({e.position.x, e.position.y, 0.f});
        joystick->SetRestPosition(e.position);
    }
    void OnDrag(PointerEventData& e) override { joystick->OnDrag(e); }
    void OnPointerUp(PointerEventData& e) override { joystick->OnPointerUp(e); }
};

// Puts a stick centred at (200, 200) on the canvas and records what it writes to its axes, keyed
// by axis name, so tests can compare the stick's own values with the ones it publishes.
class Stick : public uitest::UITest {
protected:
    Stick() {
        stick = DefaultControls::CreateJoystick(canvasGo->transform(), "stick", 80.f);  // range 48
        RectTransform* rt = stick->rectTransform();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition({200, 200});
        Joystick::SetAxisWriter([this](const std::string& axis, float v) { axes[axis] = v; });
    }
    // The writer is static and its lambda captures this fixture. Left in place it would outlive
    // the axes map it writes to.
    ~Stick() override { Joystick::SetAxisWriter(nullptr); }
    Vector2 Knob() const { return stick->handle->anchoredPosition(); }
    Joystick* stick;
    std::map<std::string, float> axes;
};

TEST_F(Stick, DraggingDeflectsWithinRangeAndReleasingRecentres) {
    // Expected values are the offset from (200, 200) divided by the range of 48, with the length
    // limited to 1. (224, 224) gives 24 / 48 = 0.5 on both axes, inside the rim; (300, 300) gives
    // about 2.08 on both, which is cut to the unit diagonal, 0.7071.
    struct Case {
        Vector2 to, value;
    } cases[] = {
        {{248, 200}, {1, 0}},
        {{200, 176}, {0, -0.5f}},
        {{224, 224}, {0.5f, 0.5f}},
        {{400, 200}, {1, 0}},  // past the range: clamped to the rim
        {{300, 300}, {0.7071f, 0.7071f}},
    };
    // One press is held through the whole loop, so every case is measured from the same centre and
    // not from the previous case.
    EventSystem::PointerDown({200, 200});
    EXPECT_EQ(stick->Direction(), Vector2(0.f));
    for (const Case& c : cases) {
        EventSystem::PointerMove(c.to);
        EXPECT_NEAR(stick->Horizontal(), c.value.x, 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(stick->Vertical(), c.value.y, 1e-3f);
        EXPECT_NEAR(Knob().x, c.value.x * 48, 0.05f);
        EXPECT_NEAR(axes["Horizontal"], c.value.x, 1e-3f);
        EXPECT_NEAR(axes["Vertical"], c.value.y, 1e-3f);
    }
    EventSystem::PointerUp({300, 300});
    EXPECT_EQ(stick->Direction(), Vector2(0.f));
    EXPECT_EQ(Knob(), Vector2(0.f));
    // The last drag left 0.7071 in the map, so a zero here proves that releasing also writes the
    // axes.
    EXPECT_EQ(axes["Horizontal"], 0.f);
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(Stick, ATouchAreaMovesTheStickUnderTheFingerAndDeflectsFromThere) {
    GameObject* area = Element("area", 0, 0, 640, 720);
    area->AddComponent<Image>()->color = Color::clear();
    area->transform()->SetAsFirstSibling();  // below the stick
    area->AddComponent<TouchArea>()->joystick.Reset(stick);

    // Well away from the stick at (200, 200), so the press lands on the area and not on the stick
    // itself.
    EventSystem::PointerDown({500, 400}, 0);
    StepFrames(1);
    EXPECT_NEAR(stick->rectTransform()->worldRect().center().x, 500.f, 0.01f);
    EventSystem::PointerMove({524, 400}, 0);
    EventSystem::PointerMove({536, 400}, 0);  // past the drag threshold, 36 of 48
    // 536 - 500 = 36 and 36 / 48 = 0.75: the deflection counts from the new centre. Measured from
    // the old one at 200 it would be clamped to 1.
    EXPECT_NEAR(stick->Horizontal(), 0.75f, 1e-3f);
    EventSystem::PointerUp({536, 400}, 0);
    EXPECT_EQ(stick->Horizontal(), 0.f);

    // With the canvas scaled up, the same deflection takes twice the screen distance.
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2.f;
    EventSystem::PointerDown({200, 200}, 1);
    EventSystem::PointerMove({248, 200}, 1);
    // The range of 48 canvas units now spans 96 screen pixels, so a 48 pixel drag gives half
    // deflection.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3f);
    EventSystem::PointerUp({248, 200}, 1);
}

#ifdef MOSSGROVE_HAS_INPUT
TEST_F(Stick, WithTheInputModuleTheStickFeedsTheNamedAxes) {
    // Replaces the recording writer of the fixture, whose destructor still clears whichever one is
    // set.
    Joystick::SetAxisWriter([](const std::string& axis, float v) { Input::SetVirtualAxis(axis, v); });
    EventSystem::PointerDown({200, 200});
    EventSystem::PointerMove({200, 248});
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
    // Released at the point where the drag ended, so the return to zero comes from the release and
    // not from the pointer moving back.
    EventSystem::PointerUp({200, 248});
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
}
#endif

}  // namespace
