// RenderSystem: drawing one camera (the culling and bookkeeping live in RenderSystem.cpp).
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/GpuDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

struct DrawItem {
    const Mesh* mesh;
    int submesh;
    const Material* material;
    Matrix4x4 model;
    int bones;  // index into the frame's bone palettes, or -1
    float distance;
};

const Material& DefaultMaterial() {
    static const Material m("Standard");
    return m;
}

void AddLine(const LineRenderer& line, const ViewParams& v, std::vector<BillboardVertex>& out) {
    const auto pts = line.WorldPositions();
    const std::size_t n = pts.size();
    if (n < 2) return;
    Color tint = Color::white();
    if (auto m = line.sharedMaterial()) tint = m->color();
    const std::size_t segments = line.loop ? n : n - 1;
    auto corner = [&](std::size_t i, float t, float side) {
        const Vector3& p = pts[i % n];
        const Vector3 prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
        Vector3 dir = (i == 0 && !line.loop)           ? next - p
                      : (i % n == n - 1 && !line.loop) ? p - prev
                                                       : next - prev;
        Vector3 across = Vec3::Normalized(glm::cross(dir, v.position - p));
        const float w = Mathf::LerpUnclamped(line.startWidth, line.endWidth, t) * line.widthMultiplier * 0.5f;
        Color c = Color::Lerp(line.startColor, line.endColor, t);
        c = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
        return BillboardVertex{p + across * (w * side), Vector2(0.5f, 0.5f), ToColor32(c)};
    };
    for (std::size_t s = 0; s < segments; ++s) {
        const float t0 = static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        BillboardVertex a = corner(s, t0, -1.f), b = corner(s, t0, 1.f);
        BillboardVertex c = corner(s + 1, t1, -1.f), d = corner(s + 1, t1, 1.f);
        out.insert(out.end(), {a, b, c, b, d, c});
    }
}

void AddParticles(const ParticleSystem& ps, const ViewParams& v, std::vector<BillboardVertex>& out) {
    Color tint = ps.material ? ps.material->color() : Color::white();
    for (const Particle& p : ps.particles()) {
        const float h = p.size * 0.5f;
        const Vector3 r = v.right * h, u = v.up * h;
        Color c(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a);
        const Color32 c32 = ToColor32(c);
        BillboardVertex a{p.position - r - u, {0, 0}, c32}, b{p.position + r - u, {1, 0}, c32};
        BillboardVertex cc{p.position + r + u, {1, 1}, c32}, d{p.position - r + u, {0, 1}, c32};
        out.insert(out.end(), {a, b, cc, a, cc, d});
    }
}

}  // namespace

void RenderSystem::DrawCamera(Camera& camera, const std::vector<Renderer*>& visible) {
    GpuDevice& dev = *device_;
    RenderTexture* target = camera.targetTexture.get();
    if (target && !target->IsCreated()) target->Create();
    const ViewParams view = MakeView(camera);
    dev.BeginTarget(target, camera.rect, Screen::width, Screen::height);
    dev.SetView(view);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            if (RenderSettings::skybox) {
                dev.Clear(false, true, camera.backgroundColor);
                dev.DrawSky(*RenderSettings::skybox);
            } else {
                dev.Clear(true, true, camera.backgroundColor);
            }
            break;
        case CameraClearFlags::SolidColor:
            dev.Clear(true, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            dev.Clear(false, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    std::vector<DrawItem> opaque, blended;
    std::vector<std::vector<Matrix4x4>> palettes;
    std::vector<BillboardVertex> billboards;
    for (Renderer* r : visible) {
        if (!r->isActiveAndEnabled()) continue;
        const Mesh* mesh = nullptr;
        Matrix4x4 model(1.f);
        int bones = -1;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            mesh = mr->mesh().get();
            model = r->transform()->localToWorldMatrix();
        } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            mesh = sr->drawMesh();
            model = r->transform()->localToWorldMatrix();
            if (sr->isSkinned()) {
                palettes.emplace_back();
                sr->GetSkinMatrices(palettes.back());
                bones = static_cast<int>(palettes.size()) - 1;
            }
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            AddLine(*lr, view, billboards);
            continue;
        }
        if (!mesh || mesh->vertexCount() == 0) continue;
        const auto& mats = r->sharedMaterials();
        const float dist = glm::dot(r->bounds().center - view.position, view.forward);
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const Material* m =
                mats.empty() ? nullptr : mats[std::min(static_cast<std::size_t>(s), mats.size() - 1)].get();
            if (!m) m = &DefaultMaterial();
            DrawItem item{mesh, s, m, model, bones, dist};
            (m->renderQueue >= Material::TRANSPARENT_QUEUE ? blended : opaque).push_back(item);
        }
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if ((a.bones >= 0) != (b.bones >= 0)) return a.bones < 0;
        return a.distance < b.distance;  // near first: hidden pixels are skipped early
    });
    std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        return a.distance > b.distance;
    });
    auto draw = [&](const DrawItem& it) {
        dev.DrawMesh(*it.mesh, it.submesh, *it.material, it.model,
                     it.bones >= 0 ? &palettes[static_cast<std::size_t>(it.bones)] : nullptr);
    };
    for (auto& it : opaque) draw(it);
    for (auto& it : blended) draw(it);

    const auto planes = GeometryUtility::CalculateFrustumPlanes(view.projection * view.view);
    for (auto& ref : particles_) {
        ParticleSystem* ps = ref.get();
        if (!ps || !ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        const GameObject& go = *ps->gameObject();
        if (!((camera.cullingMask >> std::clamp(go.layer, 0, 31)) & 1u)) continue;
        if (!GeometryUtility::TestPlanesAABB(planes, ps->bounds())) continue;
        AddParticles(*ps, view, billboards);
    }
    dev.DrawBillboards(billboards);
    dev.EndTarget();
    if (target) target->MarkRendered();
}

}  // namespace engine
