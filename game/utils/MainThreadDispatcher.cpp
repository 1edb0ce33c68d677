/*
 * Carries work from any thread to the main one through a single locked queue. A plain action is
 * wrapped in a routine, and a routine in a callable that Push stores; Update later starts it on
 * the dispatcher. EnqueueAsync adds a promise around the action, so the outcome travels back
 * through a future.
 */
#include "game/utils/MainThreadDispatcher.h"

#include <deque>
#include <memory>
#include <mutex>

namespace Mossgrove::Utils {

namespace {

struct Queue {
    // An action run by Update may enqueue again on the same thread while the lock is held; a plain
    // mutex would deadlock there.
    std::recursive_mutex mutex;
    std::deque<std::function<void(MainThreadDispatcher&)>> actions;
};
// Made on first use, by whichever thread gets there first (function statics start thread-safely).
Queue& TheQueue() {
    static Queue q;
    return q;
}

engine::Routine RunThenWaitAFrame(std::function<void()> action) {
    action();
    co_await engine::NextFrame{};
}

}  // namespace

void MainThreadDispatcher::Push(Action action) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    // std::function needs a copyable callable; the routine itself moves only.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    // Moving the routine out of its holder makes this callable good for one call only.
    Push([held](MainThreadDispatcher& d) { d.StartCoroutine(std::move(*held)); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Enqueue(RunThenWaitAFrame(std::move(action)));
}

// Waiting on the future from the main thread would block the very thread that has to run the
// action.
std::future<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> done = promise->get_future();
    Enqueue([promise, action = std::move(action)] {
        try {
            action();
            promise->set_value(true);
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return done;
}

std::size_t MainThreadDispatcher::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

void MainThreadDispatcher::Update() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    while (!q.actions.empty()) {
        Action next = std::move(q.actions.front());
        // Popped before the call, because the action may push onto the deque while it runs.
        q.actions.pop_front();
        next(*this);
    }
}

}  // namespace Mossgrove::Utils
