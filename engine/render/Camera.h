#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A part of the target in 0..1 of its width and height, from the lower left.
struct Rect {
    float x = 0.f, y = 0.f, width = 1.f, height = 1.f;
};

// Looks along its transform's +Z with +Y up and +X to the right of the picture. Enabled cameras
// on active objects render every frame (lowest depth first) and take part in culling.
class Camera final : public Behaviour {
public:
    float fieldOfView = 60.f;    // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;             // half the view's height, world units
    float depth = 0.f;                        // render order: lower first, higher drawn over it
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    Rect rect;
    RenderTexturePtr targetTexture;  // null: the screen
    // Per layer: objects of that layer farther than this are culled; 0 = the far plane.
    std::array<float, 32> layerCullDistances{};
    // Cull distance measured from the camera's position (true) or along its view direction.
    bool layerCullSpherical = false;
    // Renderers of these layers are left out while their bounds come within nearHideDistance of
    // the lens, and fade in over the nearFadeDistance beyond it: an animal brushing past the
    // camera would otherwise fill the picture.
    std::uint32_t nearHideMask = 0;
    float nearHideDistance = 1.5f;  // world units
    float nearFadeDistance = 0.f;   // world units (0: drawn whole from nearHideDistance out)
    // What the picture keeps in sight (the followed animal): see-through materials nearer than
    // it, within seeThroughRadius world units of it as seen on screen, are dithered away.
    // A radius of 0 keeps everything solid.
    Vector3 seeThroughFocus{0.f};
    float seeThroughRadius = 0.f;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    float aspect() const;  // of its target's part (rect) in pixels
    int pixelWidth() const;
    int pixelHeight() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;  // the view matrix
    Matrix4x4 cameraToWorldMatrix() const { return glm::inverse(worldToCameraMatrix()); }

    // x, y in pixels from the lower left of the target, z = distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& p) const;
    Vector3 WorldToViewportPoint(const Vector3& p) const;  // x, y in 0..1
    Vector3 ScreenToWorldPoint(const Vector3& p) const;
    Vector3 ViewportToWorldPoint(const Vector3& p) const;
    // Per-layer cull distance in effect (the far plane where none is set).
    float CullDistance(int layer) const;
    // How much of something of this layer with these world bounds is drawn, by its nearness to
    // the lens: 0 none, 1 all.
    float NearFade(int layer, const Bounds& worldBounds) const;
    bool HidesNear(int layer, const Bounds& worldBounds) const { return NearFade(layer, worldBounds) <= 0.f; }

    // Renders this camera now into its target (without a device, fills a target with the
    // clear colour).
    void Render();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
