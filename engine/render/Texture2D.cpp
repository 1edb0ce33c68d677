/*
 * Holds an image in memory and converts it between float colours, bytes, render-target contents
 * and PNG. Edits change pixels_ and clear applied_; Apply sets the flag and raises version_, so
 * several edits can be published together. The row arithmetic relies on pixels_ holding exactly
 * width_ * height_ entries, which Reinitialize sets up and the whole-image setters keep by
 * refusing other lengths.
 */
#include "engine/render/Texture2D.h"

#include <stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/GpuDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

Color32 ToColor32(const Color& c) {
    // Clamped before the cast, since a value above 255 would not fit in a byte; rounding makes 0.5
    // into 128, not 127.
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
Color ToColor(const Color32& c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

Texture2D::Texture2D(int width, int height, bool mipChain) : mipmaps_(mipChain) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    // At least one pixel each way, so the edge clamp in GetPixel32 and the wrap in
    // GetPixelBilinear have a valid range.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // New textures are opaque white, not garbage.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   Color32{255, 255, 255, 255});
    ++version_;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const {
    return ToColor(GetPixel32(x, y));
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        ToColor32(c);
    // version_ stays as it is until Apply, so a run of SetPixel calls counts as one change.
    applied_ = false;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (auto& p : pixels_) out.push_back(ToColor(p));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogError(fmt::format("Texture2D '{}': SetPixels got {} pixels for {}x{}; ignored", name,
                                    pixels.size(), width_, height_));
        return;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels_[i] = ToColor32(pixels[i]);
    applied_ = false;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogError(fmt::format("Texture2D '{}': SetPixels32 got {} pixels for {}x{}; ignored", name,
                                    pixels.size(), width_, height_));
        return;
    }
    // The parameter is the method's own copy, so its buffer can be taken over without copying the
    // pixels again.
    pixels_ = std::move(pixels);
    applied_ = false;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres sit at half steps, hence the 0.5. With width 4, u = 0.5 gives x = 1.5, an even
    // mix of columns 1 and 2; u = 0 gives -0.5, mixing columns -1 and 0.
    float x = u * static_cast<float>(width_) - 0.5f, y = v * static_cast<float>(height_) - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int px, int py) {
        // In C++ the remainder of a negative number is negative, so the width is added and the
        // remainder taken again: -1 in width 4 becomes 3. Without this, GetPixel would clamp to
        // the edge instead of wrapping.
        px = ((px % width_) + width_) % width_;
        py = ((py % height_) + height_) % height_;
        return GetPixel(px, py);
    };
    Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), fx);
    Color b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Color::Lerp(a, b, fy);
}

void Texture2D::Fill(const Color& c) {
    std::fill(pixels_.begin(), pixels_.end(), ToColor32(c));
    applied_ = false;
}

void Texture2D::Apply(bool updateMipmaps) {
    (void)updateMipmaps;  // mip levels are always rebuilt from level 0
    // Nothing is uploaded here; the flag and the new version only record that the pixels are
    // ready.
    applied_ = true;
    ++version_;
}

void Texture2D::ReadPixels(const RectInt& r, int destX, int destY) {
    RenderTexture* src = RenderTexture::active.get();
    auto* e = Engine::CurrentOrNull();
    auto* rs = e ? e->FindSubsystem<RenderSystem>() : nullptr;
    GpuDevice* dev = rs ? rs->device() : nullptr;
    // Without an active target the source is the screen, and its size sets the limits.
    const int srcW = src ? src->width() : Screen::width;
    const int srcH = src ? src->height() : Screen::height;
    // The source rectangle must fit completely, or nothing is copied. The destination is treated
    // more loosely and clipped pixel by pixel below.
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > srcW ||
        r.y + r.height > srcH) {
        Debug::LogError(
            fmt::format("Texture2D '{}': ReadPixels rectangle ({}, {}, {}, {}) is outside the {}x{} source",
                        name, r.x, r.y, r.width, r.height, srcW, srcH));
        return;
    }
    std::vector<Color32> block;
    // The device is read for the screen or for a target that has a GPU object; any other target is
    // read from its CPU pixels.
    if (dev && (src ? !src->gpu().empty() : true)) {
        // A failed read leaves both the image and applied_ untouched.
        if (!dev->ReadPixels(src, r, block)) return;
    } else if (src) {
        auto& cpu = src->cpuPixels();
        block.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                // Source rows are srcW wide while block is packed to r.width, so the two indices
                // differ. Entries past the end of the CPU pixels become opaque black.
                std::size_t from = static_cast<std::size_t>(r.y + y) * static_cast<std::size_t>(srcW) +
                                   static_cast<std::size_t>(r.x + x);
                block[static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) +
                      static_cast<std::size_t>(x)] = from < cpu.size() ? cpu[from] : Color32{};
            }
    } else {
        Debug::LogError(
            fmt::format("Texture2D '{}': ReadPixels without an active render target needs a window", name));
        return;
    }
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            int tx = destX + x, ty = destY + y;
            // With destX = -2 and a rectangle 5 wide, its columns 2..4 land in columns 0..2 and
            // the first two are dropped.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            pixels_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(tx)] =
                block[static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) +
                      static_cast<std::size_t>(x)];
        }
    // Apply is still needed after a read, as after any other edit.
    applied_ = false;
}

std::vector<unsigned char> Texture2D::EncodeToPNG() const {
    // Image files start with the top row.
    std::vector<Color32> flipped(pixels_.size());
    // Row y moves to height_ - 1 - y: with 3 rows, row 0 ends up as row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                    flipped.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_);
    std::vector<unsigned char> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // ctx is the address of out passed below; appending keeps earlier bytes if the writer
            // delivers its output in pieces.
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &out, width_, height_, 4, flipped.data(), width_ * 4);
    return out;
}

bool Texture2D::WritePNG(const std::string& path, std::string* error) const {
    auto png = EncodeToPNG();
    // An empty result is the sign of failure here, as the encoder's return value is not kept.
    if (png.empty()) {
        if (error) *error = "PNG encoding failed";
        return false;
    }
    return WriteFileAtomically(path, std::string(png.begin(), png.end()), error);
}

}  // namespace engine
