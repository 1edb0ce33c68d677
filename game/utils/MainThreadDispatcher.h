#pragma once
#include <cstddef>
#include <functional>
#include <future>

#include "engine/core/Routine.h"
#include "game/data/Singleton.h"

namespace Mossgrove::Utils {

// The one way for another thread to hand work to the game: actions wait in a program-wide queue
// and run on the main thread, oldest first, when the dispatcher drains it during its Update.
// The queue's lock is held while the drained actions run (and is re-entrant), so an action may
// enqueue more work, which then runs in the same drain.
class MainThreadDispatcher : public Data::Singleton<MainThreadDispatcher> {
public:
    // Any thread. Starts the routine on the dispatcher. A routine of another component must not
    // outlive that component: the dispatcher, not the component, owns it once started.
    static void Enqueue(engine::Routine routine);
    // Any thread. Runs the action, then its wrapping routine waits one frame.
    static void Enqueue(std::function<void()> action);
    // Any thread. The future turns true once the action ran on the main thread, or carries the
    // exception the action threw.
    static std::future<bool> EnqueueAsync(std::function<void()> action);

    // Actions waiting for the next drain.
    static std::size_t PendingCount();

    void Update() override;

private:
    using Action = std::function<void(MainThreadDispatcher&)>;
    static void Push(Action action);
};

}  // namespace Mossgrove::Utils
