#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GpuDevice;
struct ViewParams;

// Culls and draws the scene after every frame's late update. Culling (and with it the
// OnBecameVisible / OnBecameInvisible callbacks) runs with or without a device; drawing only
// once AttachDevice found a current GL context (the window opened). Created on demand by
// Engine::GetSubsystem<RenderSystem>().
class RenderSystem final : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // Last within a phase: every other late-update subsystem has moved things already.
    int order() const override { return 1000; }
    void OnAfterLateUpdate() override;
    void OnShutdown() override;

    // Call with the window's GL context current. False (and a reason) when the shaders fail.
    bool AttachDevice(std::string* error = nullptr);
    void DetachDevice();
    GpuDevice* device() const { return device_.get(); }

    // Drawn after the 3D scene with the GL context current and the screen bound, before the
    // buffers swap (the interface draws itself here). Returns an id for RemoveOverlay.
    int AddOverlay(std::function<void(int width, int height)> draw);
    void RemoveOverlay(int id);

    // Visibility of every registered renderer for every enabled camera; sends the visibility
    // callbacks. Runs each frame by itself; tests may call it between frames.
    void Cull();
    // What camera would draw now (frustum, culling mask and per-layer distances).
    std::vector<Renderer*> VisibleRenderers(const Camera& camera) const;
    bool IsVisibleTo(const Camera& camera, const Renderer& renderer) const;
    // Renders one camera at once (Camera::Render).
    void RenderNow(Camera& camera);
    // Pixels of the screen's back buffer, bottom row first; false without a device.
    bool ReadScreen(Texture2D& out);

    struct Stats {
        int cameras = 0;
        int renderers = 0;         // registered
        int visibleRenderers = 0;  // seen by at least one camera
        int drawCalls = 0;
        int triangles = 0;
    };
    const Stats& stats() const { return stats_; }

    // --- registration, done by the components when enabled and disabled ---
    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(Light& l);
    void Unregister(Light& l);
    void Register(ParticleSystem& p);
    void Unregister(ParticleSystem& p);
    std::vector<Camera*> cameras() const;  // enabled, in the order they were enabled
    Light* sun() const;

private:
    void CloseRendererHoles();
    struct CullResult {
        Camera* camera;
        std::vector<Renderer*> visible;
    };
    void Draw();
    void DrawCamera(Camera& camera, const std::vector<Renderer*>& visible);
    void FillHeadless(Camera& camera);
    ViewParams MakeView(const Camera& camera) const;
    static void Send(Renderer& r, bool visible);

    std::unique_ptr<GpuDevice> device_;
    // Registered renderers in the order they came; one that leaves leaves a hole, closed at the next
    // cull, so coming and going costs the same however many there are.
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<CullResult> culled_;
    struct Overlay {
        int id;
        std::function<void(int, int)> draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    bool shuttingDown_ = false;
    Stats stats_;
};

}  // namespace engine
