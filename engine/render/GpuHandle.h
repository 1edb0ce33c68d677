#pragma once
#include <cstdint>

namespace engine {

// The GL objects of one asset (mesh buffers, a texture, a render target), made by the device
// on first use and freed with the asset. A copied asset starts without objects: it uploads its
// own. Assets outlive the device safely: without a device, nothing is freed (the context's
// teardown took the objects with it).
struct GpuHandle {
    enum Kind : std::uint8_t { None, MeshBuffers, Texture, RenderTarget };
    std::uint32_t object[4] = {0, 0, 0, 0};  // device names: vao/vbo/ibo, or texture/fbo/depth
    Kind kind = None;
    std::uint64_t version = 0;  // version of the asset data last uploaded
    std::int64_t size = 0;      // bytes or pixels the objects were made for

    GpuHandle() = default;
    GpuHandle(const GpuHandle&) {}
    GpuHandle& operator=(const GpuHandle&) { return *this; }
    ~GpuHandle() {
        if (releaseHook && (object[0] | object[1] | object[2] | object[3])) releaseHook(*this);
    }
    // Frees the objects now (with a device) and forgets them.
    void Release() {
        if (releaseHook && !empty()) releaseHook(*this);
        object[0] = object[1] = object[2] = object[3] = 0;
        version = 0;
        size = 0;
    }
    bool empty() const { return (object[0] | object[1] | object[2] | object[3]) == 0; }

    // Set by the device while its context lives.
    static inline void (*releaseHook)(GpuHandle&) = nullptr;
};

}  // namespace engine
