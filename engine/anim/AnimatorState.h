#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// A test on one parameter: If/IfNot for bools and triggers, Greater/Less for floats and ints,
// Equals/NotEqual for ints (the threshold is rounded).
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterHash = 0;
    float threshold = 0.f;
};

struct AnimatorStateTransition {
    int destinationState = -1;  // index of the state in its layer
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the source reaches that normalized time
    // (below 1 on a looping state: that point of every loop).
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.f;  // seconds of cross-fade, scaled by the animator's speed
    float offset = 0.f;    // normalized time at which the destination starts
    // Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string_view parameter,
                                          float threshold = 0.f);
    AnimatorStateTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

// A point of a state's playback at which the animator raises its AnimationEventFired event.
struct AnimationEventMarker {
    float normalizedTime = 0.f;  // within one loop, 0..1
    std::string functionName;
};

// One state of a layer: a clip of `length` seconds, looping or not. Procedural poses are made
// by the renderer from the state's name and normalized time.
struct AnimatorState {
    std::string name;
    int index = -1;  // position in its layer
    int nameHash = 0;
    int fullPathHash = 0;  // hash of "Layer.State"
    std::string tag;
    int tagHash = 0;
    float length = 1.f;  // seconds at speed 1
    bool loop = true;
    float speed = 1.f;
    // Optional float parameter multiplying `speed` (empty: none).
    std::string speedParameter;
    int speedParameterHash = 0;
    std::deque<AnimatorStateTransition> transitions;  // checked in order
    std::vector<AnimationEventMarker> events;

    AnimatorStateTransition& AddTransition(const AnimatorState& destination);
    AnimatorState& SetTag(std::string_view t);
    AnimatorState& SetSpeedParameter(std::string_view parameter);
    AnimatorState& AddEvent(float normalizedTime, std::string_view functionName);
};

}  // namespace engine
