#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Mossgrove::Game {

// Floating texts in the world (damage numbers, experience, "+1" for a coin): pooled "Popup" and
// "PopupXp" objects that face gameCamera, hold for their freeze time, then rise and fade and go
// back to the pool by themselves.
class PopupController : public engine::Behaviour {
public:
    static constexpr const char* POPUP_NAME = "Popup";
    static constexpr const char* POPUP_XP_NAME = "PopupXp";

    // Damage the player's side takes (shown on the one bitten) and damage it deals (shown on the
    // animal hit): two colours, so a glance tells which way a fight goes.
    static inline const engine::Color DAMAGE_TAKEN_COLOR{1.f, 0.f, 0.f, 1.f};
    static inline const engine::Color DAMAGE_DEALT_COLOR{1.f, 0.93f, 0.55f, 1.f};

    engine::Ref<engine::Camera> gameCamera;
    std::vector<engine::Ref<engine::GameObject>> popups;  // shown now
    // A popup shown where others still are goes to the lowest free slot above them (along the
    // camera's up), so quick hits in a row stay readable. Units: world units.
    float stackSpacing = 0.6f;
    float stackRadius = 1.5f;  // popups further apart sideways do not stack

    PopupController() = default;
    PopupController(const PopupController& o)
        : Behaviour(o), gameCamera(o.gameCamera), stackSpacing(o.stackSpacing), stackRadius(o.stackRadius) {}

    // time: seconds of the fade; freezeTime: seconds it holds still first. Nothing is shown when
    // the pool has no such template.
    void Show(const engine::Vector3& position, const std::string& text, const engine::Color& color,
              float time, float freezeTime);
    // A damage colour in the player's chosen palette (accessibility settings); others as they are.
    static engine::Color PaletteColor(const engine::Color& color);
    void ShowXp(const engine::Vector3& position, const std::string& text, float time, float freezeTime);
    // Back to the pool (also for an object that is not in popups).
    void Release(engine::GameObject* gameobj);
    // Where a popup asked for at `position` is placed now: there, or raised to the lowest slot
    // `stackSpacing` clear of the popups shown near it.
    engine::Vector3 StackedPosition(const engine::Vector3& position) const;

    void Start() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
