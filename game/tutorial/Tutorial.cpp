/*
 * Runs the tutorial as a coroutine that shows a step, waits for the player to act and moves on to
 * the next. StartTutorial picks the touch or the click sequence, and the steps, their trace
 * entries and Finish follow that choice. Button listeners report to the coroutine through one
 * shared flag, clicked, so it has to be cleared before a wait that reads it. Finish ends the last
 * step, clears showTutorial and saves. StepsFromContent builds the step lists beforehand and
 * refuses one that is too short for its sequence.
 */
#include "game/tutorial/Tutorial.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/customization/CustomizationData.h"
#include "game/data/ContentNode.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/messages/GameMessage.h"
#include "game/trace/TraceRecorder.h"
#include "game/tutorial/TouchControls.h"

namespace Mossgrove::Game {

using engine::Button;

namespace {
constexpr float FIRST_WAIT = 1.f, ACTION_WAIT = 1.f, CLICK_STEP_WAIT = 0.3f, WEB_STEP_WAIT = 0.1f;
}

void Tutorial::Start() {
    if (!firstStepsEnabled) return;
    Data::GameData* registry = Data::GameData::Instance();
    const auto custom = registry ? registry->customiztionData : nullptr;
    // While firstLaunch is set nothing starts here: the first-run menu calls StartTutorial itself.
    if (custom && !custom->firstLaunch && custom->showTutorial) StartTutorial();
}

void Tutorial::StartTutorial() {
    if (running_) return;
    running_ = true;
    // Read once per run, so switching the setting midway changes neither the sequence nor its name
    // in the trace.
    touch_ = TouchControls::Enabled();
    StartCoroutine(touch_ ? TouchTutorial() : StartWEBtutorial());
}

// Does not end the step before it: the caller does that first, or an element lifted by the old
// step would stay in the message window. The index must lie inside the list, which the size checks
// at the top of both sequences ensure.
void Tutorial::Begin(std::vector<TutorialStep>& steps, int index) {
    stepNum = index;
    TutorialStep& step = steps[static_cast<std::size_t>(index)];
    step.StartStep(message.get());
    const std::string sequence = touch_ ? "touch" : "click";
    Trace::TraceRecorder::Write(
        "tutorial", {{"sequence", sequence}, {"step", index}, {"message", step.localizationMessage}});
    // Comes after StartStep, so a listener finds the step's elements already shown, hidden and
    // lifted.
    StepStarted.Invoke(sequence, index, step.localizationMessage);
}

void Tutorial::NextStep() {
    tutorialSteps[static_cast<std::size_t>(stepNum)].EndStep();
    Begin(tutorialSteps, stepNum + 1);
}

void Tutorial::AddClickListener(Button* button) {
    if (!button) return;
    // Holds a Ref and not this, because the button may outlive the tutorial; a click that comes
    // later finds null and does nothing.
    button->onClick.AddListener([self = engine::Ref<Tutorial>(this)] {
        if (Tutorial* t = self.get()) t->clicked = true;
    });
}

engine::Routine Tutorial::ClickWait() {
    // Drops a press made during the pause before this wait, so that it does not skip a message the
    // player has not read.
    clicked = false;
    AddClickListener(nextStepButton.get());
    AddClickListener(nextStepButton2.get());
    co_await engine::Until([this] { return clicked; });
}

engine::Routine Tutorial::WaitClosed() {
    // The press that closes the message is no bite or jump of the step that follows it.
    co_await engine::Until([this] {
        // A message that no longer exists counts as closed, so the sequence cannot hang here.
        GameMessage* m = message.get();
        return !m || !m->IsOpen();
    });
    co_await engine::NextFrame();
}

void Tutorial::Finish(std::vector<TutorialStep>& steps) {
    // Uses stepNum, so the list passed in must be the one the sequence was running on.
    steps[static_cast<std::size_t>(stepNum)].EndStep();
    running_ = false;
    Data::GameData* registry = Data::GameData::Instance();
    // Cleared before the save below, so that the save runs with the flag already false.
    if (registry && registry->customiztionData) registry->customiztionData->showTutorial = false;
    if (registry)
        if (Data::SaveData* save = registry->saveData.get()) save->Save();
    Trace::TraceRecorder::Write("tutorial", {{"sequence", touch_ ? "touch" : "click"}, {"done", true}});
}

engine::Routine Tutorial::TouchTutorial() {
    if (static_cast<int>(tutorialSteps.size()) < TOUCH_STEPS) {
        engine::Debug::LogError("Tutorial: the touch sequence has " + std::to_string(tutorialSteps.size()) +
                                " steps, not " + std::to_string(TOUCH_STEPS) + "; it is left out");
        // Without this IsRunning() would stay true for a sequence that never began, and
        // StartTutorial would turn down later calls.
        running_ = false;
        co_return;
    }
    co_await engine::Seconds(FIRST_WAIT);
    stepNum = 0;
    clicked = false;
    // The first step goes through Begin directly, since NextStep would first end a step that was
    // never started.
    Begin(tutorialSteps, 0);
    co_await WaitClosed();
    if (engine::Transform* knob = joystickDragGesture.get()) {
        // The knob may be destroyed while the coroutine sleeps between frames, so it is looked up
        // again through the Ref on each pass; once it is gone the loop ends as if the drag were
        // done.
        engine::Ref<engine::Transform> knobRef(knob);
        // Where the knob sits on its canvas: the stick writes its anchored position.
        auto at = [](engine::Transform* k) {
            if (auto* rect = k->GetComponent<engine::RectTransform>()) return rect->anchoredPosition();
            return engine::Vector2(k->localPosition().x, k->localPosition().y);
        };
        float path = 0.f;
        engine::Vector2 last = at(knob);
        while (path < JOYSTICK_PATH) {
            co_await engine::NextFrame();
            engine::Transform* k = knobRef.get();
            if (!k) break;
            const engine::Vector2 now = at(k);
            // Adds up the movement from frame to frame, not the distance from the start: 10 units
            // right, 10 back and 5 right again make 25 and end the loop, though the knob is only 5
            // units from where it began.
            path += glm::distance(now, last);
            last = now;
        }
    } else {
        co_await ClickWait();
    }
    co_await engine::Seconds(ACTION_WAIT);

    NextStep();  // 1: bite
    co_await WaitClosed();
    // The same input name that the on-screen bite button holds down; it is polled, so no listener
    // has to be removed afterwards.
    co_await engine::Until([] { return engine::Input::GetButtonDown("Fire1"); });
    co_await engine::Seconds(ACTION_WAIT);

    NextStep();  // 2: jump
    co_await WaitClosed();
    co_await engine::Until([] { return engine::Input::GetButtonDown("Jump"); });
    co_await engine::Seconds(ACTION_WAIT);

    for (int i = 3; i <= 5; ++i) {
        NextStep();
        co_await ClickWait();
        co_await engine::Seconds(CLICK_STEP_WAIT);
    }

    NextStep();  // 6: open the family window
    clicked = false;
    // Earlier ClickWait calls left listeners on the message's buttons. They have to go here, or
    // closing this message would count as pressing the family button.
    for (Button* b : {nextStepButton.get(), nextStepButton2.get()})
        if (b) b->onClick.RemoveAllListeners();
    engine::Ref<Button> family = familyButton, familyClose = familyCloseButton;
    if (Button* b = family.get()) {
        // The token allows just this listener to be removed later, leaving the button's other
        // click handlers in place.
        auto token = b->onClick.AddListener([self = engine::Ref<Tutorial>(this)] {
            if (Tutorial* t = self.get()) t->clicked = true;
        });
        co_await engine::Until([this] { return clicked; });
        NextStep();  // 7: close it again
        clicked = false;
        // Fetched again through the Ref, because the button may have been destroyed during the
        // wait and b would then dangle.
        if (Button* fb = family.get()) fb->onClick.RemoveListener(token);
        if (Button* cb = familyClose.get()) {
            auto closeToken = cb->onClick.AddListener([self = engine::Ref<Tutorial>(this)] {
                if (Tutorial* t = self.get()) t->clicked = true;
            });
            co_await engine::Until([this] { return clicked; });
            co_await engine::Seconds(CLICK_STEP_WAIT);
            NextStep();  // 8
            if (Button* c = familyClose.get()) c->onClick.RemoveListener(closeToken);
        } else {
            // With no close button to listen to, step 7 is passed with the message's own buttons.
            co_await ClickWait();
            co_await engine::Seconds(CLICK_STEP_WAIT);
            NextStep();  // 8
        }
    } else {
        // No family window in this scene: both of its steps are read and closed like the others.
        co_await ClickWait();
        co_await engine::Seconds(CLICK_STEP_WAIT);
        NextStep();  // 7
        co_await ClickWait();
        co_await engine::Seconds(CLICK_STEP_WAIT);
        NextStep();  // 8
    }
    // Each branch above arrives with step 8 begun and its message not yet answered. ClickWait
    // clears the flag, so the press that closed the family window does not answer it as well.
    co_await ClickWait();
    co_await engine::Seconds(CLICK_STEP_WAIT);

    for (int i = 9; i <= 11; ++i) {
        NextStep();
        co_await ClickWait();
        co_await engine::Seconds(CLICK_STEP_WAIT);
    }
    // Ends step 11, the last one started; entries beyond the twelfth in a longer list are not
    // played.
    Finish(tutorialSteps);
}

engine::Routine Tutorial::StartWEBtutorial() {
    if (static_cast<int>(tutorialWebSteps.size()) < CLICK_STEPS) {
        engine::Debug::LogError("Tutorial: the click sequence has " +
                                std::to_string(tutorialWebSteps.size()) + " steps, not " +
                                std::to_string(CLICK_STEPS) + "; it is left out");
        running_ = false;
        co_return;
    }
    co_await engine::Seconds(FIRST_WAIT);
    clicked = false;
    for (int i = 0; i < CLICK_STEPS; ++i) {
        // Written out here because NextStep works on tutorialSteps, the other list. At i = 0 there
        // is no earlier step to end.
        if (i > 0) tutorialWebSteps[static_cast<std::size_t>(i - 1)].EndStep();
        Begin(tutorialWebSteps, i);
        co_await ClickWait();
        co_await engine::Seconds(WEB_STEP_WAIT);
    }
    Finish(tutorialWebSteps);
}

std::vector<TutorialStep> Tutorial::StepsFromContent(
    const Data::ContentNode& root, const std::string& field,
    const std::function<engine::GameObject*(const std::string&)>& find) {
    std::vector<TutorialStep> steps;
    // A missing key gives an empty reference, which the step later skips. A name that find does
    // not know, or any name when find itself is empty, is reported as a failure, so a misspelt
    // name does not pass as a step without its element.
    auto element = [&](const Data::ContentNode& n, const char* key) {
        engine::Ref<engine::GameObject> out;
        if (!n.Has(key)) return out;
        const std::string name = n.String(key);
        engine::GameObject* go = find ? find(name) : nullptr;
        if (!go) n.Fail(key, "names no element of the game's interface: '" + name + "'");
        out.Reset(go);
        return out;
    };
    auto elements = [&](const Data::ContentNode& n, const char* key) {
        std::vector<engine::Ref<engine::GameObject>> out;
        if (!n.Has(key)) return out;
        for (const std::string& name : n.Strings(key)) {
            engine::GameObject* go = find ? find(name) : nullptr;
            if (!go) n.Fail(key, "names no element of the game's interface: '" + name + "'");
            out.emplace_back(go);
        }
        return out;
    };
    for (const Data::ContentNode& n : root.Objects(field)) {
        TutorialStep step;
        step.localizationMessage = n.String("message");
        step.shortLocalizationMessage = n.String("short", "");
        step.objOnFirstPlane = element(n, "lift");
        step.clickable = n.Bool("clickable", false);
        step.scaleObj = element(n, "pulse");
        step.timeIndependent = n.Bool("timeIndependent", true);
        step.setActiveElements = elements(n, "show");
        step.setInActiveElements = elements(n, "hide");
        // Kept apart from the height because 0 is a valid height: the flag tells a given 0 from a
        // height that was left out.
        step.changeShortMessagePos = n.Has("shortHeight");
        step.shortMessageHeight = n.Float("shortHeight", 0.f, {-2000.f, 2000.f});
        steps.push_back(std::move(step));
    }
    // Any field other than "touch" is held to the click count: eleven entries are enough for
    // "click" but fail for "touch", which needs twelve.
    const std::size_t least = field == "touch" ? TOUCH_STEPS : CLICK_STEPS;
    if (steps.size() < least) root.Fail(field, "needs at least " + std::to_string(least) + " steps");
    return steps;
}

void Tutorial::RemapReferences(const engine::CloneMap& map) {
    map.Remap(message);
    map.Remap(joystickDragGesture);
    map.Remap(nextStepButton);
    map.Remap(nextStepButton2);
    map.Remap(familyButton);
    map.Remap(familyCloseButton);
}

}  // namespace Mossgrove::Game
