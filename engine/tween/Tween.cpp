/*
 * Builds tweens and runs them. A factory registers the tween through Make, then Bind stores two
 * closures: capture_ reads the start value and apply_ writes the value at an eased progress.
 * Advance is the clock: it uses up the delay, calls capture_ and onStart_, then turns elapsed time
 * into cycle progress for Apply. Finish ends the tween, and finished_ then makes further Advance
 * and Kill calls do nothing. Setters return the tween's own shared pointer so calls can be
 * chained.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class V>
V LerpUnclamped(const V& a, const V& b, float k) {
    return a + (b - a) * k;
}
engine::Color LerpColor(const engine::Color& a, const engine::Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

}  // namespace

Tween::Tween(Key, Object* target, float duration) : duration_(std::max(duration, 0.f)) {
    // hasTarget_ tells a tween created without a target, which runs freely, from one whose target
    // was since destroyed, which must end.
    if (target) {
        target_.Reset(target);
        hasTarget_ = true;
        if (auto* go = dynamic_cast<GameObject*>(target))
            owner_.Reset(go);
        else if (auto* c = dynamic_cast<Component*>(target))
            owner_.Reset(c->gameObject());
    }
}

TweenPtr Tween::Make(Object* target, float duration) {
    auto t = std::make_shared<Tween>(Key{}, target, duration);
    TweenSystem::Get().Add(t);
    return t;
}

bool Tween::Targets(const Object* key, const GameObject* owner) const {
    if (!hasTarget_) return false;
    Object* t = target_.get();
    if (!t) return false;
    return t == key || (owner && owner_.get() == owner);
}

// --- factories ---

// Binds the tween to one property of target: get reads the start value, set writes a value.
// The target is held by a Ref, so a destroyed target is never touched.
template <class T, class V, class Get, class Set, class Lerp>
void Tween::Bind(T* target, V to, Get get, Set set, Lerp lerp) {
    Ref<T> ref(target);
    // Shared by both closures: capture_ fills it in when the tween starts, and apply_ reads it on
    // later calls.
    auto from = std::make_shared<V>(to);
    capture_ = [ref, from, get] {
        if (T* x = ref.get()) *from = get(*x);
    };
    apply_ = [ref, from, to, set, lerp](float k) {
        // The end is written as given: a + (b - a) * 1 can miss b by a rounding step.
        if (T* x = ref.get()) set(*x, k == 1.f ? to : lerp(*from, to, k));
    };
}

namespace {
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float k) {
    // glm::slerp takes the shorter arc, so a turn of 270 degrees goes 90 degrees the other way.
    return glm::slerp(a, b, k);
}
}  // namespace

TweenPtr Tween::Scale(Transform* target, Vector3 to, float duration) {
    TweenPtr tw = Make(target, duration);
    tw->Bind(
        target, to, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const Vector3& v) { x.SetLocalScale(v); }, LerpUnclamped<Vector3>);
    return tw;
}

TweenPtr Tween::Scale(RectTransform* target, Vector3 to, float duration) {
    // The tween belongs to the Transform. A null target gives an untargeted tween that still runs
    // its time and completes.
    return Scale(target ? target->transform() : nullptr, to, duration);
}

TweenPtr Tween::Move(Transform* target, Vector3 to, float duration) {
    TweenPtr tw = Make(target, duration);
    tw->Bind(
        target, to, [](Transform& x) { return x.position(); },
        [](Transform& x, const Vector3& v) { x.SetPosition(v); }, LerpUnclamped<Vector3>);
    return tw;
}

TweenPtr Tween::MoveLocal(Transform* target, Vector3 to, float duration) {
    TweenPtr tw = Make(target, duration);
    tw->Bind(
        target, to, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); }, LerpUnclamped<Vector3>);
    return tw;
}

TweenPtr Tween::AnchoredPosition(RectTransform* target, Vector2 to, float duration) {
    // Registered under the Transform because TweenSystem::KeyOf looks a RectTransform up that way;
    // registered under the rectangle itself, Kill(rectangle) would miss it.
    TweenPtr tw = Make(target ? target->transform() : nullptr, duration);
    tw->Bind(
        target, to, [](RectTransform& x) { return x.anchoredPosition(); },
        [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, LerpUnclamped<Vector2>);
    return tw;
}

TweenPtr Tween::Rotate(Transform* target, Vector3 eulerTo, float duration) {
    TweenPtr tw = Make(target, duration);
    // The angles become one orientation here, so whole turns are lost: 360 degrees ends where 0
    // does.
    tw->Bind(
        target, Quat::Euler(eulerTo), [](Transform& x) { return x.rotation(); },
        [](Transform& x, const Quaternion& v) { x.SetRotation(v); }, SlerpUnclamped);
    return tw;
}

TweenPtr Tween::RotateLocal(Transform* target, Vector3 eulerTo, float duration) {
    TweenPtr tw = Make(target, duration);
    tw->Bind(
        target, Quat::Euler(eulerTo), [](Transform& x) { return x.localRotation(); },
        [](Transform& x, const Quaternion& v) { x.SetLocalRotation(v); }, SlerpUnclamped);
    return tw;
}

TweenPtr Tween::Color(Graphic* target, engine::Color to, float duration) {
    TweenPtr tw = Make(target, duration);
    tw->Bind(
        target, to, [](Graphic& x) { return x.color; },
        [](Graphic& x, const engine::Color& v) { x.color = v; }, LerpColor);
    return tw;
}

TweenPtr Tween::Alpha(Graphic* target, float to, float duration) {
    TweenPtr tw = Make(target, duration);
    tw->Bind(
        target, to, [](Graphic& x) { return x.color.a; }, [](Graphic& x, const float& v) { x.color.a = v; },
        LerpUnclamped<float>);
    return tw;
}

TweenPtr Tween::Alpha(CanvasGroup* target, float to, float duration) {
    TweenPtr tw = Make(target, duration);
    tw->Bind(
        target, to, [](CanvasGroup& x) { return x.alpha; },
        [](CanvasGroup& x, const float& v) { x.alpha = v; }, LerpUnclamped<float>);
    return tw;
}

TweenPtr Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return Value(nullptr, from, to, duration, std::move(setter));
}

TweenPtr Tween::Value(Object* owner, float from, float to, float duration,
                      std::function<void(float)> setter) {
    TweenPtr tw = Make(owner, duration);
    // No capture_ is set: the start value is fixed by the caller at creation, not read after the
    // delay.
    tw->apply_ = [from, to, setter = std::move(setter)](float k) {
        if (setter) setter(from + (to - from) * k);
    };
    return tw;
}

TweenPtr Tween::DelayedCall(float seconds, std::function<void()> action, Object* owner) {
    // With zero duration, the Advance that uses up the delay also completes the tween and so runs
    // the action. Even seconds = 0 waits for that Advance.
    TweenPtr tw = Make(owner, 0.f);
    tw->delay_ = std::max(seconds, 0.f);
    tw->onComplete_ = std::move(action);
    return tw;
}

int Tween::Kill(Object* target, bool complete) {
    return TweenSystem::Get().Kill(target, complete);
}
void Tween::KillAll(bool complete) {
    TweenSystem::Get().KillAll(complete);
}
bool Tween::IsTweening(Object* target) {
    return TweenSystem::Get().IsTweening(target);
}

// --- setup ---

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.f);
    return shared_from_this();
}
TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Apply prefers curve_ when it is set, so it must be cleared for the named ease to take
    // effect.
    curve_ = nullptr;
    return shared_from_this();
}
TweenPtr Tween::SetEase(std::function<float(float)> curve) {
    curve_ = std::move(curve);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int count, LoopType type) {
    // Zero is taken as one cycle; a negative count skips the end test in Advance's cycle loop.
    loops_ = count == 0 ? 1 : count;
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    realTime_ = ignoreTimeScale;
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return shared_from_this();
}
TweenPtr Tween::OnStart(std::function<void()> action) {
    onStart_ = std::move(action);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> action) {
    onUpdate_ = std::move(action);
    return shared_from_this();
}

// --- running ---

void Tween::Apply(float t) {
    // Evaluate clamps t itself, while a custom curve's result is used as it comes. onUpdate_ runs
    // after the write, so it sees the new value.
    float k = curve_ ? curve_(t) : Evaluate(ease_, t);
    if (apply_) apply_(k);
    if (onUpdate_) onUpdate_();
}

void Tween::Finish(bool runComplete) {
    // Flags are set before the action runs, so the action sees an ended tween and a Kill from
    // within it returns at once.
    finished_ = true;
    completed_ = runComplete;
    if (runComplete && onComplete_) {
        auto action = std::move(onComplete_);
        onComplete_ = nullptr;
        action();  // may start new tweens on the same target
    }
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (complete && (!hasTarget_ || target_)) {
        // Killed during its delay: the start value must be read now, since a ping-pong of 2 cycles
        // ends on Apply(0), which writes that value. onStart_ is not called here.
        if (!started_) {
            started_ = true;
            if (capture_) capture_();
        }
        // The value the last cycle ends on: a ping-pong with an even count ends where it began.
        bool endsForward = loopType_ != LoopType::PingPong || loops_ < 0 || loops_ % 2 == 1;
        Apply(endsForward ? 1.f : 0.f);
        Finish(true);
        return;
    }
    Finish(false);
}

bool Tween::Advance(float dt) {
    if (finished_) return false;
    // Checked before the pause, so a paused tween also ends when its target goes.
    if (hasTarget_ && !target_) {  // the target was destroyed
        Finish(false);
        return false;
    }
    if (paused_) return true;
    // Frame times summed in floats fall a hair short of round durations (100 x 0.01 s < 1 s);
    // within this much a delay or a cycle counts as done.
    const float eps = 1e-5f;
    if (!started_) {
        if (delayElapsed_ + dt < delay_ - eps * std::max(delay_, 1.f)) {
            delayElapsed_ += dt;
            return true;
        }
        // Time beyond the delay counts towards the first cycle: delay 1, 0.4 already waited and dt
        // 0.8 leave 0.2. The max covers a delay accepted slightly early, where the difference is
        // negative.
        dt = std::max(0.f, dt - (delay_ - delayElapsed_));
        delayElapsed_ = delay_;
        started_ = true;
        // Read before onStart_ runs, so a value that action sets does not become the start value.
        if (capture_) capture_();
        if (onStart_) onStart_();
        if (finished_) return false;  // killed by its start action
    }
    if (duration_ <= 0.f) {
        Apply(1.f);
        Finish(true);
        return false;
    }
    elapsed_ += dt;
    const float cycleEps = eps * std::max(duration_, 1.f);
    // One long step can finish several cycles: duration 0.5, 4 restarting loops and dt 1.2 leave
    // elapsed_ at 0.2 after two passes, so t is 0.4.
    while (elapsed_ >= duration_ - cycleEps) {
        ++completedLoops_;
        if (loops_ >= 0 && completedLoops_ >= loops_) {
            elapsed_ = duration_;
            // forward_ still holds the last cycle's direction, so a ping-pong of 2 ends at 0.
            Apply(forward_ ? 1.f : 0.f);
            Finish(true);
            return false;
        }
        // The tolerance can end a cycle a hair early, which would leave a negative remainder.
        elapsed_ = std::max(0.f, elapsed_ - duration_);
        if (loopType_ == LoopType::PingPong) forward_ = !forward_;
    }
    float t = elapsed_ / duration_;
    // A backward cycle feeds mirrored progress through the same ease, retracing the forward path.
    Apply(forward_ ? t : 1.f - t);
    return !finished_;
}

}  // namespace engine
