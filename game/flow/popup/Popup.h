#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace Mossgrove::Game {

class PopupController;

// The pooled world text behind PopupController::Show. Pool objects are reused: Show sets every
// value the fade reads.
class Popup : public engine::Behaviour {
public:
    float speed = 1.f;  // rise, units per second
    // The first text among the object's children when enabled, unless set.
    engine::Ref<engine::Text> textMesh;
    engine::Ref<PopupController> controller;

    Popup() = default;
    Popup(const Popup& o) : Behaviour(o), speed(o.speed), textMesh(o.textMesh) {}

    void Show(PopupController* controller, const engine::Vector3& position, const std::string& text,
              const engine::Color& color, float time, float freezeTime);

    void OnEnable() override;

protected:
    // Places, labels and starts the fade; the derived popup colours the text itself.
    void Begin(PopupController* controller, const engine::Vector3& position, const std::string& text,
               const engine::Color& color, float time, float freezeTime);
    // The fade's colour step after the freeze: alpha of the text (and icon).
    virtual void ApplyFade(const engine::Color& color, float alpha);
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Fade(float time, float freezeTime, engine::Color color);
    engine::RoutineHandle fade_;
};

}  // namespace Mossgrove::Game
