/*
 * Drives Animator through engine frames with one small controller and checks states, times, fades,
 * triggers, events and clocks. Parameters are set between steps, and a step then moves the current
 * state on and takes a transition whose conditions hold. The step that takes a transition leaves
 * the new state at time 0, so many tests spend one step on entering before they measure.
 * Normalized time counts passes of the clip and keeps growing over loops. Step sizes such as 0.125
 * are exact in binary where a test has to hit an exit time exactly.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Idle <-> Walk on "Speed"; any state -> Jump (one-shot, 0.5 s) on the "Jump" trigger, back to
// Idle at its end; Attack (loop, 1 s) entered on "Attack", left at 0.5 of a pass when it clears.
std::shared_ptr<AnimatorController> MakeController(float fade = 0.f) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed");
    c->AddInt("Mode", 2);
    c->AddBool("Attack");
    c->AddTrigger("Jump");
    c->AddFloat("Mult", 1.f);
    // The state references below are used after further AddState calls, so adding a state must not
    // move the earlier ones.
    auto& base = c->AddLayer("Base");
    auto& idle = base.AddState("Idle", 2.f, true);
    auto& walk = base.AddState("Walk", 1.f, true);
    auto& jump = base.AddState("Jump", 0.5f, false).SetTag("Air");
    auto& attack = base.AddState("Attack", 1.f, true).SetSpeedParameter("Mult");
    attack.AddEvent(0.25f, "Bite");
    // Only the two transitions between Idle and Walk take the fade; the others switch within one
    // step.
    idle.AddTransition(walk).AddCondition(AnimatorConditionMode::Greater, "Speed", 0.1f).Duration(fade);
    walk.AddTransition(idle).AddCondition(AnimatorConditionMode::Less, "Speed", 0.1f).Duration(fade);
    jump.AddTransition(idle).ExitTime(1.f);
    base.AddAnyStateTransition(jump).AddCondition(AnimatorConditionMode::If, "Jump");
    base.AddAnyStateTransition(attack).AddCondition(AnimatorConditionMode::If, "Attack");
    // Both must hold: the pass has reached 0.5 and Attack is false.
    attack.AddTransition(idle).ExitTime(0.5f).AddCondition(AnimatorConditionMode::IfNot, "Attack");
    // A failure here is recorded in the calling test, but the controller is still returned.
    EXPECT_EQ(c->Validate(), "");
    return c;
}

class AnimatorTest : public enginetest::EngineTest {
protected:
    Animator* Make(float fade = 0.f) {
        // The name matters: the warning test looks for it in the log.
        GameObject* go = GameObject::Create("Fox");
        return go->AddComponent<Animator>(MakeController(fade));
    }
};

TEST_F(AnimatorTest, ParametersByNameAndIdWithDefaults) {
    Animator* a = Make();
    EXPECT_EQ(a->GetInteger("Mode"), 2);
    EXPECT_FLOAT_EQ(a->GetFloat("Mult"), 1.f);
    a->SetFloat(Animator::StringToHash("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    a->SetInteger("Mode", 7);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("Mode")), 7);
    a->SetBool("Attack", true);
    EXPECT_TRUE(a->GetBool("Attack"));
    // Compiles only if the hash can be computed at compile time, and shows that names are
    // case-sensitive.
    static_assert(Animator::StringToHash("Speed") != Animator::StringToHash("speed"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsIgnoredAndWarnedOnce) {
    Animator* a = Make();
    enginetest::LogCapture log;
    a->SetFloat("Sped", 1.f);
    a->SetFloat("Sped", 2.f);
    EXPECT_FLOAT_EQ(a->GetFloat("Sped"), 0.f);
    a->SetFloat("Mode", 3.f);  // an int parameter
    EXPECT_EQ(a->GetInteger("Mode"), 2);
    // One line for "Sped", although it was set twice and read once, and one for writing a float to
    // "Mode".
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Fox"), std::string::npos);
    EXPECT_NE(log.lines[1].find("'Mode' is a int"), std::string::npos);
    EXPECT_FALSE(a->HasParameter("Sped"));
    EXPECT_TRUE(a->HasParameter("Jump"));
}

TEST_F(AnimatorTest, ConditionsMoveBetweenStatesAndNormalizedTimeCountsPasses) {
    Animator* a = Make();
    Step(0.5f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base.Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);  // 0.5 s of a 2 s loop
    StepFrames(6, 0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.75f);
    // The pose holds only the fraction of the current pass: 3.5 s of a 2 s loop is 1.75 passes, so
    // 0.75.
    EXPECT_NEAR(a->GetPose(0).time, 0.75f, 1e-5f);

    a->SetFloat("Speed", 1.f);
    Step(0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    // The 0.25 s of this step is not credited to Walk, which starts at 0 and reaches 0.25 in the
    // next step.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    a->SetFloat("Speed", 0.f);
    Step(0.1f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, CrossFadeReportsNextStateAndBlend) {
    Animator* a = Make(/*fade=*/0.4f);
    a->SetFloat("Speed", 1.f);
    Step(0.1f);  // the fade starts
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Walk"));
    Step(0.1f);
    AnimatorPose pose = a->GetPose(0);
    ASSERT_NE(pose.next, nullptr);
    EXPECT_EQ(pose.state->name, "Idle");
    EXPECT_EQ(pose.next->name, "Walk");
    // The fade began at 0 in the step before, so 0.1 s of 0.4 s gives 0.25.
    EXPECT_NEAR(pose.blend, 0.25f, 1e-5f);
    EXPECT_NEAR(pose.nextTime, 0.1f, 1e-5f);
    Step(0.35f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
    // Walk keeps the time it played during the fade, 0.1 + 0.35 s, instead of starting again when
    // the fade ends.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndResetTriggerCancelsIt) {
    Animator* a = Make();
    a->SetTrigger("Jump");
    a->ResetTrigger("Jump");
    Step(0.1f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");

    a->SetTrigger("Jump");
    // A trigger reads as true while pending and as false once a transition has used it.
    EXPECT_TRUE(a->GetBool("Jump"));
    Step(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Air"));
    EXPECT_FALSE(a->GetBool("Jump"));
    // A one-shot runs to its end and leaves by exit time; its normalized time passes 1 first.
    Step(0.45f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Jump");
    // 0.45 s of the 0.5 s clip; the next step makes it 1.1, past the exit time of 1.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f, 1e-5f);
    Step(0.1f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    Step(0.1f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");  // not re-entered: the trigger was used
}

TEST_F(AnimatorTest, TriggerSetWhileItCannotFireStaysSetUntilUsed) {
    Animator* a = Make();
    a->SetTrigger("Jump");
    Step(0.125f);
    a->SetTrigger("Jump");  // in Jump already; no transition to self
    Step(0.125f);
    EXPECT_TRUE(a->GetBool("Jump"));
    // Jump stands at 0.125 s, so the third step brings it to exactly 0.5 s. That step only returns
    // to Idle; the pending trigger has to wait for the next one.
    StepFrames(3, 0.125f);  // Jump ends -> Idle
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    Step(0.125f);  // the pending trigger fires now
    EXPECT_EQ(a->GetCurrentStateName(0), "Jump");
    EXPECT_FALSE(a->GetBool("Jump"));
}

TEST_F(AnimatorTest, LoopExitTimeBelowOneWaitsForThatPointOfThePass) {
    Animator* a = Make();
    a->SetBool("Attack", true);
    Step(0.1f);
    ASSERT_EQ(a->GetCurrentStateName(0), "Attack");
    Step(0.6f);  // 0.6 into the pass
    a->SetBool("Attack", false);
    Step(0.1f);  // 0.7: past the exit point of this pass
    // The exit point at 0.5 had gone by while Attack was still set, yet the state leaves at once
    // and does not wait for 1.5.
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");

    a->SetBool("Attack", true);
    // This step only enters Attack; the one after it brings the pass to 0.125.
    Step(0.125f);
    Step(0.125f);
    a->SetBool("Attack", false);
    Step(0.25f);  // 0.375 of the pass: waits
    EXPECT_EQ(a->GetCurrentStateName(0), "Attack");
    Step(0.125f);  // 0.5
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, SpeedsMultiplyPlayback) {
    Animator* a = Make();
    a->speed = 2.f;
    a->SetBool("Attack", true);
    a->SetFloat("Mult", 0.5f);
    Step(0.1f);
    Step(0.2f);
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5f);  // 0.2 s x 2 x 0.5
    // Reports the factor from the "Mult" parameter alone, without the animator's own speed of 2.
    EXPECT_FLOAT_EQ(info.speedMultiplier, 0.5f);
}

TEST_F(AnimatorTest, EventMarkersFireOncePerPassAndStateChangesAreReported) {
    Animator* a = Make();
    std::vector<std::string> seen;
    a->AnimationEventFired.Add([&](const std::string& f) { seen.push_back(f); });
    a->StateEntered.Add([&](int, const AnimatorState& s) { seen.push_back("enter " + s.name); });
    a->StateExited.Add([&](int, const AnimatorState& s) { seen.push_back("exit " + s.name); });
    a->SetBool("Attack", true);
    Step(0.1f);
    StepFrames(12, 0.2f);  // 2.4 passes: markers at 0.25, 1.25, 2.25
    // A single "enter Attack" although the bool stays true: the any-state transition does not
    // restart the state it is already in. The exit is reported before the enter.
    EXPECT_EQ(seen, (std::vector<std::string>{"exit Idle", "enter Attack", "Bite", "Bite", "Bite"}));
}

struct ModeCase {
    AnimatorUpdateMode mode;
    float timeScale;
    float expectedSeconds;  // after 3 frames of 1/30 s
};

TEST_F(AnimatorTest, UpdateModesPickTheirClock) {
    const ModeCase cases[] = {
        {AnimatorUpdateMode::Normal, 1.f, 0.1f},
        {AnimatorUpdateMode::Normal, 0.f, 0.f},
        {AnimatorUpdateMode::UnscaledTime, 0.f, 0.1f},
        {AnimatorUpdateMode::AnimatePhysics, 1.f, 0.1f},  // five 0.02 s steps
        {AnimatorUpdateMode::AnimatePhysics, 0.f, 0.f},
    };
    for (const ModeCase& c : cases) {
        Animator* a = Make();
        a->SetUpdateMode(c.mode);
        // The time scale is global, so it is set back right after the frames, before anything is
        // checked.
        Time::timeScale = c.timeScale;
        StepFrames(3, 1.f / 30.f);
        Time::timeScale = 1.f;
        // Idle lasts 2 s, so normalized time times 2 gives the seconds played.
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime * 2.f, c.expectedSeconds, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " timeScale " << c.timeScale;
        Destroy(a->gameObject());
        // Lets the destroyed object go without adding any time to the clocks.
        Step(0.f);
    }
}

TEST_F(AnimatorTest, PlayAndCrossFadeJumpToNamedStates) {
    Animator* a = Make();
    // Takes effect at once, with no step in between.
    EXPECT_TRUE(a->Play("Walk", 0, 0.5f));
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // A state may be named with its layer in front; the fade's target is visible before the next
    // step.
    EXPECT_TRUE(a->CrossFade("Base.Jump", 0.2f));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Jump"));
    enginetest::LogCapture log;
    EXPECT_FALSE(a->Play("Swim"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsState) {
    Animator* a = Make();
    Step(0.5f);
    a->SetEnabled(false);
    Step(0.5f);
    // The disabled half second is not made up later: enabling goes on from 0.25.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    a->SetEnabled(true);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, CloneKeepsValuesAndPlayback) {
    Animator* a = Make();
    a->SetFloat("Speed", 1.f);
    Step(0.5f);
    Animator* b = Instantiate(a);
    EXPECT_FLOAT_EQ(b->GetFloat("Speed"), 1.f);
    EXPECT_EQ(b->GetCurrentStateName(0), "Walk");
    // Changing the copy must not reach the source, so parameter values are not shared between
    // them.
    b->SetFloat("Speed", 0.f);
    Step(0.1f);
    EXPECT_EQ(b->GetCurrentStateName(0), "Idle");
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
}

TEST_F(AnimatorTest, NoControllerAnswersEmpty) {
    Animator* a = GameObject::Create("Empty")->AddComponent<Animator>();
    Step(0.1f);
    EXPECT_EQ(a->GetCurrentStateName(0), "");
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName(""));
    // Layer indices out of range, too high or negative, must be answered rather than crash.
    EXPECT_EQ(a->GetPose(3).state, nullptr);
    EXPECT_FALSE(a->IsInTransition(-1));
}

TEST(AnimatorControllerValidate, NamesTheBrokenField) {
    auto c = MakeController();
    // Walk already has its transition to Idle at index 0, so the faulty one is reported as
    // transition 1. A trigger cannot be compared by size.
    c->layer(0)
        .states[1]
        .AddTransition(c->layer(0).states[0])
        .AddCondition(AnimatorConditionMode::Greater, "Jump");
    EXPECT_EQ(c->Validate(),
              "layer 'Base' state 'Walk' transition 1: condition does not fit trigger parameter 'Jump'");
}

}  // namespace
