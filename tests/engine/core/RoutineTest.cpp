/*
 * Tests coroutines run by a component: how they wait, nest, stop and end with their owner.
 * Waiter's routines write a word to its log after each wait, and the tests step frames and count
 * those words. A started routine runs to its first wait inside StartCoroutine, and frames resume
 * it from there.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
public:
    std::vector<std::string> log;
    bool flag = false;
    Routine GameWait() {
        log.push_back("game-start");
        co_await Seconds(1.f);
        log.push_back("game-done");
    }
    Routine RealWait() {
        co_await RealSeconds(1.f);
        log.push_back("real-done");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame{};
            log.push_back("frame");
        }
    }
    Routine WaitFlag() {
        // The condition is evaluated again as frames pass, so a test can release the routine by
        // setting flag from outside.
        co_await Until([this] { return flag; });
        log.push_back("flag");
    }
    Routine Inner() {
        co_await NextFrame{};
        log.push_back("inner");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
};

class Routines : public enginetest::EngineTest {
protected:
    // Initialised after the EngineTest base is constructed, so the fixture's setup comes before
    // this object is created.
    Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
    int Count(const std::string& s) { return static_cast<int>(std::count(w->log.begin(), w->log.end(), s)); }
};

TEST_F(Routines, GameSecondsFreezeWhilePausedRealSecondsRun) {
    w->StartCoroutine(w->GameWait());
    w->StartCoroutine(w->RealWait());
    EXPECT_EQ(w->log, (std::vector<std::string>{"game-start"}));  // ran to its first wait at once
    Time::timeScale = 0.f;
    StepFrames(30, 0.05f);  // 1.5 real seconds, no game time
    EXPECT_EQ(Count("real-done"), 1);
    EXPECT_EQ(Count("game-done"), 0);
    Time::timeScale = 1.f;
    // Together with the paused frames, which add no game time, this makes 19 x 0.05 = 0.95 s. Two
    // more frames reach 1.05 s and pass the 1 s wait.
    StepFrames(19, 0.05f);
    EXPECT_EQ(Count("game-done"), 0);
    StepFrames(2, 0.05f);
    EXPECT_EQ(Count("game-done"), 1);
}

TEST_F(Routines, FramesConditionsAndNestedRoutines) {
    w->StartCoroutine(w->Frames());
    w->StartCoroutine(w->WaitFlag());
    w->StartCoroutine(w->Outer());
    StepFrames(1);
    EXPECT_EQ(Count("frame"), 1);
    EXPECT_EQ(Count("inner"), 1);
    EXPECT_EQ(Count("outer"), 1);  // the parent goes on as soon as the nested one ends
    StepFrames(5);
    // Six frames have run, but the loop in Frames ends after three waits.
    EXPECT_EQ(Count("frame"), 3);
    EXPECT_EQ(Count("flag"), 0);
    w->flag = true;
    StepFrames(1);
    EXPECT_EQ(Count("flag"), 1);
}

TEST_F(Routines, StopByHandleAllAndByDeactivation) {
    RoutineHandle h = w->StartCoroutine(w->Forever());
    StepFrames(2);
    EXPECT_EQ(Count("tick"), 2);
    w->StopCoroutine(h);
    StepFrames(2);
    EXPECT_EQ(Count("tick"), 2);

    w->StartCoroutine(w->Forever());
    // Two routines of the same kind run side by side, each adding one tick per frame, so a single
    // frame takes the count from 2 to 4.
    w->StartCoroutine(w->Forever());
    StepFrames(1);
    EXPECT_EQ(Count("tick"), 4);
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    StepFrames(3);
    EXPECT_EQ(Count("tick"), 4);  // switching the object off stopped both

    // Forever waits before its first tick, so starting it logs nothing and the count stays at 4
    // once it is stopped.
    w->StartCoroutine(w->Forever());
    w->StopAllCoroutines();
    StepFrames(2);
    EXPECT_EQ(Count("tick"), 4);
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    w->StartCoroutine(w->Forever());
    StepFrames(1);
    Destroy(w->gameObject());
    StepFrames(3);  // must not resume into a deleted component
    SUCCEED();
}

class SelfStopper : public Behaviour {
public:
    int ticks = 0;
    RoutineHandle h;
    Routine Run() {
        for (;;) {
            ++ticks;
            // Stopping does not cut the code short at this point: it runs on to the next co_await
            // and is not resumed from there. The handle is assigned only after StartCoroutine
            // returns, and the first tick runs before that, so the stop has to come on a later
            // tick.
            if (ticks == 3) StopCoroutine(h);
            co_await NextFrame{};
        }
    }
};

TEST_F(Routines, ARoutineStartedInUpdateWaitsForTheNextFrame) {
    struct Starter : Behaviour {
        Waiter* w = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            w->StartCoroutine(w->Frames());
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    s->w = w;
    // The routine starts during this frame's Update and reaches its NextFrame wait there. That
    // wait must not be satisfied by the frame already running.
    StepFrames(1);
    EXPECT_EQ(Count("frame"), 0);
    StepFrames(1);
    EXPECT_EQ(Count("frame"), 1);
}

TEST_F(Routines, ARoutineMayStopItself) {
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->h = s->StartCoroutine(s->Run());
    StepFrames(6);
    EXPECT_EQ(s->ticks, 3);
}

}  // namespace
