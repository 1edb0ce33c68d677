#pragma once
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A render target: cameras draw into it, Texture2D::ReadPixels copies out of it. Without a
// device (headless) it keeps a CPU image that a camera render fills with its clear colour, so
// the code that renders portraits runs the same way in tests.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    int depth() const { return depth_; }
    bool Create();  // true when it exists (made on first use otherwise)
    void Release();
    bool IsCreated() const { return created_; }

    // The target that ReadPixels reads; null reads the screen.
    static std::shared_ptr<RenderTexture> active;

    // --- for the device and the headless path ---
    std::vector<Color32>& cpuPixels() { return cpuPixels_; }
    void MarkRendered() { ++version_; }

private:
    int depth_ = 24;
    bool created_ = false;
    std::vector<Color32> cpuPixels_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
