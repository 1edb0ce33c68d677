/*
 * Checks a queue that takes work from other threads and runs it on the main thread while a frame
 * is stepped. The fixture puts a dispatcher into the scene; the tests enqueue plain actions, a
 * coroutine or actions with a future, and Step() runs what is waiting. Many actions capture a
 * test's locals by reference, so each test steps after its last Enqueue, while those locals still
 * exist.
 */
#include "game/utils/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EngineTest.h"

using namespace engine;
using Mossgrove::Utils::MainThreadDispatcher;

namespace {

class Dispatcher : public enginetest::EngineTest {
protected:
    Dispatcher() {
        // Taken on the thread that later calls Step(), so that an action can compare its own
        // thread with it.
        mainThread = std::this_thread::get_id();
        GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
    }
    ~Dispatcher() override {
        Step();  // nothing of this test may run in the next one
        EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    }
    std::thread::id mainThread;
};

TEST_F(Dispatcher, ManyProducersLoseNothingAndKeepEachOnesOrder) {
    constexpr int PRODUCERS = 4;
    constexpr int EACH = 500;
    std::vector<std::vector<int>> seen(PRODUCERS);  // main thread only
    std::atomic<int> offThread{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < EACH; ++i) {
                // p and i are copied because the loops move on before the action runs; seen and
                // offThread are shared and outlive it.
                MainThreadDispatcher::Enqueue([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) ++offThread;
                    seen[p].push_back(i);
                });
                if (i % 64 == 0) std::this_thread::yield();
            }
            ++finished;
        });
    }
    // The main thread keeps running frames while the producers are busy.
    while (finished.load() < PRODUCERS) Step();
    for (auto& t : producers) t.join();
    // A producer may enqueue its last actions after the loop's final drain has passed, so one more
    // frame collects them.
    Step();

    EXPECT_EQ(offThread.load(), 0);
    for (int p = 0; p < PRODUCERS; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(EACH)) << "producer " << p;
        // Each producer sent 0 to 499 in order, so seen[p][i] == i shows that its own order held.
        // Nothing is required of the order between producers.
        for (int i = 0; i < EACH; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
}

TEST_F(Dispatcher, RunsInQueueOrderDuringTheNextFrame) {
    std::vector<std::string> order;
    std::thread([&] {
        MainThreadDispatcher::Enqueue([&] { order.push_back("A"); });
        MainThreadDispatcher::Enqueue([&] { order.push_back("B"); });
    }).join();
    EXPECT_TRUE(order.empty());  // nothing runs outside a frame
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Dispatcher, AnActionMayEnqueueMoreWhichRunsInTheSameDrain) {
    std::vector<int> order;
    MainThreadDispatcher::Enqueue([&] {
        order.push_back(1);
        MainThreadDispatcher::Enqueue([&] { order.push_back(3); });
    });
    // Queued before the first action runs, so it stands ahead of the 3 which that action adds
    // during the drain.
    MainThreadDispatcher::Enqueue([&] { order.push_back(2); });
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

struct Flier : Behaviour {
    int steps = 0;
    Routine Fly() {
        // Counts one step per resume and has no exit of its own, so it goes on until its owner
        // stops it.
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
};

TEST_F(Dispatcher, ARoutineRunsOnTheDispatcher) {
    auto* flier = GameObject::Create("Bird")->AddComponent<Flier>();
    std::thread([&] { MainThreadDispatcher::Enqueue(flier->Fly()); }).join();
    EXPECT_EQ(flier->steps, 0);  // made on the other thread, not started there
    Step();
    ASSERT_GE(flier->steps, 1);
    // The first frame may count more than one step, so later frames are measured from the number
    // reached here.
    const int afterFirstFrame = flier->steps;
    StepFrames(3);
    EXPECT_EQ(flier->steps, afterFirstFrame + 3);
    // The dispatcher owns it: destroying the dispatcher ends it.
    Destroy(MainThreadDispatcher::Instance()->gameObject());
    Step();
    const int atDestroy = flier->steps;
    StepFrames(3);
    EXPECT_EQ(flier->steps, atDestroy);
    // Puts a dispatcher back for the fixture's destructor, which steps a frame and reads the
    // pending count.
    GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
}

TEST_F(Dispatcher, EnqueueAsyncCompletesOrCarriesTheError) {
    std::future<bool> ok, failed;
    bool ran = false;
    std::thread([&] {
        ok = MainThreadDispatcher::EnqueueAsync([&] { ran = true; });
        failed = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("no ad today"); });
    }).join();
    EXPECT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ok.get());
    try {
        // get() rethrows the action's exception on the thread that asks; reaching FAIL() would
        // mean the error was lost.
        failed.get();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no ad today");
    }
}

TEST_F(Dispatcher, TheFirstDispatcherWins) {
    auto* first = MainThreadDispatcher::Instance();
    GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
    int runs = 0;
    MainThreadDispatcher::Enqueue([&] { ++runs; });
    Step();
    EXPECT_EQ(MainThreadDispatcher::Instance(), first);
    EXPECT_EQ(runs, 1);  // drained once, not once per dispatcher
}

}  // namespace
