// Which object a press, a release and a drag reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Writes every pointer event it gets as "<object>:<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The log is borrowed, so the vector must outlive this component's last pointer event.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end"); }

private:
    // Puts the object's name in front, as in "pad:down", so recorders on several objects can share
    // one log.
    void Write(const char* what) { log_->push_back(gameObject()->name + ":" + what); }
    std::vector<std::string>* log_;
};

// Gives each test two buttons whose click listeners append their names to clicks. back spans x
// 0..200 and front x 100..300, both y 0..100, so a click at x 50, 150 or 250 hits back alone, the
// overlap, or front alone.
class Routing : public uitest::UITest {
protected:
    // Two buttons overlapping on x 100..200; "front" is the later sibling, drawn on top.
    Routing() {
        back = ImageAt("back", 0, 0, 200, 100)->gameObject()->AddComponent<Button>();
        front = ImageAt("front", 100, 0, 200, 100)->gameObject()->AddComponent<Button>();
        back->onClick.AddListener([this] { clicks.push_back("back"); });
        front->onClick.AddListener([this] { clicks.push_back("front"); });
    }
    // Clears the record first, so the result tells of this one click only; an empty result means
    // no listener ran.
    std::vector<std::string> ClickAt(float x, float y) {
        clicks.clear();
        EventSystem::Click({x, y});
        return clicks;
    }
    Button* back;
    Button* front;
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

TEST_F(Routing, TheTopmostRaycastTargetTakesTheClick) {
    EXPECT_EQ(ClickAt(50, 50), Clicks{"back"});
    EXPECT_EQ(ClickAt(150, 50), Clicks{"front"});  // overlap: the later sibling is on top
    EXPECT_EQ(ClickAt(250, 50), Clicks{"front"});
    EXPECT_EQ(ClickAt(350, 50), Clicks{});
    EXPECT_EQ(ClickAt(150, 100), Clicks{"front"});  // the top edge belongs to the element

    // Moving the back one last in its parent puts it on top.
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(ClickAt(150, 50), Clicks{"back"});
}

TEST_F(Routing, AGraphicThatIsNoRaycastTargetLetsTheClickThrough) {
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ClickAt(150, 50), Clicks{"back"});
    EXPECT_EQ(ClickAt(250, 50), Clicks{});  // nothing else there

    // A label on top of the button passes its press up to the button it belongs to.
    front->GetComponent<Image>()->raycastTarget = true;
    // The label fills the front button: its 200 by 100 rectangle starts at the parent's corner.
    Text* label = Element("label", 0, 0, 200, 100, front->transform())->AddComponent<Text>();
    label->text = "Go";
    // The hit test reports the label itself; only the click travels up to front.
    EXPECT_EQ(HitAt({150, 50}), label->gameObject());
    EXPECT_EQ(ClickAt(150, 50), Clicks{"front"});
    label->raycastTarget = false;
    EXPECT_EQ(HitAt({150, 50}), front->gameObject());
}

// Two outcomes are told apart: the front button lets the pointer through to back, or it stays in
// the way and does nothing. blocksRaycasts set to false, an inactive object and a disabled Image
// give the first; either interactable flag set to false gives the second.
TEST_F(Routing, GroupsHiddenOrSwitchedOffObjectsDoNotTakeThePointer) {
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(ClickAt(150, 50), Clicks{"back"});
    group->blocksRaycasts = true;
    group->interactable = false;  // hit, but the button ignores it
    EXPECT_EQ(HitAt({150, 50}), front->gameObject());
    EXPECT_EQ(ClickAt(150, 50), Clicks{});
    group->interactable = true;
    front->interactable = false;
    EXPECT_EQ(ClickAt(150, 50), Clicks{});
    front->interactable = true;
    front->gameObject()->SetActive(false);
    EXPECT_EQ(ClickAt(150, 50), Clicks{"back"});
    front->gameObject()->SetActive(true);
    // The Button itself stays enabled; with its Image off there is no graphic left to hit.
    front->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(ClickAt(150, 50), Clicks{"back"});
}

TEST_F(Routing, AHigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    GameObject* second = GameObject::Create("Popup");
    second->AddComponent<RectTransform>();
    auto* popupCanvas = second->AddComponent<Canvas>();
    // Covers both fixture buttons completely, so the result depends on canvas order alone.
    auto* cover = ImageAt("cover", 0, 0, 400, 200, second->transform())->gameObject()->AddComponent<Button>();
    cover->onClick.AddListener([this] { clicks.push_back("cover"); });
    EXPECT_EQ(ClickAt(150, 50), Clicks{"cover"});  // same order: made later, drawn later
    popupCanvas->sortingOrder = -1;
    EXPECT_EQ(ClickAt(150, 50), Clicks{"front"});
    // -2 is now below the popup's -1, so the popup is back on top though its own order did not
    // change.
    canvas->sortingOrder = -2;
    EXPECT_EQ(ClickAt(150, 50), Clicks{"cover"});
}

TEST_F(Routing, AClickNeedsThePressAndTheReleaseOnTheSameObject) {
    EventSystem::PointerDown({50, 50});
    // Released on front after a press on back: neither gets a click.
    EventSystem::PointerUp({250, 50});
    EXPECT_TRUE(clicks.empty());
    EventSystem::PointerDown({50, 50});
    EventSystem::PointerMove({60, 50});
    EventSystem::PointerUp({60, 50});
    EXPECT_EQ(clicks, Clicks{"back"});
    EventSystem::PointerUp({60, 50});  // a stray release clicks nothing
    EXPECT_EQ(clicks, Clicks{"back"});
}

TEST_F(Routing, DragsStartPastTheThresholdAndCancelTheClickOfAnotherObject) {
    std::vector<std::string> log;
    GameObject* pad = Element("pad", 400, 0, 300, 300);
    pad->AddComponent<Image>();
    pad->AddComponent<Recorder>(&log);
    // A child that takes presses and clicks but not drags: the drag goes to the parent.
    GameObject* knob = Element("knob", 0, 0, 50, 50, pad->transform());
    knob->AddComponent<Image>();
    auto* knobButton = knob->AddComponent<Button>();
    int knobClicks = 0;
    knobButton->onClick.AddListener([&] { ++knobClicks; });

    // This point is on the pad but outside the knob, which spans x 400..450 and y 0..50.
    EventSystem::PointerDown({500, 100});
    EventSystem::PointerMove({505, 100});  // under 10 px: not yet a drag
    EXPECT_EQ(log, (std::vector<std::string>{"pad:down"}));
    // 15 px from the press: this one move yields both the begin and the first drag.
    EventSystem::PointerMove({515, 100});
    EventSystem::PointerMove({530, 120});
    EventSystem::PointerUp({530, 120});
    // The pad is under both press and release, so it still gets its click, between up and end.
    EXPECT_EQ(log, (std::vector<std::string>{"pad:down", "pad:begin", "pad:drag", "pad:drag", "pad:up",
                                             "pad:click", "pad:end"}));

    log.clear();
    EventSystem::Drag({410, 10}, {480, 10});
    // The release at x 480 is off the knob, so the knob gets no click.
    EXPECT_EQ(knobClicks, 0);
    // No "pad:down" comes first, because the knob's button took the press.
    EXPECT_EQ(log.front(), "pad:begin");
    EXPECT_EQ(log.back(), "pad:end");
    // The cancelled click leaves nothing behind: a plain click works again.
    EventSystem::Click({410, 10});
    EXPECT_EQ(knobClicks, 1);
}

// A trigger extended the way game code extends it: the base's entries run first.
class PressReporter : public EventTrigger {
public:
    // Must be set before the first pointer event, since both overrides write through it.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData& e) override {
        // Runs the added entries first; calling it after the push would swap the log order.
        EventTrigger::OnPointerDown(e);
        log->push_back("pressed true");
    }
    void OnPointerUp(PointerEventData& e) override {
        EventTrigger::OnPointerUp(e);
        log->push_back("pressed false");
    }
};

TEST_F(Routing, AnExtendedEventTriggerRunsItsEntriesBeforeItsOwnReaction) {
    std::vector<std::string> log;
    GameObject* go = ImageAt("turn", 600, 400, 100, 100)->gameObject();
    auto* trigger = go->AddComponent<PressReporter>();
    trigger->log = &log;
    trigger->AddTrigger(EventTriggerType::PointerDown)
        .callback.AddPersistentListener([&](PointerEventData& e) {
            // The cast drops the decimals that std::to_string prints for a float: 650, not
            // 650.000000.
            log.push_back("entry down at " + std::to_string(static_cast<int>(e.position.x)));
        });
    // This entry is a run-time listener and the one above is persistent; both kinds run from the
    // base call.
    trigger->AddTrigger(EventTriggerType::PointerUp).callback.AddListener([&](PointerEventData&) {
        log.push_back("entry up");
    });
    EventSystem::PointerDown({650, 450});
    EventSystem::PointerUp({650, 450});
    EXPECT_EQ(log,
              (std::vector<std::string>{"entry down at 650", "pressed true", "entry up", "pressed false"}));
}

}  // namespace
