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

    engine::Ref<engine::Camera> gameCamera;
    std::vector<engine::Ref<engine::GameObject>> popups;  // shown now

    PopupController() = default;
    PopupController(const PopupController& o) : Behaviour(o), gameCamera(o.gameCamera) {}

    // time: seconds of the fade; freezeTime: seconds it holds still first. Nothing is shown when
    // the pool has no such template.
    void Show(const engine::Vector3& position, const std::string& text, const engine::Color& color,
              float time, float freezeTime);
    void ShowXp(const engine::Vector3& position, const std::string& text, float time, float freezeTime);
    // Back to the pool (also for an object that is not in popups).
    void Release(engine::GameObject* gameobj);

    void Start() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
