/*
 * Keeps a light registered with the render system while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    Engine::Current().GetSubsystem<RenderSystem>().Register(*this);
}
// Tolerates a missing engine or render system, as there is then nothing to leave.
void Light::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* rs = e->FindSubsystem<RenderSystem>()) rs->Unregister(*this);
}

}  // namespace engine
