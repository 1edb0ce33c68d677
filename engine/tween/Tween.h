#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Object;
class RectTransform;
class Transform;
class Tween;

using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType {
    Restart,   // every cycle runs from the start value to the end value
    PingPong,  // cycles alternate direction: there, back, there, ...
};

// An animation of one value towards a target over a duration, advanced by the TweenSystem
// after every frame's Update:
//
//   Tween::Scale(star, {1, 1, 1}, 0.8f)->SetDelay(1.2f)->SetEase(Ease::OutBack)->SetUpdate(true)
//        ->OnComplete([] { ... });
//
// The start value is read when the tween starts (after its delay), so a value set just after
// creating the tween is where it animates from. Delays and durations are seconds of game time,
// frozen while Time::timeScale is 0, unless SetUpdate(true) puts the tween on real time.
// A tween whose target object is destroyed is dropped without completing. Handles stay valid
// (and read inactive) after the tween ended.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    // --- interface elements and transforms ---
    static TweenPtr Scale(Transform* target, Vector3 to, float duration);
    static TweenPtr Scale(RectTransform* target, Vector3 to, float duration);
    static TweenPtr Scale(Transform* target, float to, float duration) {
        return Scale(target, Vector3(to), duration);
    }
    static TweenPtr Move(Transform* target, Vector3 to, float duration);       // world position
    static TweenPtr MoveLocal(Transform* target, Vector3 to, float duration);  // local position
    static TweenPtr AnchoredPosition(RectTransform* target, Vector2 to, float duration);
    static TweenPtr Rotate(Transform* target, Vector3 eulerTo, float duration);       // world, degrees
    static TweenPtr RotateLocal(Transform* target, Vector3 eulerTo, float duration);  // local, degrees
    static TweenPtr Color(Graphic* target, engine::Color to, float duration);
    static TweenPtr Alpha(Graphic* target, float to, float duration);
    static TweenPtr Alpha(CanvasGroup* target, float to, float duration);
    // --- plain values ---
    // Calls setter with the eased value every frame; ends only when done or killed.
    static TweenPtr Value(float from, float to, float duration, std::function<void(float)> setter);
    // The same, dropped when owner is destroyed and killed with Kill(owner).
    static TweenPtr Value(Object* owner, float from, float to, float duration,
                          std::function<void(float)> setter);
    // Runs action after seconds (the tween's time: game time unless SetUpdate(true)).
    static TweenPtr DelayedCall(float seconds, std::function<void()> action, Object* owner = nullptr);

    // Stops every tween of target: of that object, or for a game object of it and its components
    // (a RectTransform's are its Transform's). With complete, each jumps to its end first and
    // completes. Returns how many.
    static int Kill(Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(Object* target);

    // --- setup, chained ---
    TweenPtr SetDelay(float seconds);
    TweenPtr SetEase(Ease ease);
    TweenPtr SetEase(std::function<float(float)> curve);
    // count: cycles in all (1 = once; -1 = until killed).
    TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
    // true: runs on real time, also while the game is paused.
    TweenPtr SetUpdate(bool ignoreTimeScale);
    TweenPtr SetIgnoreTimeScale(bool ignoreTimeScale) { return SetUpdate(ignoreTimeScale); }
    TweenPtr OnComplete(std::function<void()> action);
    TweenPtr OnStart(std::function<void()> action);
    TweenPtr OnUpdate(std::function<void()> action);

    // --- control ---
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !finished_; }
    bool IsComplete() const { return completed_; }
    bool IsPlaying() const { return !finished_ && !paused_ && started_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    float elapsed() const { return elapsed_; }  // in the current cycle
    int completedLoops() const { return completedLoops_; }
    bool ignoresTimeScale() const { return realTime_; }
    Object* target() const { return target_.get(); }

    // --- used by the TweenSystem ---
    // Advances by dt seconds of the tween's own time; false once it ended.
    bool Advance(float dt);
    bool Targets(const Object* key, const GameObject* owner) const;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

private:
    struct Key {};

public:
    Tween(Key, Object* target, float duration);

private:
    static TweenPtr Make(Object* target, float duration);
    template <class T, class V, class Get, class Set, class Lerp>
    void Bind(T* target, V to, Get get, Set set, Lerp lerp);
    void Apply(float t);
    void Finish(bool runComplete);

    Ref<Object> target_;
    Ref<GameObject> owner_;  // the target's object, for Kill(gameObject)
    bool hasTarget_ = false;
    std::function<void()> capture_;     // reads the start value
    std::function<void(float)> apply_;  // writes the value at eased progress
    std::function<void()> onComplete_, onStart_, onUpdate_;
    std::function<float(float)> curve_;
    Ease ease_ = Ease::OutQuad;
    float duration_;
    float delay_ = 0.f;
    float delayElapsed_ = 0.f;
    float elapsed_ = 0.f;
    int loops_ = 1;
    int completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    bool forward_ = true;
    bool realTime_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool completed_ = false;
};

}  // namespace engine
