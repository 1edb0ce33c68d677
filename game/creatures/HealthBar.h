#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
class GameObject;
}

namespace Mossgrove::Game {

class AnimalBotBase;

// The bar over an animal bot, on a child object of the bot: its fill follows the bot's health and,
// while the bar is on screen, it turns to face the main camera. The visibility callbacks come from
// a renderer on the bar's own object. While game time is paused (the pause, game-over, settings or
// map window is open) the bar is not drawn, so no bar shows through or over a window; nor while
// the main camera fades or leaves out its animal for being close to the lens.
class HealthBar : public engine::Behaviour {
public:
    // The fill, scaled along its x axis from 0 (dead) to 1 (full health).
    engine::Ref<engine::Transform> pivotTransform;
    engine::Ref<AnimalBotBase> animal;  // the bot on the parent object
    bool lookOnCamera = false;
    engine::Ref<engine::Transform> mainCameraTr;
    engine::Ref<engine::Camera> mainCamera;

    HealthBar() = default;
    HealthBar(const HealthBar& o) : Behaviour(o), pivotTransform(o.pivotTransform) {}

    // Current over maximum health, clamped to [0, 1].
    static float Fraction(float current, float maximum);

    // A bar `width` wide at `height` over the bot's origin: a dark back quad with a HealthBar and
    // a green fill that shrinks towards its left end.
    static HealthBar* Create(engine::Transform* bot, float height = 2.f, float width = 1.f);

    void Start() override;
    void Update() override;
    // Whether the bar is drawn now.
    bool Shown() const { return shown_; }
    void OnDestroy() override;
    void OnBecameVisible() override { lookOnCamera = true; }
    void OnBecameInvisible() override { lookOnCamera = false; }

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(pivotTransform); }

private:
    void OnHealthChanged();
    bool AnimalTooClose() const;
    void Show(bool show);
    bool listening_ = false;
    bool shown_ = true;
};

}  // namespace Mossgrove::Game
