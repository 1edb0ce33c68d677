/*
 * Holds the live tweens and advances them once per OnAfterUpdate. While that loop runs, new tweens
 * wait in added_ and ended ones stay in tweens_, so indexes hold; afterwards the ended are swept
 * and the waiting ones join. Lookups and kills cover both lists.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenSystem& TweenSystem::Get() {
    return Engine::Current().GetSubsystem<TweenSystem>();
}

// A tween created by a callback during the update gets its first step in the next one.
void TweenSystem::Add(TweenPtr tween) {
    (running_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenSystem::OnAfterUpdate(float dt, float unscaledDt) {
    running_ = true;
    // By index over the tweens present now: completion actions may add (to added_) or kill.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];  // keeps it alive while its callbacks run
        t->Advance(t->ignoresTimeScale() ? unscaledDt : dt);
    }
    running_ = false;
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
    // A tween both created and killed during the loop is dropped here.
    for (auto& t : added_)
        if (t->IsActive()) tweens_.push_back(std::move(t));
    added_.clear();
}

void TweenSystem::OnShutdown() {
    tweens_.clear();
    added_.clear();
}

const Object* TweenSystem::KeyOf(Object* target) {
    // Tweens of a rectangle are kept under its Transform.
    if (auto* rt = dynamic_cast<RectTransform*>(target)) return rt->transform();
    return target;
}

int TweenSystem::Kill(Object* target, bool complete) {
    if (!target) return 0;
    const Object* key = KeyOf(target);
    // Null for a component, and then Targets matches by key alone.
    auto* go = dynamic_cast<GameObject*>(target);
    int n = 0;
    // A snapshot: completing one may start or kill others.
    std::vector<TweenPtr> all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all) {
        // Tweens that an earlier completion in this loop already ended are skipped and not
        // counted.
        if (!t->IsActive() || !t->Targets(key, go)) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

void TweenSystem::KillAll(bool complete) {
    std::vector<TweenPtr> all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    // Tweens started by these completions are not in the snapshot and keep running.
    for (auto& t : all) t->Kill(complete);
}

bool TweenSystem::IsTweening(Object* target) const {
    if (!target) return false;
    const Object* key = KeyOf(target);
    auto* go = dynamic_cast<GameObject*>(target);
    // Delayed and paused tweens match too, since they are still active.
    auto match = [&](const TweenPtr& t) { return t->IsActive() && t->Targets(key, go); };
    return std::any_of(tweens_.begin(), tweens_.end(), match) ||
           std::any_of(added_.begin(), added_.end(), match);
}

int TweenSystem::activeCount() const {
    auto active = [](const TweenPtr& t) { return t->IsActive(); };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), active) +
                            std::count_if(added_.begin(), added_.end(), active));
}

}  // namespace engine
