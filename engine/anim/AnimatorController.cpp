/*
 * Builds and checks the definition that animators play: parameters, layers, their states and
 * transitions. Names are hashed as they are added and later lookups compare hashes, while
 * transitions refer to states by index within their layer. A definition is assembled first, with a
 * layer added before its states and states before the transitions that lead to them. Validate then
 * walks the whole of it and returns the first problem as text, or an empty string if it finds
 * none.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

#include "engine/anim/AnimatorHash.h"

namespace engine {

const char* ToString(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    // Reached just by a value outside the enum, so messages built from it still have something to
    // print.
    return "?";
}

AnimatorState& AnimatorControllerLayer::AddState(std::string_view stateName, float length, bool loop) {
    AnimatorState& s = states.emplace_back();
    s.name = stateName;
    // The index equals the position in states, and transitions store it, so states must not be
    // reordered or removed afterwards.
    s.index = static_cast<int>(states.size()) - 1;
    s.nameHash = AnimatorHash(stateName);
    // The path uses the layer's name as it is now, so the name has to be set first, as AddLayer
    // does. State "Run" in layer "Base" hashes "Base.Run".
    s.fullPathHash = AnimatorHash(name + "." + std::string(stateName));
    s.length = length;
    s.loop = loop;
    return s;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(const AnimatorState& destination) {
    AnimatorStateTransition& t = anyStateTransitions.emplace_back();
    // Keeps an index and not the layer it came from, so the destination must be a state of this
    // same layer.
    t.destinationState = destination.index;
    return t;
}

int AnimatorControllerLayer::FindState(std::string_view nameOrPath) const {
    int h = AnimatorHash(nameOrPath);
    // Matches either the short name or the "layer.state" path. If two states share a name, the one
    // added first is found.
    for (const AnimatorState& s : states)
        if (s.nameHash == h || s.fullPathHash == h) return s.index;
    return -1;
}

int AnimatorController::AddParameter(std::string_view paramName, AnimatorControllerParameterType type) {
    int hash = AnimatorHash(paramName);
    // Adding a known name reuses its slot and changes the type, so indices handed out earlier stay
    // valid. AddFloat followed by AddInt for one name leaves a single int parameter.
    if (const int known = ParameterIndex(hash); known >= 0) {
        parameters_[static_cast<size_t>(known)].type = type;
        return known;
    }
    AnimatorControllerParameter p;
    p.name = paramName;
    p.nameHash = hash;
    p.type = type;
    parameters_.push_back(p);
    // Animators size their value list from the parameters when they bind, so parameters belong in
    // place before that.
    int index = static_cast<int>(parameters_.size()) - 1;
    return index;
}

int AnimatorController::AddFloat(std::string_view paramName, float initial) {
    int i = AddParameter(paramName, AnimatorControllerParameterType::Float);
    parameters_[static_cast<size_t>(i)].defaultFloat = initial;
    return i;
}
int AnimatorController::AddInt(std::string_view paramName, int initial) {
    int i = AddParameter(paramName, AnimatorControllerParameterType::Int);
    parameters_[static_cast<size_t>(i)].defaultInt = initial;
    return i;
}
int AnimatorController::AddBool(std::string_view paramName, bool initial) {
    int i = AddParameter(paramName, AnimatorControllerParameterType::Bool);
    parameters_[static_cast<size_t>(i)].defaultBool = initial;
    return i;
}
int AnimatorController::AddTrigger(std::string_view paramName) {
    return AddParameter(paramName, AnimatorControllerParameterType::Trigger);
}

int AnimatorController::ParameterIndex(int nameHash) const {
    // A controller has a handful of parameters and every animator looks them up each frame: a scan
    // of the few beats a hash table.
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string_view layerName) {
    // The order of adding gives the layer its index, which is also the order in which CrossFade
    // searches when no layer is named.
    AnimatorControllerLayer& l = layers_.emplace_back();
    l.name = layerName;
    return l;
}

namespace {

bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (mode) {
        case M::If:
        case M::IfNot:
            return type == T::Bool || type == T::Trigger;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            // Floats are refused because the animator evaluates these two modes on the integer
            // value.
            return type == T::Int;
    }
    return false;
}

}  // namespace

std::string AnimatorController::Validate() const {
    if (layers_.empty()) return "no layers";
    auto checkTransition = [&](const AnimatorControllerLayer& l, const std::string& where,
                               const AnimatorStateTransition& t) -> std::string {
        // Zero is allowed for the duration below and means an immediate jump, but the destination
        // must exist: the animator would silently skip such a transition.
        if (t.destinationState < 0 || t.destinationState >= static_cast<int>(l.states.size()))
            return fmt::format("{}: destination {} is not a state of the layer", where, t.destinationState);
        if (t.duration < 0.f) return fmt::format("{}: negative duration", where);
        for (const AnimatorCondition& c : t.conditions) {
            // Looked up by hash but reported by name, so a condition needs both fields filled in
            // consistently.
            int pi = ParameterIndex(c.parameterHash);
            if (pi < 0) return fmt::format("{}: unknown parameter '{}'", where, c.parameter);
            auto type = parameters_[static_cast<size_t>(pi)].type;
            if (!ModeFits(c.mode, type))
                return fmt::format("{}: condition does not fit {} parameter '{}'", where, ToString(type),
                                   c.parameter);
        }
        return {};
    };
    for (const AnimatorControllerLayer& l : layers_) {
        if (l.states.empty()) return fmt::format("layer '{}': no states", l.name);
        // The animator would clamp this index and start in another state without a word, so it is
        // reported here.
        if (l.defaultState < 0 || l.defaultState >= static_cast<int>(l.states.size()))
            return fmt::format("layer '{}': default state {} out of range", l.name, l.defaultState);
        for (const AnimatorState& s : l.states) {
            // Negated so that a NaN length fails too. Normalized time is seconds divided by this
            // length.
            if (!(s.length > 0.f))
                return fmt::format("layer '{}' state '{}': length must be positive", l.name, s.name);
            if (!s.speedParameter.empty()) {
                // At run time a missing or non-float parameter just counts as a factor of 1, so
                // this is where the mistake shows.
                int pi = ParameterIndex(s.speedParameterHash);
                if (pi < 0 ||
                    parameters_[static_cast<size_t>(pi)].type != AnimatorControllerParameterType::Float)
                    return fmt::format("layer '{}' state '{}': speedParameter '{}' is not a float parameter",
                                       l.name, s.name, s.speedParameter);
            }
            for (size_t i = 0; i < s.transitions.size(); ++i) {
                auto e =
                    checkTransition(l, fmt::format("layer '{}' state '{}' transition {}", l.name, s.name, i),
                                    s.transitions[i]);
                if (!e.empty()) return e;
            }
        }
        for (size_t i = 0; i < l.anyStateTransitions.size(); ++i) {
            auto e = checkTransition(l, fmt::format("layer '{}' any-state transition {}", l.name, i),
                                     l.anyStateTransitions[i]);
            if (!e.empty()) return e;
        }
    }
    return {};
}

}  // namespace engine
