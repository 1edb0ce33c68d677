#pragma once
#include <string>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// One named parameter of a state machine with its starting value. A trigger is a bool that a
// transition clears when it fires on it.
struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

const char* ToString(AnimatorControllerParameterType type);

}  // namespace engine
