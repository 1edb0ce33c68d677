// Reading an AnimatorController from a content file.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the reader only; FromJson turns it into the error text.
struct ReadError {
    std::string message;
};

// Joins field and reason as "field: reason" and throws, so a reader can give up from any depth
// without passing errors back. The noreturn attribute lets ParseType and ParseMode end in a call
// to it with no return after.
[[noreturn]] void Fail(const std::string& field, const std::string& what) {
    throw ReadError{field + ": " + what};
}

// The reference points into j, so it is good only as long as the document lives. On a value that
// is not an object find gives end(), so such a value is reported as a missing key.
const json& Need(const json& j, const char* key, const std::string& field) {
    auto it = j.find(key);
    if (it == j.end()) Fail(field, fmt::format("missing \"{}\"", key));
    return *it;
}

std::string NeedString(const json& j, const char* key, const std::string& field) {
    const json& v = Need(j, key, field);
    if (!v.is_string()) Fail(field + "." + key, "expected a string");
    return v.get<std::string>();
}

template <class T>
T Opt(const json& j, const char* key, T fallback, const std::string& field) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) Fail(field + "." + key, "expected true or false");
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!it->is_number()) Fail(field + "." + key, "expected a number");
    } else {
        if (!it->is_string()) Fail(field + "." + key, "expected a string");
    }
    return it->get<T>();
}

const json& OptArray(const json& j, const char* key, const std::string& field) {
    // Static so that the returned reference outlives the call; callers then loop zero times
    // without a special case.
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end()) return empty;
    if (!it->is_array()) Fail(field + "." + key, "expected an array");
    return *it;
}

AnimatorControllerParameterType ParseType(const std::string& s, const std::string& field) {
    if (s == "float") return AnimatorControllerParameterType::Float;
    if (s == "int") return AnimatorControllerParameterType::Int;
    if (s == "bool") return AnimatorControllerParameterType::Bool;
    if (s == "trigger") return AnimatorControllerParameterType::Trigger;
    Fail(field, fmt::format("unknown type \"{}\" (float, int, bool or trigger)", s));
}

AnimatorConditionMode ParseMode(const std::string& s, const std::string& field) {
    if (s == "if") return AnimatorConditionMode::If;
    if (s == "ifNot") return AnimatorConditionMode::IfNot;
    if (s == "greater") return AnimatorConditionMode::Greater;
    if (s == "less") return AnimatorConditionMode::Less;
    if (s == "equals") return AnimatorConditionMode::Equals;
    if (s == "notEqual") return AnimatorConditionMode::NotEqual;
    Fail(field, fmt::format("unknown mode \"{}\"", s));
}

// Fills a transition that already sits in the layer. After a failure halfway it stays half filled,
// and FromJson drops it with the whole controller.
void ReadTransition(const json& jt, const AnimatorControllerLayer& layer, AnimatorStateTransition& t,
                    const std::string& field) {
    if (!jt.is_object()) Fail(field, "expected an object");
    std::string to = NeedString(jt, "to", field);
    t.destinationState = layer.FindState(to);
    if (t.destinationState < 0)
        Fail(field + ".to", fmt::format("no state \"{}\" in layer \"{}\"", to, layer.name));
    // Guarded by contains because ExitTime also sets hasExitTime: calling it with the fallback
    // would make transitions without the key wait for time 1.
    if (jt.contains("exitTime")) t.ExitTime(Opt(jt, "exitTime", 1.f, field));
    t.duration = Opt(jt, "duration", 0.f, field);
    t.offset = Opt(jt, "offset", 0.f, field);
    t.canTransitionToSelf = Opt(jt, "canTransitionToSelf", false, field);
    const json& conds = OptArray(jt, "conditions", field);
    for (size_t i = 0; i < conds.size(); ++i) {
        std::string cf = fmt::format("{}.conditions[{}]", field, i);
        if (!conds[i].is_object()) Fail(cf, "expected an object");
        t.AddCondition(ParseMode(NeedString(conds[i], "mode", cf), cf + ".mode"),
                       NeedString(conds[i], "parameter", cf), Opt(conds[i], "threshold", 0.f, cf));
    }
}

void ReadLayer(const json& jl, AnimatorController& c, const std::string& field) {
    if (!jl.is_object()) Fail(field, "expected an object");
    AnimatorControllerLayer& layer = c.AddLayer(NeedString(jl, "name", field));
    layer.defaultWeight = Opt(jl, "weight", 1.f, field);
    const json& states = OptArray(jl, "states", field);
    // States first, so transitions may name states defined further down.
    for (size_t i = 0; i < states.size(); ++i) {
        std::string sf = fmt::format("{}.states[{}]", field, i);
        const json& js = states[i];
        if (!js.is_object()) Fail(sf, "expected an object");
        std::string name = NeedString(js, "name", sf);
        // Has to come before AddState, or the name would match the state just added.
        if (layer.FindState(name) >= 0) Fail(sf + ".name", fmt::format("duplicate state \"{}\"", name));
        AnimatorState& s = layer.AddState(name, Opt(js, "length", 1.f, sf), Opt(js, "loop", true, sf));
        s.speed = Opt(js, "speed", 1.f, sf);
        s.SetTag(Opt(js, "tag", std::string(), sf));
        s.SetSpeedParameter(Opt(js, "speedParameter", std::string(), sf));
        const json& events = OptArray(js, "events", sf);
        for (size_t e = 0; e < events.size(); ++e) {
            std::string ef = fmt::format("{}.events[{}]", sf, e);
            if (!events[e].is_object()) Fail(ef, "expected an object");
            s.AddEvent(Opt(events[e], "time", 0.f, ef), NeedString(events[e], "function", ef));
        }
    }
    // Second pass by the same index: the first pass called AddState once per entry, so states[i]
    // in the file and layer.states[i] are the same state. Skipping an entry above would attach
    // transitions to the wrong states.
    for (size_t i = 0; i < states.size(); ++i) {
        std::string sf = fmt::format("{}.states[{}]", field, i);
        const json& trs = OptArray(states[i], "transitions", sf);
        for (size_t k = 0; k < trs.size(); ++k)
            ReadTransition(trs[k], layer, layer.states[i].transitions.emplace_back(),
                           fmt::format("{}.transitions[{}]", sf, k));
    }
    const json& any = OptArray(jl, "anyState", field);
    for (size_t k = 0; k < any.size(); ++k)
        ReadTransition(any[k], layer, layer.anyStateTransitions.emplace_back(),
                       fmt::format("{}.anyState[{}]", field, k));
    // Without the key defaultState keeps its initial 0, the first state listed. The lookup needs
    // the states to be in place already.
    if (jl.contains("default")) {
        std::string d = NeedString(jl, "default", field);
        layer.defaultState = layer.FindState(d);
        if (layer.defaultState < 0) Fail(field + ".default", fmt::format("no state \"{}\"", d));
    }
}

}  // namespace

// Fills one controller, parameters before layers, and gives it out only if every step passes.
// error may be null, and on success its text is left untouched.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& source,
                                                                 std::string* error) {
    auto c = std::make_shared<AnimatorController>();
    try {
        if (!j.is_object()) Fail("(root)", "expected an object");
        c->name = Opt(j, "name", std::string(), "(root)");
        const json& params = OptArray(j, "parameters", "(root)");
        for (size_t i = 0; i < params.size(); ++i) {
            std::string pf = fmt::format("parameters[{}]", i);
            const json& jp = params[i];
            if (!jp.is_object()) Fail(pf, "expected an object");
            std::string name = NeedString(jp, "name", pf);
            auto type = ParseType(NeedString(jp, "type", pf), pf + ".type");
            int index = c->AddParameter(name, type);
            // Looked up afresh for each entry, since the next AddParameter may grow the vector and
            // leave an older reference dangling.
            auto& p = c->parameters_[static_cast<size_t>(index)];
            // The type picks both the field and the JSON type expected: for "int" a default of 3
            // goes to defaultInt, while true is refused. A trigger's default is not read.
            switch (type) {
                case AnimatorControllerParameterType::Float:
                    p.defaultFloat = Opt(jp, "default", 0.f, pf);
                    break;
                case AnimatorControllerParameterType::Int:
                    p.defaultInt = Opt(jp, "default", 0, pf);
                    break;
                case AnimatorControllerParameterType::Bool:
                    p.defaultBool = Opt(jp, "default", false, pf);
                    break;
                case AnimatorControllerParameterType::Trigger:
                    break;
            }
        }
        // The one required key at the root, though an empty array passes here and is left to
        // Validate.
        const json& layers = Need(j, "layers", "(root)");
        if (!layers.is_array()) Fail("layers", "expected an array");
        for (size_t i = 0; i < layers.size(); ++i) ReadLayer(layers[i], *c, fmt::format("layers[{}]", i));
        if (std::string e = c->Validate(); !e.empty()) Fail("(definition)", e);
    } catch (const ReadError& e) {
        // For example: hero.json: layers[0].states[2].transitions[1].to: no state "Rum" in layer
        // "Base". Each reader adds its own piece to the path.
        if (error) *error = fmt::format("{}: {}", source, e.message);
        return nullptr;
    } catch (const json::exception& e) {
        // Errors raised by the JSON library become text too; other kinds of exception pass through
        // to the caller.
        if (error) *error = fmt::format("{}: {}", source, e.what());
        return nullptr;
    }
    return c;
}

}  // namespace engine
