// Tweens: timing on game or real time, eases, loops, completion, and what happens to them when
// their target goes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class Tweens : public enginetest::EngineTest {
protected:
    ~Tweens() override { Time::timeScale = 1.f; }
    Transform* Object(const char* name) { return GameObject::Create(name)->transform(); }
    Image* Star(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        return go->AddComponent<Image>();
    }
};

TEST_F(Tweens, RealTimeTweensRunWhilePausedAndGameTimeTweensWait) {
    Transform* game = Object("game");
    Transform* real = Object("real");
    Tween::Scale(game, {3, 3, 3}, 1.f)->SetEase(Ease::Linear);
    Tween::Scale(real, {3, 3, 3}, 1.f)->SetEase(Ease::Linear)->SetUpdate(true);
    Time::timeScale = 0.f;
    StepFrames(30, 1.f / 60.f);
    EXPECT_FLOAT_EQ(game->localScale().x, 1.f);
    EXPECT_NEAR(real->localScale().x, 2.f, 1e-4f);  // half way after half a real second

    Time::timeScale = 0.5f;  // game time at half speed
    StepFrames(30, 1.f / 60.f);
    EXPECT_NEAR(game->localScale().x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(real->localScale().x, 3.f);
}

TEST_F(Tweens, TheWonWindowsStarsAnimateOnRealTimeWhilePaused) {
    // Stars start transparent at scale 3, then fade in and shrink to 1 in turn.
    Image* stars[3] = {Star("star1"), Star("star2"), Star("star3")};
    const float delays[3] = {1.2f, 2.0f, 2.8f};
    int done = 0;
    for (int i = 0; i < 3; ++i) {
        stars[i]->color = {1, 1, 1, 0};
        stars[i]->transform()->SetLocalScale({3, 3, 3});
        Tween::Alpha(stars[i], 1.f, 0.8f)->SetDelay(delays[i])->SetUpdate(true);
        Tween::Scale(stars[i]->rectTransform(), {1, 1, 1}, 0.8f)
            ->SetDelay(delays[i])
            ->SetUpdate(true)
            ->OnComplete([&] { ++done; });
    }
    Time::timeScale = 0.f;
    StepFrames(60, 1.f / 50.f);  // 1.2 s: the first star is about to start
    EXPECT_FLOAT_EQ(stars[0]->color.a, 0.f);
    EXPECT_FLOAT_EQ(stars[0]->transform()->localScale().x, 3.f);
    StepFrames(40, 1.f / 50.f);  // 2.0 s: the first is done, the second starts
    EXPECT_FLOAT_EQ(stars[0]->color.a, 1.f);
    EXPECT_FLOAT_EQ(stars[0]->transform()->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(stars[1]->color.a, 0.f);
    EXPECT_EQ(done, 1);
    StepFrames(100, 1.f / 50.f);  // 4.0 s
    EXPECT_EQ(done, 3);
    EXPECT_FLOAT_EQ(stars[2]->color.a, 1.f);
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0);
}

TEST_F(Tweens, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    struct Case {
        Ease ease;
        bool overshoots;
    } cases[] = {{Ease::Linear, false},    {Ease::InQuad, false},      {Ease::OutQuad, false},
                 {Ease::InOutQuad, false}, {Ease::OutCubic, false},    {Ease::InOutSine, false},
                 {Ease::OutExpo, false},   {Ease::OutBack, true},      {Ease::InOutBack, true},
                 {Ease::OutElastic, true}, {Ease::InOutElastic, true}, {Ease::OutBounce, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
        float peak = 0.f;
        for (int i = 1; i < 1000; ++i) peak = std::max(peak, Evaluate(c.ease, i / 1000.f));
        EXPECT_EQ(peak > 1.001f, c.overshoots) << "peak " << peak;
    }
}

TEST_F(Tweens, AnOutElasticPulseOvershootsLoopsAndEndsOnItsTarget) {
    // The tutorial's pulse: to 1.1 over 1 s, out-elastic, five cycles, then back to 1.
    Transform* t = Object("button");
    float peak = 0.f;
    int completions = 0;
    auto pulse =
        Tween::Scale(t, {1.1f, 1.1f, 1.f}, 1.f)->SetEase(Ease::OutElastic)->SetLoops(5)->OnComplete([&] {
            ++completions;
            t->SetLocalScale({1, 1, 1});
        });
    pulse->OnUpdate([&] { peak = std::max(peak, t->localScale().x); });
    StepFrames(100, 0.01f);  // one cycle
    EXPECT_EQ(pulse->completedLoops(), 1);
    EXPECT_NEAR(t->localScale().x, 1.f, 1e-4f);  // a restart jumps back to the start value
    EXPECT_GT(peak, 1.13f);                      // out-elastic overshoots its target
    EXPECT_FLOAT_EQ(t->localScale().z, 1.f);
    StepFrames(399, 0.01f);
    EXPECT_EQ(completions, 0);
    StepFrames(1, 0.01f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(pulse->IsActive());
    EXPECT_EQ(t->localScale(), Vector3(1.f));

    // Without the completion reset the last cycle lands exactly on the target.
    Transform* u = Object("other");
    Tween::Scale(u, {1.1f, 1.1f, 1.f}, 1.f)->SetEase(Ease::OutElastic)->SetLoops(2);
    StepFrames(7, 0.3f);
    EXPECT_EQ(u->localScale(), Vector3(1.1f, 1.1f, 1.f));
}

TEST_F(Tweens, PingPongLoopsGoThereAndBack) {
    float v = -1.f;
    auto tw = Tween::Value(0.f, 10.f, 1.f, [&](float x) { v = x; })
                  ->SetEase(Ease::Linear)
                  ->SetLoops(3, LoopType::PingPong);
    std::vector<float> seen;
    for (int i = 0; i < 7; ++i) {
        Step(0.5f);
        seen.push_back(v);
    }
    EXPECT_EQ(seen, (std::vector<float>{5, 10, 5, 0, 5, 10, 10}));  // there, back, there; then it stays
    EXPECT_FALSE(tw->IsActive());
}

TEST_F(Tweens, StartValuesAreReadWhenTheDelayEnds) {
    Transform* t = Object("panel");
    Tween::Scale(t, {1, 1, 1}, 0.5f)->SetDelay(0.3f)->SetEase(Ease::Linear);
    t->SetLocalScale({0, 0, 0});  // the usual "set to zero, then scale in"
    StepFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(t->localScale().x, 0.f);
    StepFrames(3, 0.1f);  // 0.3 s into the tween: 60%
    EXPECT_NEAR(t->localScale().x, 0.6f, 1e-4f);
}

TEST_F(Tweens, ACompletionActionCanChainTheNextTweenOnTheSameTarget) {
    // The money text's flash: to green, then back to the colour it had.
    Image* text = Star("coins");
    text->color = {0.2f, 0.2f, 0.8f, 1.f};
    Color remembered = text->color;
    Tween::Color(text, {0, 1, 0, 1}, 0.3f)->OnComplete([&] { Tween::Color(text, remembered, 0.3f); });
    StepFrames(30, 0.01f);
    EXPECT_EQ(text->color, Color(0, 1, 0, 1));
    StepFrames(31, 0.01f);
    EXPECT_EQ(text->color, remembered);
}

TEST_F(Tweens, KillingByTargetOrObjectAndDestroyedTargets) {
    Image* img = Star("icon");
    Transform* t = img->transform();
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    int completions = 0;
    auto count = [&] { ++completions; };
    Tween::Scale(img->rectTransform(), {2, 2, 2}, 1.f)->OnComplete(count);
    Tween::Alpha(img, 0.f, 1.f)->OnComplete(count);
    Tween::Alpha(group, 0.f, 1.f)->OnComplete(count);
    Step(0.1f);
    EXPECT_TRUE(Tween::IsTweening(t));
    EXPECT_EQ(Tween::Kill(t), 1);  // the rectangle's tween is the transform's
    EXPECT_FALSE(Tween::IsTweening(img->rectTransform()));
    EXPECT_EQ(Tween::Kill(img, true), 1);  // completed at once
    EXPECT_EQ(img->color.a, 0.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::Kill(img->gameObject()), 1);  // the group's, through its object
    EXPECT_EQ(completions, 1);

    // A destroyed target drops its tweens without completing them.
    Tween::Scale(t, {5, 5, 5}, 1.f)->OnComplete(count);
    float v = 0.f;
    Tween::Value(img, 0.f, 1.f, 1.f, [&](float x) { v = x; })->OnComplete(count);
    Step(0.1f);
    Destroy(img->gameObject());
    StepFrames(20, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0);
    EXPECT_LT(v, 0.5f);
}

TEST_F(Tweens, DelayedCallsRunOnceAfterTheirTime) {
    std::vector<std::string> calls;
    Tween::DelayedCall(0.5f, [&] { calls.push_back("game"); });
    Tween::DelayedCall(0.5f, [&] { calls.push_back("real"); })->SetUpdate(true);
    Time::timeScale = 0.f;
    StepFrames(6, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
    Time::timeScale = 1.f;
    StepFrames(6, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
}

}  // namespace
