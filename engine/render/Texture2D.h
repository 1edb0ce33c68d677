#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
};

// An RGBA8 image kept in memory. Rows go bottom to top: pixel (0, 0) is the lower left.
// Pixel edits reach the GPU at Apply().
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, bool mipChain = true);
    Texture2D(const Texture2D&) = default;

    bool mipmaps() const { return mipmaps_; }
    Color GetPixel(int x, int y) const;  // clamped to the edge
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);  // outside the image: ignored
    std::vector<Color> GetPixels() const;
    // Whole image, width*height entries in row order (wrong length: logged and ignored).
    void SetPixels(const std::vector<Color>& pixels);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(std::vector<Color32> pixels);
    // Sample with wrap-around, bilinear (u, v in 0..1).
    Color GetPixelBilinear(float u, float v) const;
    void Fill(const Color& c);
    void Reinitialize(int width, int height);

    // Sends pixel changes to the GPU at the next draw.
    void Apply(bool updateMipmaps = true);
    // Copies a rectangle of the active render target (RenderTexture::active) into this image at
    // (destX, destY). Without an active target, or with a rectangle outside it, logs and does
    // nothing.
    void ReadPixels(const RectInt& source, int destX, int destY);

    // PNG file bytes (top row first, as image files are).
    std::vector<unsigned char> EncodeToPNG() const;
    bool WritePNG(const std::string& path, std::string* error = nullptr) const;

    // The raw pixels and whether Apply ran since the last change (for the device).
    const Color32* data() const { return pixels_.data(); }
    bool applied() const { return applied_; }

private:
    std::vector<Color32> pixels_;
    bool mipmaps_ = true;
    bool applied_ = false;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

}  // namespace engine
