#pragma once
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Object;

// Runs the current engine's tweens after every frame's Update (game-time tweens by the scaled
// frame time, real-time ones by the unscaled). Tweens created while the tweens run (in a
// completion action) start advancing the next frame.
class TweenSystem final : public Subsystem {
public:
    static TweenSystem& Get();

    void OnAfterUpdate(float dt, float unscaledDt) override;
    void OnShutdown() override;

    void Add(TweenPtr tween);
    int Kill(Object* target, bool complete);
    void KillAll(bool complete);
    bool IsTweening(Object* target) const;
    int activeCount() const;

private:
    static const Object* KeyOf(Object* target);
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> added_;
    bool running_ = false;
};

}  // namespace engine
