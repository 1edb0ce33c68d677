/*
 * Builder calls that fill in a state and its transitions. Parameter names and tags are stored
 * beside their hash, so the two must change together. The calls return the object itself, or for
 * AddTransition the new transition, so that they chain.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/anim/AnimatorHash.h"

namespace engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               std::string_view parameter, float threshold) {
    conditions.push_back({mode, std::string(parameter), AnimatorHash(parameter), threshold});
    return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(const AnimatorState& destination) {
    AnimatorStateTransition& t = transitions.emplace_back();
    // Only the index is kept, so the destination must belong to the same layer.
    t.destinationState = destination.index;
    return t;
}

AnimatorState& AnimatorState::SetTag(std::string_view t) {
    tag = t;
    // 0 marks a state without a tag.
    tagHash = t.empty() ? 0 : AnimatorHash(t);
    return *this;
}

AnimatorState& AnimatorState::SetSpeedParameter(std::string_view parameter) {
    speedParameter = parameter;
    speedParameterHash = parameter.empty() ? 0 : AnimatorHash(parameter);
    return *this;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string_view functionName) {
    events.push_back({normalizedTime, std::string(functionName)});
    return *this;
}

}  // namespace engine
