/*
 * Plays a layered state machine: a shared, read-only AnimatorController supplies the definition,
 * while this component holds the parameter values and one run record per layer. Setters only store
 * values; Advance, driven by Update or FixedUpdate according to the update mode, moves each
 * layer's clock, fires markers, then either continues a running fade or looks for a transition.
 * Play and CrossFade enter the same transition code from outside. values_ and layers_ run parallel
 * to the controller's parameters and layers; Rebind rebuilds them and bumps generation_, so that
 * Advance notices when an event handler has replaced them.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using PT = AnimatorControllerParameterType;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Warnings are remembered by id, so a new controller may report ids the old one already
    // reported. Rebind alone keeps the set.
    warned_.clear();
    Rebind();
}

void Animator::Rebind() {
    // Bumped even without a controller, because layers_ is emptied either way and an Advance
    // further up the stack must stop using it.
    ++generation_;
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_.push_back(v);
    }
    for (int i = 0; i < controller_->layerCount(); ++i) {
        const auto& def = controller_->layer(i);
        LayerRun run;
        // A layer without states gets -1 and is skipped by Advance. Otherwise the index is forced
        // into range: with 3 states, a defaultState of 5 becomes 2. No StateEntered is raised for
        // this first state.
        run.current = def.states.empty()
                          ? -1
                          : std::clamp(def.defaultState, 0, static_cast<int>(def.states.size()) - 1);
        run.weight = def.defaultWeight;
        layers_.push_back(run);
    }
}

// ---------------------------------------------------------------------------------------------
// Parameters

void Animator::Warn(int id, const std::string& message) const {
    // insert reports false for an id already present, so one message per id is logged, whatever
    // the operation. CrossFade shares this set, with the hash of the state name as its id.
    if (!warned_.insert(id).second) return;
    std::string who = gameObject() ? gameObject()->name : std::string("(unattached)");
    Debug::LogWarning(fmt::format("Animator on '{}': {}", who, message));
}

const AnimatorControllerParameter* Animator::Param(int id, PT type, const char* op) const {
    int index = controller_ ? controller_->ParameterIndex(id) : -1;
    if (index < 0) {
        Warn(id, fmt::format("{}: parameter with hash {} does not exist", op, id));
        return nullptr;
    }
    const auto& p = controller_->parameters()[static_cast<size_t>(index)];
    // Bools and triggers both live in Value::b, so either accessor may reach either kind: SetBool
    // on a trigger passes, SetFloat on an int does not.
    bool boolish = type == PT::Bool || type == PT::Trigger;
    bool fits = p.type == type || (boolish && (p.type == PT::Bool || p.type == PT::Trigger));
    if (!fits) {
        Warn(id, fmt::format("{}: parameter '{}' is a {}", op, p.name, ToString(p.type)));
        return nullptr;
    }
    return &p;
}

const Animator::Value* Animator::ValueOf(int id, PT type, const char* op) const {
    if (!Param(id, type, op)) return nullptr;
    // Rebind pushes one Value per parameter in the controller's order, so a parameter's index is
    // also its slot here.
    return &values_[static_cast<size_t>(controller_->ParameterIndex(id))];
}
Animator::Value* Animator::ValueOf(int id, PT type, const char* op) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->ValueOf(id, type, op));
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = ValueOf(id, PT::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(int id) const {
    const Value* v = ValueOf(id, PT::Float, "GetFloat");
    return v ? v->f : 0.f;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = ValueOf(id, PT::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(int id) const {
    const Value* v = ValueOf(id, PT::Int, "GetInteger");
    return v ? v->i : 0;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = ValueOf(id, PT::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(int id) const {
    const Value* v = ValueOf(id, PT::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetTrigger(int id) {
    // Sets the same flag as SetBool. ConsumeTriggers clears it when a transition testing it fires,
    // so setting it twice before then counts once.
    if (Value* v = ValueOf(id, PT::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = ValueOf(id, PT::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::HasParameter(int id) const {
    // Asks the controller directly, so probing for a missing parameter logs no warning, unlike the
    // getters.
    return controller_ && controller_->ParameterIndex(id) >= 0;
}
int Animator::parameterCount() const {
    return static_cast<int>(values_.size());
}

// ---------------------------------------------------------------------------------------------
// Queries

const AnimatorControllerLayer* Animator::LayerDef(int layer) const {
    // Rebind makes one run record per controller layer, so a non-null result also tells callers
    // that layers_ can be indexed with the same number.
    if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
    return &controller_->layer(layer);
}

float Animator::GetLayerWeight(int layer) const {
    return LayerDef(layer) ? layers_[static_cast<size_t>(layer)].weight : 0.f;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerDef(layer)) layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// A missing parameter, or one that is not a float, leaves the factor at 1. With a state speed of 2
// and a parameter value of 0.5 the state runs at 1.
float Animator::StateSpeed(const AnimatorState& s) const {
    float m = 1.f;
    if (s.speedParameterHash != 0) {
        int pi = controller_->ParameterIndex(s.speedParameterHash);
        if (pi >= 0 && controller_->parameters()[static_cast<size_t>(pi)].type == PT::Float)
            m = values_[static_cast<size_t>(pi)].f;
    }
    return s.speed * m;
}

float Animator::Normalized(const AnimatorState& s, float seconds) const {
    // The whole part counts passes: 3 seconds into a 2 second state gives 1.5. A length of zero
    // gives 0 instead of a division by zero.
    return s.length > 0.f ? seconds / s.length : 0.f;
}

AnimatorStateInfo Animator::InfoOf(const AnimatorControllerLayer& def, int state, float seconds) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = def.states[static_cast<size_t>(state)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = Normalized(s, seconds);
    info.length = s.length;
    info.speed = s.speed;
    // Divides the state's own speed back out, leaving just the parameter's factor. A speed of 0
    // would make that 0/0, so 1 is reported.
    info.speedMultiplier = s.speed != 0.f ? StateSpeed(s) / s.speed : 1.f;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const auto* def = LayerDef(layer);
    if (!def) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return InfoOf(*def, run.current, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const auto* def = LayerDef(layer);
    if (!def) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return InfoOf(*def, run.next, run.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    // A next index of 0 or more is the mark of a running fade; FinishTransition and an immediate
    // jump put it back to -1.
    return LayerDef(layer) && layers_[static_cast<size_t>(layer)].next >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return {run.fadeDuration > 0.f ? Mathf::Clamp01(run.fadeElapsed / run.fadeDuration) : 1.f,
            run.fadeDuration};
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    // The result is a reference, so the empty name needs storage that outlives the call. A real
    // name belongs to the controller and lasts as long as it does.
    static const std::string none;
    const auto* def = LayerDef(layer);
    if (!def) return none;
    int s = layers_[static_cast<size_t>(layer)].current;
    return s < 0 ? none : def->states[static_cast<size_t>(s)].name;
}

namespace {
// Time within one pass: wrapped on a loop, held at the end of a one-shot.
float PassTime(const AnimatorState& s, float normalized) {
    // On a loop 2.25 becomes 0.25 and exactly 1 becomes 0; on a one-shot 1.4 becomes 1.
    if (s.loop) return normalized - std::floor(normalized);
    return Mathf::Clamp01(normalized);
}
}  // namespace

AnimatorPose Animator::GetPose(int layer) const {
    AnimatorPose pose;
    const auto* def = LayerDef(layer);
    if (!def) return pose;
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    pose.layerWeight = run.weight;
    if (run.current >= 0) {
        // Points into the controller's own state list, so the pose must not be used after the
        // controller is gone.
        pose.state = &def->states[static_cast<size_t>(run.current)];
        pose.time = PassTime(*pose.state, Normalized(*pose.state, run.time));
    }
    if (run.next >= 0) {
        pose.next = &def->states[static_cast<size_t>(run.next)];
        pose.nextTime = PassTime(*pose.next, Normalized(*pose.next, run.nextTime));
        pose.blend = GetAnimatorTransitionInfo(layer).normalizedTime;
    }
    return pose;
}

// ---------------------------------------------------------------------------------------------
// Playback

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // A fade of zero seconds takes the immediate branch of BeginTransition.
    return CrossFade(stateName, 0.f, layer, normalizedTime);
}

bool Animator::CrossFade(std::string_view stateName, float seconds, int layer, float normalizedTime) {
    if (!controller_) return false;
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? layerCount() - 1 : layer;
    // A negative layer scans from 0 and stops at the first layer that knows the name. A layer past
    // the end runs no iteration and ends in the warning.
    for (int l = first; l <= last && l < layerCount(); ++l) {
        int s = controller_->layer(l).FindState(stateName);
        if (s < 0) continue;
        // A fade already running is cut short: its destination becomes the source.
        if (layers_[static_cast<size_t>(l)].next >= 0) FinishTransition(l);
        BeginTransition(l, s, seconds, normalizedTime);
        return true;
    }
    Warn(AnimatorHash(stateName), fmt::format("no state '{}'", stateName));
    return false;
}

void Animator::BeginTransition(int layer, int destination, float duration, float offset) {
    const auto& def = controller_->layer(layer);
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorState& dst = def.states[static_cast<size_t>(destination)];
    if (duration <= 0.f) {
        // The destination lies in this layer, so the layer has states and Rebind gave it a valid
        // current index.
        const AnimatorState& src = def.states[static_cast<size_t>(run.current)];
        run.current = destination;
        // The offset is a fraction of the destination's length: 0.25 of a 2 second state starts it
        // at 0.5 seconds.
        run.time = offset * dst.length;
        run.next = -1;
        // Both events come after the record is complete, so a handler querying the animator sees
        // the new state, and run is not used once a handler may have rebuilt layers_.
        StateExited.Invoke(layer, src);
        StateEntered.Invoke(layer, dst);
        return;
    }
    // The source stays current and keeps playing during the fade; its StateExited waits for
    // FinishTransition.
    run.next = destination;
    run.nextTime = offset * dst.length;
    run.fadeElapsed = 0.f;
    run.fadeDuration = duration;
    StateEntered.Invoke(layer, dst);
}

void Animator::FinishTransition(int layer) {
    const auto& def = controller_->layer(layer);
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorState& src = def.states[static_cast<size_t>(run.current)];
    run.current = run.next;
    // The destination has been playing since the fade began, so its clock is carried over, not
    // restarted.
    run.time = run.nextTime;
    run.next = -1;
    run.fadeElapsed = run.fadeDuration = 0.f;
    StateExited.Invoke(layer, src);
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    using M = AnimatorConditionMode;
    // Conditions are joined by "and"; an empty list holds, which leaves the exit time alone to
    // decide. A condition on an unknown parameter blocks the transition.
    for (const AnimatorCondition& c : t.conditions) {
        int pi = controller_->ParameterIndex(c.parameterHash);
        if (pi < 0) return false;
        const auto& p = controller_->parameters()[static_cast<size_t>(pi)];
        const Value& v = values_[static_cast<size_t>(pi)];
        float num = p.type == PT::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case M::If:
                ok = v.b;
                break;
            case M::IfNot:
                ok = !v.b;
                break;
            case M::Greater:
                ok = num > c.threshold;
                break;
            case M::Less:
                ok = num < c.threshold;
                break;
            case M::Equals:
                // The threshold is rounded to the nearest integer first, so 2.6 compares as 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case M::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

namespace {
bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, float prev, float now) {
    if (!t.hasExitTime) return true;
    if (now < t.exitTime) return false;
    // A one-shot stays past its exit point once there. So does a loop with an exit time of 1 or
    // more, which is measured from the state's start and not per pass.
    if (!s.loop || t.exitTime >= 1.f) return true;
    // On a loop the exit point comes round every pass: reached once this pass is past it,
    // or when the step just crossed it.
    float frac = now - std::floor(now);
    // With exitTime 0.8, a step from 1.7 to 2.1 leaves frac at 0.1, but floor(1.3) > floor(0.9)
    // shows that 1.8 was crossed. A step from 1.2 to 1.3 meets neither test.
    return frac >= t.exitTime || std::floor(now - t.exitTime) > std::floor(prev - t.exitTime);
}
}  // namespace

const AnimatorStateTransition* Animator::PickTransition(int layer, float prevNorm, float norm) const {
    const auto& def = controller_->layer(layer);
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorState& cur = def.states[static_cast<size_t>(run.current)];
    // Any-state transitions go before the state's own, and within a list the first match wins, so
    // list order is priority.
    for (const auto& t : def.anyStateTransitions) {
        if (t.destinationState == run.current && !t.canTransitionToSelf) continue;
        // BeginTransition indexes states with the destination unchecked, so one out of range is
        // passed over here.
        if (t.destinationState < 0 || t.destinationState >= static_cast<int>(def.states.size())) continue;
        if (ExitTimeReached(t, cur, prevNorm, norm) && ConditionsHold(t)) return &t;
    }
    for (const auto& t : cur.transitions) {
        if (t.destinationState < 0 || t.destinationState >= static_cast<int>(def.states.size())) continue;
        if (ExitTimeReached(t, cur, prevNorm, norm) && ConditionsHold(t)) return &t;
    }
    return nullptr;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        int pi = controller_->ParameterIndex(c.parameterHash);
        // Bools tested by the same transition keep their value.
        if (pi >= 0 && controller_->parameters()[static_cast<size_t>(pi)].type == PT::Trigger)
            values_[static_cast<size_t>(pi)].b = false;
    }
}

void Animator::FireMarkers(const AnimatorState& s, float prevNorm, float norm) {
    // A state that stood still or ran backwards in this step passes no markers.
    if (s.events.empty() || norm <= prevNorm) return;
    for (const auto& e : s.events) {
        bool passed;
        if (s.loop) {
            // For a marker at 0.5, a step from 0.4 to 0.6 goes from floor(-0.1) = -1 to floor(0.1)
            // = 0 and fires. A step spanning several passes still fires it once.
            passed = std::floor(norm - e.normalizedTime) > std::floor(prevNorm - e.normalizedTime);
        } else {
            // The step excludes its start and includes its end, so a marker exactly on the
            // boundary of two steps fires in the first and not again in the second.
            passed = prevNorm < e.normalizedTime && norm >= e.normalizedTime;
        }
        if (passed) AnimationEventFired.Invoke(e.functionName);
    }
}

void Animator::Advance(float dt) {
    // The negated test also refuses a NaN dt.
    if (!controller_ || !(dt > 0.f)) return;
    const float step = dt * speed;
    // A zero or negative speed freezes every layer, running fades included.
    if (step <= 0.f) return;
    // Event handlers may swap the controller or rebind: the layer records are then rebuilt,
    // so stop at once. `keep` holds the definition the references below point into.
    auto keep = controller_;
    const std::uint32_t generation = generation_;
    auto rebound = [&] { return generation_ != generation; };
    for (int l = 0; l < layerCount(); ++l) {
        if (layers_[static_cast<size_t>(l)].current < 0) continue;
        const auto& def = keep->layer(l);
        const AnimatorState& cur = def.states[static_cast<size_t>(layers_[static_cast<size_t>(l)].current)];
        float prev = Normalized(cur, layers_[static_cast<size_t>(l)].time);
        layers_[static_cast<size_t>(l)].time += step * StateSpeed(cur);
        float now = Normalized(cur, layers_[static_cast<size_t>(l)].time);
        FireMarkers(cur, prev, now);
        if (rebound()) return;
        // Looked up after the markers have fired, so a fade started by a handler through CrossFade
        // is already visible in run.next.
        LayerRun& run = layers_[static_cast<size_t>(l)];
        if (run.next >= 0) {
            const AnimatorState& nxt = def.states[static_cast<size_t>(run.next)];
            float np = Normalized(nxt, run.nextTime);
            run.nextTime += step * StateSpeed(nxt);
            FireMarkers(nxt, np, Normalized(nxt, run.nextTime));
            if (rebound()) return;
            LayerRun& r = layers_[static_cast<size_t>(l)];
            // Fades ignore state speeds: with a step of 0.1 and a state speed of 2, the state
            // moves 0.2 seconds and the fade 0.1.
            r.fadeElapsed += step;
            if (r.fadeElapsed >= r.fadeDuration) FinishTransition(l);
            if (rebound()) return;
            continue;  // a running cross-fade is not interrupted
        }
        if (const AnimatorStateTransition* t = PickTransition(l, prev, now)) {
            // Cleared before the events of BeginTransition, so a trigger set again by a handler
            // survives. Layers later in this pass no longer see the consumed trigger.
            ConsumeTriggers(*t);
            BeginTransition(l, t->destinationState, t->duration, t->offset);
            if (rebound()) return;
        }
    }
}

void Animator::SetUpdateMode(AnimatorUpdateMode mode) {
    updateMode_ = mode;
    // The constructor turned fixed updates off, so AnimatePhysics has to ask for them or the
    // animator would stand still.
    WantFixedUpdate(mode == AnimatorUpdateMode::AnimatePhysics);
}

void Animator::Update() {
    // AnimatePhysics matches neither branch, so a frame does not advance that mode on top of its
    // physics steps.
    if (updateMode_ == AnimatorUpdateMode::Normal)
        Advance(Time::deltaTime);
    else if (updateMode_ == AnimatorUpdateMode::UnscaledTime)
        Advance(Time::unscaledDeltaTime);
}

void Animator::FixedUpdate() {
    if (updateMode_ == AnimatorUpdateMode::AnimatePhysics) Advance(Time::fixedDeltaTime);
}

}  // namespace engine
