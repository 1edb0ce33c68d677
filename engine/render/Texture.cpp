/*
 * Looks up the render device through the current engine, giving 0 when the engine, render system
 * or device is absent.
 */
#include "engine/render/Texture.h"

#include "engine/core/Engine.h"
#include "engine/render/GpuDevice.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::uint32_t Texture::GetNativeTexturePtr() {
    auto* e = Engine::CurrentOrNull();
    auto* rs = e ? e->FindSubsystem<RenderSystem>() : nullptr;
    GpuDevice* dev = rs ? rs->device() : nullptr;
    return dev ? dev->TextureName(*this) : 0u;
}

}  // namespace engine
