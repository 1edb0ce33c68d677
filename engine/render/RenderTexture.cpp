/*
 * Manages a render target's two images: the CPU pixels here and the device's texture. The
 * constructor records a clamped size, Create makes the storage, and Release drops it but keeps the
 * size, so Create can run again.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Engine.h"
#include "engine/render/GpuDevice.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::active;

RenderTexture::RenderTexture(int width, int height, int depthBits) : depth_(depthBits) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    filterMode = FilterMode::Bilinear;
    wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::Create() {
    // Pixels that already match the size are kept, so a repeated call does not clear the picture.
    if (cpuPixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        cpuPixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                          Color32{0, 0, 0, 0});
    // With no engine, render system or device, the CPU image alone counts as created.
    auto* e = Engine::CurrentOrNull();
    auto* rs = e ? e->FindSubsystem<RenderSystem>() : nullptr;
    if (GpuDevice* dev = rs ? rs->device() : nullptr) dev->TextureName(*this);
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    cpuPixels_.clear();
    cpuPixels_.shrink_to_fit();
    gpu_.Release();
    created_ = false;
}

}  // namespace engine
