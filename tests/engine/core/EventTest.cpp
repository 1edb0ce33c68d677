/*
 * Exercises event handler lists: the order of calls, removal by object and method or by token,
 * changes made while a raise is running, copying, and use from several threads. Handlers write to
 * local vectors or counters, so each expectation reads off exactly which handlers ran and in what
 * order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Event.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<int>* out;
    int id;
    // Encodes who was called and with what: id 1 and value 5 give 105. Other gives the negated
    // value instead.
    void On(int v) { out->push_back(id * 100 + v); }
    void Other(int v) { out->push_back(-v); }
};

TEST(Event, RaisesInOrderAndRemovesByIdentity) {
    std::vector<int> got;
    Event<int> e;
    e.Invoke(1);  // no handlers: nothing happens
    Listener a{&got, 1}, b{&got, 2};
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::Other);
    e.Invoke(5);
    EXPECT_EQ(got, (std::vector<int>{105, 205, -5}));
    got.clear();
    e.Remove(&a, &Listener::On);  // same object, other method stays
    e.Invoke(6);
    EXPECT_EQ(got, (std::vector<int>{206, -6}));
    got.clear();
    e.Remove(&a, &Listener::On);  // removing what is not there is harmless
    auto tok = e.Add([&](int v) { got.push_back(v); });
    e.Remove(&b, &Listener::On);
    e.Invoke(7);
    EXPECT_EQ(got, (std::vector<int>{-7, 7}));
    e.Remove(tok);
    e.RemoveAll(&a);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, AddingAndRemovingDuringARaiseIsSafe) {
    Event<> e;
    int first = 0, second = 0, late = 0;
    // Declared before the first handler because that lambda captures it by reference; the real
    // token is stored once the second handler is added.
    Event<>::Token t2 = 0;
    e.Add([&] {
        ++first;
        e.Remove(t2);            // removes the next handler for later raises
        e.Add([&] { ++late; });  // joins from the next raise on
    });
    t2 = e.Add([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // this raise had already started with it
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(second, 1);
    // The second raise adds another late handler, but just the one from the first raise runs, so
    // the count is 1 and not 2.
    EXPECT_EQ(late, 1);
}

TEST(Event, CopiesStartEmpty) {
    Event<int> e;
    int n = 0;
    e.Add([&](int) { ++n; });
    // Handlers stay with the original, so raising the copy must not touch n.
    Event<int> copy = e;
    copy.Invoke(1);
    EXPECT_EQ(n, 0);
}

TEST(ThreadSafeEvent, AddRemoveAndRaiseFromSeveralThreads) {
    ThreadSafeEvent<int> e;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto tok = e.Add([&](int) { ++calls; });
                e.Invoke(i);
                e.Remove(tok);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(e.Count(), 0u);
    // Each of the 4 * 200 raises finds at least its own thread's handler, which makes 800.
    // Handlers of other threads may run too, so the total has no exact value.
    EXPECT_GE(calls.load(), 800);
}

}  // namespace
