#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

// What every draw of one camera shares.
struct ViewParams {
    Matrix4x4 view{1.f};
    Matrix4x4 projection{1.f};
    Vector3 position{0.f};
    Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    Vector3 sunDirection{0, -1, 0};  // the way the light travels
    Vector3 sunColor{1.f};
    Vector3 ambientSky{0.5f}, ambientEquator{0.4f}, ambientGround{0.25f};
    Vector4 fog{0.f};  // mode, density, start, end
    Vector3 fogColor{0.6f};
    float time = 0.f;  // seconds, for waves
    // For see-through materials: the kept spot's centre (x, y, pixels of the bound target, as
    // gl_FragCoord counts them), its radius in pixels, and the view depth nearer than which they
    // give way. A radius of 0: solid.
    Vector4 seeThrough{0.f};
};

// One vertex as the GPU reads it (bones and weights for skinned meshes).
struct GpuVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
    std::uint8_t bones[4];
    std::uint8_t weights[4];
};
static_assert(sizeof(GpuVertex) == 44);

// One corner of a camera-facing quad (particles, lines), already in world space.
struct BillboardVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
};

// The OpenGL side of the renderer: programs, buffers, textures and render targets. Made only
// while a GL 3.3 context is current; every call expects that context.
class GpuDevice {
public:
    static std::unique_ptr<GpuDevice> Create(std::string* error);
    ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    // Binds the target (null: the screen, of screenW × screenH pixels) and its part rect.
    void BeginTarget(RenderTexture* target, const Rect& rect, int screenW, int screenH);
    void Clear(bool color, bool depth, const Color& c);
    void SetView(const ViewParams& v);
    void DrawSky(const Material& skybox);
    // bones: world skin matrices for a skinned mesh, or null (model applies). fade below 1 leaves
    // out a dithered share of the pixels (0: all).
    void DrawMesh(const Mesh& mesh, int submesh, const Material& material, const Matrix4x4& model,
                  const std::vector<Matrix4x4>* bones, float fade = 1.f);
    void DrawBillboards(const std::vector<BillboardVertex>& triangles);
    // Geometry already in world space, streamed this frame (many small skinned meshes batched
    // per material): upload it all once, then draw ranges of it.
    void UploadDynamic(const std::vector<GpuVertex>& vertices, const std::vector<std::uint32_t>& indices);
    void DrawDynamic(std::size_t firstIndex, std::size_t indexCount, const Material& material);
    void EndTarget();

    // Copies pixels of the target (null: the screen's back buffer) into out, bottom row first.
    bool ReadPixels(RenderTexture* target, const RectInt& r, std::vector<Color32>& out);
    std::uint32_t TextureName(Texture& t);

    int drawCalls = 0;  // since the last ResetStats
    int triangles = 0;
    void ResetStats() { drawCalls = triangles = 0; }

private:
    GpuDevice() = default;
    struct Program {
        std::uint32_t id = 0;
        int uViewProj = -1, uModel = -1, uNormalMat = -1, uBones = -1, uMainTex = -1, uColor = -1,
            uUnlit = -1, uSeeThrough = -1, uFade = -1;
        int uSunDir = -1, uSunColor = -1, uAmbSky = -1, uAmbEquator = -1, uAmbGround = -1, uCamPos = -1;
        int uFog = -1, uFogColor = -1, uTime = -1, uWaveHeight = -1, uWaveSpeed = -1, uHorizonColor = -1;
        int uInvViewProj = -1, uSkyTint = -1, uHorizon = -1, uGround = -1, uThickness = -1, uExposure = -1,
            uSunSize = -1;
        std::uint64_t viewSerial = 0;  // the view last sent to it
    };
    bool Build(Program& p, const char* vs, const char* fs, const char* defines, std::string* error);
    void Use(Program& p);
    void BindMesh(const Mesh& mesh);
    void SetMeshAttributes();
    Program& SetupMaterial(const Material& m, bool water, bool skinned, float fade = 1.f);
    void BindTexture(Texture* t, int unit);
    void EnsureTarget(RenderTexture& rt);

    Program lit_, litTextured_, seeThrough_, seeThroughTextured_, cutout_, skinned_, skinnedTextured_, water_,
        sky_, billboard_;
    // Fading out by the lens: plain, textured, skinned, skinned and textured.
    Program fading_[4];
    Program* current_ = nullptr;
    ViewParams view_;
    std::uint64_t viewSerial_ = 0;
    std::uint32_t emptyVao_ = 0;
    std::uint32_t billboardVao_ = 0, billboardVbo_ = 0;
    std::size_t billboardCapacity_ = 0;
    std::uint32_t dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;
    std::shared_ptr<Texture2D> white_;
    int targetW_ = 0, targetH_ = 0;
};

}  // namespace engine
