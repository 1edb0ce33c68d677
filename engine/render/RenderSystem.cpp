/*
 * Keeps the lists of enabled renderers, cameras, lights and particle systems, works out once a
 * frame which camera sees which renderer, and hands each camera's result on to be drawn.
 * Components enter and leave through Register and Unregister; OnAfterLateUpdate then runs Cull,
 * which fills culled_, and Draw, which walks culled_ and so has to come second. The visibility
 * callbacks go out between the two and may change the lists, which is why Unregister also strikes
 * the leaver from culled_. RenderNow and VisibleRenderers test visibility afresh and leave culled_
 * and the visible flags alone.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GpuDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

template <class T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
    for (auto& r : list)
        if (r.get() == &item) return;
    list.emplace_back(&item);
}

// Sweeps out refs whose object is gone along with the item itself.
template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

bool InLayerMask(const Camera& c, const GameObject& go) {
    const int layer = std::clamp(go.layer, 0, 31);
    return (c.cullingMask >> layer) & 1u;
}

// A distance of 0 or less, or one at or past the far plane, sets no limit of its own. Spherical
// culling measures to the nearest point of the box. Otherwise the depth of the box's nearest
// corner along the view counts: looking along +Z at a box centred 50 ahead with extents of 2, that
// is 50 - 2 = 48, so a limit of 48 keeps it and 47 drops it.
bool PassesCullDistance(const Camera& c, const GameObject& go, const Bounds& b) {
    const int layer = std::clamp(go.layer, 0, 31);
    const float d = c.layerCullDistances[static_cast<std::size_t>(layer)];
    if (d <= 0.f || d >= c.farClipPlane) return true;
    const Vector3 pos = c.transform()->position();
    if (c.layerCullSpherical) return Vec3::Distance(pos, b.ClosestPoint(pos)) <= d;
    const Vector3 fwd = c.transform()->forward();
    return glm::dot(b.center - pos, fwd) - glm::dot(b.extents, glm::abs(fwd)) <= d;
}

// True means the renderer passes and is to be drawn. The cheap layer test goes first, so the
// frustum test is skipped for masked layers.
bool Culls(const Camera& c, const std::array<Plane, 6>& planes, const Renderer& r, const Bounds& b) {
    const GameObject& go = *r.gameObject();
    return InLayerMask(c, go) && GeometryUtility::TestPlanesAABB(planes, b) && PassesCullDistance(c, go, b);
}

Vector3 Rgb(const Color& c, float k = 1.f) {
    return Vector3(c.r, c.g, c.b) * k;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares GpuDevice,
// and unique_ptr needs the complete type to delete it.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() {
    DetachDevice();
}

// A second call with a device in place does nothing and succeeds. After a failure device_ stays
// null, so a later call tries again.
bool RenderSystem::AttachDevice(std::string* error) {
    if (device_) return true;
    std::string why;
    device_ = GpuDevice::Create(&why);
    if (!device_) {
        Debug::LogError("Renderer: " + why);
        if (error) *error = why;
        return false;
    }
    return true;
}

void RenderSystem::DetachDevice() {
    device_.reset();
}

// From here on Unregister still clears the visible flag but sends no OnBecameInvisible, so game
// code is not called while the world is taken down.
void RenderSystem::OnShutdown() {
    shuttingDown_ = true;
}

// Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
// somebody else's overlay.
int RenderSystem::AddOverlay(std::function<void(int, int)> draw) {
    int id = nextOverlay_++;
    overlays_.push_back({id, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// ---------------------------------------------------------------------------------------------
// Registration

void RenderSystem::Register(Renderer& r) {
    // renderIndex_ is the renderer's own slot in the list, which spares a search. It is believed
    // only if the slot exists and still holds this renderer; a second Register then changes
    // nothing.
    const auto at = static_cast<std::size_t>(r.renderIndex_);
    if (r.renderIndex_ >= 0 && at < renderers_.size() && renderers_[at].get() == &r) return;
    r.renderIndex_ = static_cast<int>(renderers_.size());
    renderers_.emplace_back(&r);
}
void RenderSystem::Unregister(Renderer& r) {
    const auto at = static_cast<std::size_t>(r.renderIndex_);
    if (r.renderIndex_ >= 0 && at < renderers_.size() && renderers_[at].get() == &r) {
        // Emptying the slot instead of erasing it keeps the indices of the later renderers right
        // until CloseRendererHoles renumbers them.
        renderers_[at].Reset();
    }
    r.renderIndex_ = -1;
    // culled_ holds plain pointers. A renderer that leaves during the visibility callbacks, after
    // culling but before drawing, would otherwise be drawn through a stale one.
    for (auto& c : culled_) std::erase(c.visible, &r);
    if (r.isVisible()) {
        r.SetVisibleFromCulling(false);
        if (!shuttingDown_) Send(r, false);
    }
}
void RenderSystem::Register(Camera& c) {
    AddUnique(cameras_, c);
}
void RenderSystem::Unregister(Camera& c) {
    RemoveItem(cameras_, c);
    // The same goes for cameras: Draw must not find the result of one that has left.
    std::erase_if(culled_, [&](const CullResult& cr) { return cr.camera == &c; });
}
void RenderSystem::Register(Light& l) {
    AddUnique(lights_, l);
}
void RenderSystem::Unregister(Light& l) {
    RemoveItem(lights_, l);
}
void RenderSystem::Register(ParticleSystem& p) {
    AddUnique(particles_, p);
}
void RenderSystem::Unregister(ParticleSystem& p) {
    RemoveItem(particles_, p);
}

std::vector<Camera*> RenderSystem::cameras() const {
    std::vector<Camera*> out;
    for (auto& c : cameras_)
        if (Camera* cam = c.get(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
    return out;
}

// The light chosen in RenderSettings wins while it is enabled, whatever its type. Failing that,
// the directional light registered earliest among the enabled ones serves; null means no sun.
Light* RenderSystem::sun() const {
    if (Light* s = RenderSettings::sun.get(); s && s->isActiveAndEnabled()) return s;
    for (auto& l : lights_)
        if (Light* light = l.get();
            light && light->isActiveAndEnabled() && light->type == LightType::Directional)
            return light;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Culling

void RenderSystem::Send(Renderer& r, bool visible) {
    // Refs are collected before the first call because a callback may destroy or disable a
    // behaviour further down the list. Each one is checked again just before its turn.
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : r.gameObject()->GetComponents<Behaviour>()) targets.emplace_back(b);
    for (auto& t : targets) {
        Behaviour* b = t.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        if (visible)
            b->OnBecameVisible();
        else
            b->OnBecameInvisible();
    }
}

void RenderSystem::Cull() {
    culled_.clear();
    for (Camera* c : cameras()) culled_.push_back({c, {}});
    // Runs parallel to culled_: planes[i] belongs to culled_[i], worked out once per camera rather
    // than once per renderer.
    std::vector<std::array<Plane, 6>> planes;
    planes.reserve(culled_.size());
    for (auto& cr : culled_) planes.push_back(GeometryUtility::CalculateFrustumPlanes(*cr.camera));

    std::vector<Ref<Renderer>> changed;
    // Has to come before the loop, which dereferences the refs without a null check.
    CloseRendererHoles();
    int visibleCount = 0;
    for (auto& ref : renderers_) {
        Renderer& r = *ref;
        if (!r.isActiveAndEnabled()) continue;
        bool seen = false;
        // No camera sees anything: the bounds (a walk over the mesh's corners) are not needed.
        const Bounds b = culled_.empty() ? Bounds() : r.bounds();
        for (std::size_t i = 0; i < culled_.size(); ++i) {
            if (!Culls(*culled_[i].camera, planes[i], r, b)) continue;
            culled_[i].visible.push_back(&r);
            seen = true;
        }
        // Counts a renderer once however many cameras see it.
        visibleCount += seen ? 1 : 0;
        // Only a change of state is noted, so a renderer that stays in view gets no further
        // callback. Being seen by one camera is enough to count as visible.
        if (seen != r.isVisible()) {
            r.SetVisibleFromCulling(seen);
            changed.push_back(ref);
        }
    }
    stats_.cameras = static_cast<int>(culled_.size());
    stats_.renderers = static_cast<int>(renderers_.size());
    stats_.visibleRenderers = visibleCount;
    // Callbacks last: they may switch renderers and cameras on and off.
    for (auto& ref : changed)
        if (Renderer* r = ref.get()) Send(*r, r->isVisible());
}

void RenderSystem::CloseRendererHoles() {
    // Deleted renderers leave empty refs too (they unregister first, but a world torn down may not).
    const std::size_t before = renderers_.size();
    std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
    if (renderers_.size() == before) return;
    // With slots A, empty, C, the last renderer moves from 2 to 1. If it kept the 2, Unregister
    // would find that slot out of range and leave C in the list.
    for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->renderIndex_ = static_cast<int>(i);
}

std::vector<Renderer*> RenderSystem::VisibleRenderers(const Camera& camera) const {
    std::vector<Renderer*> out;
    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (auto& ref : renderers_) {
        Renderer* r = ref.get();
        if (r && r->isActiveAndEnabled() && Culls(camera, planes, *r, r->bounds())) out.push_back(r);
    }
    return out;
}

bool RenderSystem::IsVisibleTo(const Camera& camera, const Renderer& renderer) const {
    if (!renderer.isActiveAndEnabled()) return false;
    return Culls(camera, GeometryUtility::CalculateFrustumPlanes(camera), renderer, renderer.bounds());
}

void RenderSystem::OnAfterLateUpdate() {
    Cull();
    if (device_) Draw();
}

// ---------------------------------------------------------------------------------------------
// Drawing

ViewParams RenderSystem::MakeView(const Camera& camera) const {
    ViewParams v;
    const Transform* t = camera.transform();
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.position = t->position();
    v.right = t->right();
    v.up = t->up();
    v.forward = t->forward();
    if (Light* s = sun()) {
        v.sunDirection = s->transform()->forward();
        // Intensity is multiplied into the colour here, as ambientIntensity is below: a sky red of
        // 0.52 at intensity 0.5 arrives as 0.26.
        v.sunColor = Rgb(s->color, s->intensity);
    } else {
        v.sunDirection = Vector3(0, -1, 0);
        // Black light adds nothing, so the direction set above is just a valid unit vector.
        v.sunColor = Vector3(0.f);
    }
    const float k = RenderSettings::ambientIntensity;
    v.ambientSky = Rgb(RenderSettings::ambientSkyColor, k);
    if (RenderSettings::ambientMode == AmbientMode::Flat) {
        v.ambientEquator = v.ambientGround = v.ambientSky;
    } else {
        v.ambientEquator = Rgb(RenderSettings::ambientEquatorColor, k);
        v.ambientGround = Rgb(RenderSettings::ambientGroundColor, k);
    }
    if (RenderSettings::fog) {
        // The shader receives the fog mode as a number: 1 linear, 2 exponential, 3 exponential
        // squared. With fog off, v.fog keeps the value ViewParams starts with.
        const float mode = RenderSettings::fogMode == FogMode::Linear        ? 1.f
                           : RenderSettings::fogMode == FogMode::Exponential ? 2.f
                                                                             : 3.f;
        v.fog = Vector4(mode, RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                        RenderSettings::fogEndDistance);
    }
    v.fogColor = Rgb(RenderSettings::fogColor);
    v.time = Time::time;
    return v;
}

void RenderSystem::Draw() {
    device_->ResetStats();
    // Cameras that fill render targets first, so the screen's cameras can show their pictures.
    std::vector<CullResult*> order;
    // These pointers lead into culled_, which must not grow or shrink until the cameras are drawn.
    for (auto& cr : culled_) order.push_back(&cr);
    std::stable_sort(order.begin(), order.end(), [](const CullResult* a, const CullResult* b) {
        const bool at = a->camera->targetTexture != nullptr, bt = b->camera->targetTexture != nullptr;
        if (at != bt) return at;
        // Lower depth draws first, so a higher one lands on top; equal depths keep the order in
        // which the cameras were enabled.
        return a->camera->depth < b->camera->depth;
    });
    bool screenDrawn = false;
    for (CullResult* cr : order) {
        // A visibility callback may have switched the camera off since culling.
        if (!cr->camera->isActiveAndEnabled()) continue;
        DrawCamera(*cr->camera, cr->visible);
        screenDrawn = screenDrawn || !cr->camera->targetTexture;
    }
    if (!screenDrawn) {
        // Nothing drew the screen: clear it rather than show last frame's leftovers.
        device_->BeginTarget(nullptr, Rect{}, Screen::width, Screen::height);
        device_->Clear(true, true, Color::black());
        device_->EndTarget();
    }
    // Works on a copy, so an overlay may add or remove overlays while it draws. One removed during
    // this loop is still called this frame.
    auto overlays = overlays_;
    for (auto& o : overlays) o.draw(Screen::width, Screen::height);
    // Read after the overlays, so whatever they add to the device's counters is included.
    stats_.drawCalls = device_->drawCalls;
    stats_.triangles = device_->triangles;
}

// Stands in for drawing when there is no device: the target gets one flat colour, the sky's
// horizon colour if a skybox is set. With the Depth and Nothing clear flags its pixels stay as
// they were, yet it is still marked as rendered.
void RenderSystem::FillHeadless(Camera& camera) {
    RenderTexture* rt = camera.targetTexture.get();
    if (!rt) return;
    if (!rt->IsCreated()) rt->Create();
    Color fill = camera.backgroundColor;
    if (camera.clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox)
        fill = RenderSettings::skybox->GetColor("_HorizonColor");
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor)
        std::fill(rt->cpuPixels().begin(), rt->cpuPixels().end(), ToColor32(fill));
    rt->MarkRendered();
}

void RenderSystem::RenderNow(Camera& camera) {
    if (!device_) {
        FillHeadless(camera);
        return;
    }
    DrawCamera(camera, VisibleRenderers(camera));
}

bool RenderSystem::ReadScreen(Texture2D& out) {
    if (!device_) return false;
    std::vector<Color32> px;
    if (!device_->ReadPixels(nullptr, {0, 0, Screen::width, Screen::height}, px)) return false;
    // The size is set before the pixels go in, so that the two match. On the failing paths above,
    // out is left untouched.
    out.Reinitialize(Screen::width, Screen::height);
    out.SetPixels32(std::move(px));
    out.Apply();
    return true;
}

}  // namespace engine
