// The message window and the tutorial's two sequences, step by step, on a bare interface.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameTimeController.h"
#include "game/messages/GameMessage.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/TouchControls.h"
#include "game/tutorial/TouchControlsRow.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialPrefabs.h"

namespace {

using Mossgrove::Game::GameMessage;
using Mossgrove::Game::TouchControls;
using Mossgrove::Game::Tutorial;
using Mossgrove::Game::TutorialPrefabs;
using Mossgrove::Game::TutorialStep;
using Mossgrove::Scenes::UiKit;

// Gives each test a fresh interface: registry, game clock, HUD, touch stick, message window, two
// family buttons and an image to lift. The tutorial itself is not built here. A test calls Make
// when it wants one, then drives it by pressing buttons, moving the knob and stepping frames.
class TutorialTest : public enginetest::EngineTest {
protected:
    // The folder member already exists when this body runs, so its path can be used at once. The
    // path is set before the preferences are reloaded, so that the reload comes under the
    // temporary folder. The clock component is made before the message window because BuildMessage
    // takes it.
    TutorialTest() {
        engine::Application::SetDataPath(folder.path.string());
        engine::PlayerPrefs::Reload();
        engine::Time::timeScale = 1.f;
        engine::GameObject* registry = engine::GameObject::Create("Registry");
        data = registry->AddComponent<Mossgrove::Data::GameData>();
        registry->AddComponent<Mossgrove::Data::SaveData>();
        data->customiztionData->firstLaunch = false;  // the first-run menu is behind us
        time = engine::GameObject::Create("Time")->AddComponent<Mossgrove::Game::GameTimeController>();
        hud = UiKit::Canvas("HUD", 10);
        touch = TutorialPrefabs::BuildTouchControls(hud->transform());
        message = TutorialPrefabs::BuildMessage(time);
        family = UiKit::Button(hud->transform(), "Family", "", {80.f, 80.f});
        familyClose = UiKit::Button(hud->transform(), "Family Close", "", {80.f, 80.f});
        // A lifted element whose images took clicks in part.
        lifted = UiKit::Image(hud->transform(), "Lifted", {100.f, 40.f}, engine::Color::white());
        inner = UiKit::Image(lifted->transform(), "Inner", {20.f, 20.f}, engine::Color::white());
        // The outer image keeps its flag on and this one has it off. With two different values, a
        // restore that sets the same flag on both images can be told from one that gives each its
        // own back.
        inner->raycastTarget = false;
    }
    // Forced touch mode, time scale and data path are static and would carry over into the next
    // test. The body runs before the members are destroyed, so the engine is turned away from the
    // temporary folder while that still exists.
    ~TutorialTest() override {
        TouchControls::ForceOn(false);
        engine::Time::timeScale = 1.f;
        engine::Application::SetDataPath("");
        engine::PlayerPrefs::Reload();
    }

    // Steps of the given count, each with a message key of its own; step `liftAt` lifts the element.
    static std::vector<TutorialStep> Steps(int count, int liftAt, engine::GameObject* lift) {
        std::vector<TutorialStep> steps(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            steps[static_cast<std::size_t>(i)].localizationMessage = "step" + std::to_string(i);
        // liftAt must lie in 0 to count - 1, as the index is not checked. The other steps keep an
        // empty reference and lift nothing.
        steps[static_cast<std::size_t>(liftAt)].objOnFirstPlane.Reset(lift);
        return steps;
    }
    // The touch mode is forced before the tutorial exists: true runs tutorialSteps, false runs
    // tutorialWebSteps. Both lists are filled in either case, and in both step 3 lifts the same
    // image.
    Tutorial* Make(bool touchOn) {
        TouchControls::ForceOn(touchOn);
        engine::GameObject* go = engine::GameObject::Create("Tutorial");
        // Switched off while the component is added and wired, and switched on as the last act, so
        // the tutorial comes alive only with its steps and references in place.
        go->SetActive(false);
        auto* t = go->AddComponent<Tutorial>();
        t->tutorialSteps = Steps(Tutorial::TOUCH_STEPS, 3, lifted->gameObject());
        t->tutorialWebSteps = Steps(Tutorial::CLICK_STEPS, 3, lifted->gameObject());
        t->message.Reset(message);
        t->joystickDragGesture.Reset(touch.knob);
        // These are the message window's own close buttons and not copies, so one press reaches
        // both the window and the tutorial.
        t->nextStepButton.Reset(message->closeButton.get());
        t->nextStepButton2.Reset(message->closeButton2.get());
        t->familyButton.Reset(family);
        t->familyCloseButton.Reset(familyClose);
        go->SetActive(true);
        return t;
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so a
    // product a hair under a whole number does not lose one: 1.1 s gives 66.5, cut to 66.
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60.f + 0.5f)); }
    // Reads the message and presses its Next button.
    void Next() {
        // A failed ASSERT leaves only this helper. The calling test carries on, so its later
        // expectations may fail as well; look at this failure first.
        ASSERT_TRUE(message->IsOpen());
        message->closeButton2->onClick.Invoke();
        // A press does not take full effect in its own frame, so the window and the tutorial get
        // two frames to follow it.
        StepFrames(2);
    }
    void MoveKnob(float x) {
        // x is a position and not a stroke. The distance covered is the difference from the
        // position before: 7 and then 0 makes 14 units of path from a start at 0.
        touch.knob->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0.f});
    }

    // Declared ahead of the other members of this class, so it is destroyed after them.
    enginetest::TempDir folder{"mossgrove-tutorial"};
    Mossgrove::Data::GameData* data = nullptr;
    Mossgrove::Game::GameTimeController* time = nullptr;
    engine::GameObject* hud = nullptr;
    TutorialPrefabs::Touch touch;
    GameMessage* message = nullptr;
    engine::Button* family = nullptr;
    engine::Button* familyClose = nullptr;
    engine::Image* lifted = nullptr;
    engine::Image* inner = nullptr;
};

// Two pausing messages come in a row with no press between them. One press must still bring the
// time scale back to 1, so the pauses may not add up.
TEST_F(TutorialTest, ASecondMessageReplacesTheFirstAndOnePressClosesIt) {
    message->ShowWithPause("looks", "next");
    message->ShowWithPause("hats", "");
    EXPECT_EQ(message->messageText->text, engine::Localization::GetTextByKey("hats"));
    EXPECT_EQ(message->shortDescriptionText->text, "") << "an empty key is an empty line, not a lookup";
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    int shown = 0;
    // Subscribed after both messages were put up, so the one call counted below belongs to the
    // closing press.
    message->MessageShown.Add([&] { ++shown; });
    message->closeButton->onClick.Invoke();
    EXPECT_EQ(engine::Time::timeScale, 0.f) << "still stopped in the frame of the press";
    StepFrames(2);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(message->messageObject->activeSelf());
    EXPECT_EQ(shown, 1);
}

// The step measures travel, not displacement: strokes in both directions add up. 21 units leave it
// waiting and 28 complete it, so the limit lies between those two.
TEST_F(TutorialTest, TheStickStepCountsThePathBackAndForth) {
    Tutorial* t = Make(true);
    Seconds(1.1f);
    ASSERT_EQ(t->stepNum, 0);
    Next();
    // Fire1 here is no bite of the next step.
    engine::Input::SetVirtualButton("Fire1", true);
    // The button is held for one frame while the stick step is still current, then let go. If that
    // press were remembered, step 1 would later pass without a bite of its own.
    Step();
    engine::Input::SetVirtualButton("Fire1", false);
    for (float x : {7.f, 0.f, 7.f}) {  // 21 units: short of the path
        MoveKnob(x);
        Step();
    }
    // The same wait that lets the step change further down, so a 0 here means too short a path and
    // not too little time.
    Seconds(1.2f);
    EXPECT_EQ(t->stepNum, 0) << "three strokes of 7 are not enough";
    MoveKnob(0.f);  // the fourth: 28 units in all, though the knob ends where it began
    Step();
    Seconds(1.2f);
    ASSERT_EQ(t->stepNum, 1);
    Next();
    // Reading the message is not enough for this step; without the button it has to stay where it
    // is, however long the wait.
    Seconds(2.f);
    EXPECT_EQ(t->stepNum, 1) << "no bite yet";
    engine::Input::TapVirtualButton("Fire1");
    StepFrames(2);
    Seconds(1.2f);
    EXPECT_EQ(t->stepNum, 2);
}

TEST_F(TutorialTest, TheFamilyStepsListenToTheFamilyButtonsAlone) {
    Tutorial* t = Make(true);
    Seconds(1.1f);
    Next();
    // Strokes of 10 cover 30 units, more than the 28 that suffice in the stick test, so step 0 is
    // passed.
    for (float x : {10.f, 0.f, 10.f}) {
        MoveKnob(x);
        Step();
    }
    Seconds(1.2f);
    Next();
    engine::Input::TapVirtualButton("Fire1");
    StepFrames(2);
    Seconds(1.2f);
    Next();
    engine::Input::TapVirtualButton("Jump");
    StepFrames(2);
    Seconds(1.2f);
    // Steps 3 to 5 ask for no action of their own: reading the message and a short wait lead on to
    // the next.
    for (int i = 3; i <= 5; ++i) {
        ASSERT_EQ(t->stepNum, i);
        Next();
        Seconds(0.4f);
    }
    ASSERT_EQ(t->stepNum, 6);
    // A listener left over from the earlier steps would show in these counts, and would let a
    // press of Next carry step 6 along.
    EXPECT_EQ(message->closeButton->onClick.GetRuntimeEventCount(), 0);
    EXPECT_EQ(message->closeButton2->onClick.GetRuntimeEventCount(), 0);
    message->closeButton2->onClick.Invoke();
    StepFrames(2);
    familyClose->onClick.Invoke();
    Seconds(0.5f);
    EXPECT_EQ(t->stepNum, 6) << "closing the family window before opening it does nothing";
    family->onClick.Invoke();
    // One frame is enough here, with no message to read first: the family button itself ends step
    // 6.
    Step();
    EXPECT_EQ(t->stepNum, 7);
    Next();
    // The same press that did nothing during step 6 now ends step 7, so what it does depends on
    // the current step.
    familyClose->onClick.Invoke();
    Seconds(0.5f);
    EXPECT_EQ(t->stepNum, 8);
}

TEST_F(TutorialTest, TheClickSequenceLiftsAnElementAndGivesBackItsClickFlags) {
    Tutorial* t = Make(false);
    // The lifted element is also pulsed, and was hidden (an Eat button with nothing to eat): it
    // shows for its step and hides again after it.
    t->tutorialWebSteps[3].scaleObj.Reset(lifted->gameObject());
    lifted->gameObject()->SetActive(false);
    // Parent and place among the siblings are noted before any frame runs, because lifting changes
    // both and the test compares them afterwards.
    engine::Transform* home = lifted->transform()->parent();
    const int index = lifted->transform()->GetSiblingIndex();
    Seconds(1.1f);
    // In the click sequence the first three steps need no stick, bite or jump; Next alone takes
    // each one on.
    for (int i = 0; i < 3; ++i) {
        Next();
        Seconds(0.2f);
    }
    ASSERT_EQ(t->stepNum, 3);
    EXPECT_EQ(lifted->transform()->parent(), message->messageObject->transform());
    EXPECT_EQ(lifted->transform()->GetSiblingIndex(), 1) << "over the dim backdrop, under the panel";
    // While lifted, the image takes no clicks. The flag must come back once the step is over.
    EXPECT_FALSE(lifted->raycastTarget);
    EXPECT_TRUE(lifted->gameObject()->activeSelf());
    Next();
    Seconds(0.2f);
    EXPECT_FALSE(lifted->gameObject()->activeSelf());
    EXPECT_EQ(lifted->transform()->parent(), home);
    EXPECT_EQ(lifted->transform()->GetSiblingIndex(), index);
    EXPECT_TRUE(lifted->raycastTarget);
    EXPECT_FALSE(inner->raycastTarget) << "the flag it had, not a blanket true";
}

TEST_F(TutorialTest, AfterTheLastStepTheTutorialIsDoneForGood) {
    Tutorial* t = Make(false);
    Seconds(1.1f);
    // Pressing Next goes through the whole click sequence, the lifting step included. Next also
    // asserts that every step has its message open.
    for (int i = 0; i < Tutorial::CLICK_STEPS; ++i) {
        Next();
        Seconds(0.2f);
    }
    EXPECT_FALSE(t->IsRunning());
    EXPECT_FALSE(data->customiztionData->showTutorial);
    EXPECT_FALSE(message->IsOpen());
    Tutorial* again = Make(false);
    // Longer than the 1.1 s after which a first message is up, so a tutorial that meant to start
    // would have shown itself by now.
    Seconds(2.f);
    EXPECT_FALSE(again->IsRunning()) << "a later start shows no tutorial";
    EXPECT_FALSE(message->IsOpen());
}

TEST_F(TutorialTest, TheTouchControlsSettingIsStoredOffByDefaultAndShowsTheStickLive) {
    // Nothing has been stored in this test's own folder yet, so this reads the default.
    EXPECT_FALSE(TouchControls::Enabled());
    Step();
    EXPECT_FALSE(touch.root->activeSelf());
    auto* row = hud->AddComponent<Mossgrove::Game::TouchControlsRow>();
    row->moveRightButton.Reset(UiKit::Button(hud->transform(), "Right", "", {40.f, 40.f}));
    row->textCurrentState.Reset(UiKit::Label(hud->transform(), "Value", "", 20, {80.f, 30.f}));
    // Gives the new row a frame to start before its button is pressed.
    Step();
    row->moveRightButton->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TouchControls::KEY, 0), 1);
    EXPECT_EQ(row->textCurrentState->text, engine::Localization::GetTextByKey("On"));
    Step();
    EXPECT_TRUE(touch.root->activeSelf()) << "the stick shows without a restart";
    // Written straight to the preferences, past the row, which is how a value other than 0 or 1
    // gets in here.
    engine::PlayerPrefs::SetInt(TouchControls::KEY, 7);
    EXPECT_FALSE(TouchControls::Enabled()) << "a stored value out of range reads as off";
}

// The HUD's buttons stand 8 px apart and grow from their top-left corner: the pulse on one
// (springing past its end value) must stay out of its neighbours, and a button with room pulses
// in full.
TEST_F(TutorialTest, APulseStaysInTheGapToItsNeighbours) {
    engine::GameObject* column = UiKit::Canvas("Column", 20);
    // Anchored at the top-left corner, with y going down as it gets more negative. Looks spans x
    // 118 to 288 and Family begins at 296; Looks ends at y -232 and Achievements begins at -240.
    // Both gaps are 8.
    auto button = [&](const char* name, engine::Vector2 at, engine::Vector2 size) {
        engine::Button* b = UiKit::Button(column->transform(), name, "", size);
        UiKit::Place(b->gameObject(), {0.f, 1.f}, {0.f, 1.f}, at, size);
        return b->gameObject();
    };
    engine::GameObject* looks = button("Looks", {118.f, -188.f}, {170.f, 44.f});
    engine::GameObject* family = button("Family", {296.f, -188.f}, {170.f, 44.f});
    engine::GameObject* achievements = button("Achievements", {118.f, -240.f}, {170.f, 44.f});
    engine::GameObject* alone = button("Alone", {700.f, -400.f}, {170.f, 44.f});
    StepFrames(2);

    EXPECT_FLOAT_EQ(TutorialStep::PulseScaleFor(*alone), TutorialStep::PULSE_SCALE);
    // Width is the tighter limit: 8 / 170 leaves room for a scale of about 1.047, while 8 / 44
    // would allow about 1.18. The spring's overshoot has to fit in there too.
    const float bounded = TutorialStep::PulseScaleFor(*looks);
    EXPECT_LT(bounded, TutorialStep::PULSE_SCALE);
    EXPECT_GT(bounded, 1.01f) << "still visibly pulsing";

    TutorialStep step;
    step.scaleObj.Reset(looks);
    step.StartStep(nullptr);
    const engine::UIRect right = family->GetComponent<engine::RectTransform>()->worldRect();
    const engine::UIRect below = achievements->GetComponent<engine::RectTransform>()->worldRect();
    float widest = 0.f;
    // Six seconds of frames, long enough for the loops to end. Each frame is checked, since an
    // overshoot may last only a few of them.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        StepFrames(1);
        const engine::UIRect r = looks->GetComponent<engine::RectTransform>()->worldRect();
        widest = std::max(widest, r.width);
        EXPECT_LE(r.xMax(), right.xMin()) << "frame " << frame;
        EXPECT_GE(r.yMin(), below.yMax()) << "frame " << frame;
    }
    // Shows that the button really grew from its 170. A button that never moved would pass all the
    // overlap checks above.
    EXPECT_GT(widest, 171.f);
    EXPECT_FLOAT_EQ(looks->transform()->localScale().x, 1.f) << "back to its size after the loops";
}

}  // namespace
