#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/InlineVector.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,          // every frame, game time
    AnimatePhysics,  // every physics step
    UnscaledTime,    // every frame, real time (plays on while the game is paused)
};

// Runs a state machine (AnimatorController) over its own parameter values. Parameters are
// addressed by name or by id (StringToHash). Unknown parameters and wrong kinds are warned
// about once per animator and ignored, so a missing parameter never stops the game.
class Animator : public Behaviour {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode);
    float speed = 1.f;  // playback multiplier for every layer

    // FixedUpdate only in AnimatePhysics: the others are skipped by the physics step.
    Animator() { WantFixedUpdate(false); }
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
        SetController(std::move(controller));
    }
    Animator(const Animator&) = default;

    // Installs a definition: parameters take their defaults, each layer enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Back to the defaults and the default states.
    void Rebind();

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    // Bools and triggers.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it fires (or ResetTrigger).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool HasParameter(int id) const;
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    int parameterCount() const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    // Name of the state a layer plays ("" without a controller).
    const std::string& GetCurrentStateName(int layer) const;
    AnimatorPose GetPose(int layer) const;

    // Jumps to a state at once (layer -1: the first layer that has it). False if not found.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.f);
    // Cross-fades to a state over `seconds`.
    bool CrossFade(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = 0.f);

    // Advances every layer by dt seconds (before `speed`): plays, fires transitions, raises
    // events. Called by the update mode's callback; tests and tools may call it directly.
    void Advance(float dt);

    // (layer, state) when a state starts playing (at the start of its cross-fade) and when one
    // stops (at the end of the fade away from it).
    Event<int, const AnimatorState&> StateEntered;
    Event<int, const AnimatorState&> StateExited;
    // An event marker of a playing state was passed.
    Event<const std::string&> AnimationEventFired;

    void Update() override;
    void FixedUpdate() override;

private:
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int current = -1;
        float time = 0.f;  // seconds into the current state, after state speeds
        int next = -1;
        float nextTime = 0.f;
        float fadeElapsed = 0.f;
        float fadeDuration = 0.f;
        float weight = 1.f;
    };

    const AnimatorControllerParameter* Param(int id, AnimatorControllerParameterType type,
                                             const char* op) const;
    Value* ValueOf(int id, AnimatorControllerParameterType type, const char* op);
    const Value* ValueOf(int id, AnimatorControllerParameterType type, const char* op) const;
    void Warn(int id, const std::string& message) const;
    const AnimatorControllerLayer* LayerDef(int layer) const;
    float StateSpeed(const AnimatorState& s) const;
    float Normalized(const AnimatorState& s, float seconds) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    const AnimatorStateTransition* PickTransition(int layer, float prevNorm, float norm) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void BeginTransition(int layer, int destination, float duration, float offset);
    void FinishTransition(int layer);
    void FireMarkers(const AnimatorState& s, float prevNorm, float norm);
    AnimatorStateInfo InfoOf(const AnimatorControllerLayer& def, int state, float seconds) const;

    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::shared_ptr<const AnimatorController> controller_;
    // Read every frame: kept in the animator itself for the usual few parameters and layers.
    InlineVector<Value, 8> values_;
    InlineVector<LayerRun, 2> layers_;
    mutable std::unordered_set<int> warned_;
    std::uint32_t generation_ = 0;  // bumped by Rebind
};

}  // namespace engine
