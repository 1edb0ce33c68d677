/*
 * Records in the promise what a routine waits for; each overload suspends and leaves the test to
 * whoever resumes it. Timed waits store a deadline: at Time::time 10, Seconds(2) sets until to 12.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::GameTime;
    until = Time::time + s.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
    wait = WaitKind::RealTime;
    until = Time::realtimeSinceStartup() + s.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = WaitKind::Condition;
    condition = std::move(u.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    wait = WaitKind::Child;
    // Release empties nested, so its destructor doesn't destroy the child's coroutine frame.
    child = nested.Release();
    return {};
}

}  // namespace engine
