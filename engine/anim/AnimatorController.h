#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/AnimatorState.h"

namespace engine {

struct AnimatorControllerLayer {
    std::string name;
    std::deque<AnimatorState> states;  // a deque: references handed out by AddState stay valid
    int defaultState = 0;
    std::deque<AnimatorStateTransition> anyStateTransitions;  // checked before the state's own
    float defaultWeight = 1.f;

    AnimatorState& AddState(std::string_view stateName, float length = 1.f, bool loop = true);
    AnimatorStateTransition& AddAnyStateTransition(const AnimatorState& destination);
    // Index of the state with this name (or "Layer.State" path), -1 if none.
    int FindState(std::string_view nameOrPath) const;
};

// The shared definition of a state machine: parameters and layers of states. Animators hold it
// through a shared pointer and keep their own parameter values and playback.
class AnimatorController {
public:
    std::string name;

    int AddParameter(std::string_view paramName, AnimatorControllerParameterType type);
    int AddFloat(std::string_view paramName, float initial = 0.f);
    int AddInt(std::string_view paramName, int initial = 0);
    int AddBool(std::string_view paramName, bool initial = false);
    int AddTrigger(std::string_view paramName);
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    // Index of the parameter with this hash, -1 if none.
    int ParameterIndex(int nameHash) const;

    AnimatorControllerLayer& AddLayer(std::string_view layerName);
    AnimatorControllerLayer& layer(int i) { return layers_[static_cast<size_t>(i)]; }
    const AnimatorControllerLayer& layer(int i) const { return layers_[static_cast<size_t>(i)]; }
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Empty when the definition is usable, else the first problem, naming the layer, state and
    // field ("layer 'Base' state 'Run' transition 0: unknown parameter 'Sped'").
    std::string Validate() const;

    // Reads a definition from JSON; on failure returns null and writes an error naming `source`
    // and the field. Layout:
    //   {"name": .., "parameters": [{"name": "Speed", "type": "float"|"int"|"bool"|"trigger",
    //     "default": ..}],
    //    "layers": [{"name": "Base", "default": "Idle",
    //      "states": [{"name", "length", "loop", "speed", "speedParameter", "tag",
    //                  "events": [{"time", "function"}],
    //                  "transitions": [{"to", "exitTime", "duration", "offset",
    //                                   "conditions": [{"parameter", "mode", "threshold"}]}]}],
    //      "anyState": [transition.., "canTransitionToSelf"]}]}
    // mode is one of "if", "ifNot", "greater", "less", "equals", "notEqual".
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& source,
                                                        std::string* error);

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorControllerLayer> layers_;
};

}  // namespace engine
