#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/GpuHandle.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// 8-bit RGBA, the pixel format of every texture here.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

// Something a material or an image can sample: a 2D texture or a render target.
class Texture {
public:
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }

    // The GL texture name for drawing it elsewhere (the interface layer). Uploads pending
    // pixels first. 0 without a device (headless).
    std::uint32_t GetNativeTexturePtr();

    std::uint64_t version() const { return version_; }
    GpuHandle& gpu() const { return gpu_; }

protected:
    Texture() = default;
    Texture(const Texture& o)
        : name(o.name),
          filterMode(o.filterMode),
          wrapMode(o.wrapMode),
          width_(o.width_),
          height_(o.height_) {}
    int width_ = 0;
    int height_ = 0;
    std::uint64_t version_ = 1;
    mutable GpuHandle gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
