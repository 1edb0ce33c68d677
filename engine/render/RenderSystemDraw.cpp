// RenderSystem: drawing one camera (the culling and bookkeeping live in RenderSystem.cpp).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/GpuDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// One submesh waiting to be sorted and drawn. The pointers are borrowed and need to last only
// until DrawCamera returns. distance is the depth along the camera's forward axis, not the
// straight line to the camera.
struct DrawItem {
    const Mesh* mesh;
    int submesh;
    const Material* material;
    Matrix4x4 model;
    int bones;  // index into the frame's bone palettes, or -1
    float distance;
    float fade = 1.f;  // the share drawn, less by the lens
};

// Skinned meshes this small are skinned on the CPU and drawn together per material: a crowd of
// distant animals costs a few draws instead of one each.
constexpr int BATCH_MAX_VERTICES = 400;

// Its parts lie next to each other in the shared index list, so that one range, and one draw,
// covers the whole material.
struct Batch {
    const Material* material;
    std::vector<std::pair<const Mesh*, int>> parts;  // mesh, bone palette
};

// Skins the mesh into out and appends the triangles that face the camera (the rest would be
// culled by the rasterizer after costing it a setup each).
void SkinInto(const Mesh& mesh, const std::vector<Matrix4x4>& palette, const ViewParams& view,
              bool orthographic, std::vector<GpuVertex>& out, std::vector<std::uint32_t>& indices) {
    // Indices are shifted by the vertices already in the list: after a first mesh of 300, this
    // mesh's index 5 becomes 305.
    const auto base = static_cast<std::uint32_t>(out.size());
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors32();
    const auto& bw = mesh.boneWeights();
    const int last = static_cast<int>(palette.size()) - 1;
    auto bone = [&](int i) -> const Matrix4x4& {
        // A bone index outside the palette is pulled to its nearest end: with 20 matrices, 25
        // reads number 19.
        return palette[static_cast<std::size_t>(std::clamp(i, 0, last))];
    };
    out.resize(out.size() + v.size());
    // Taken after the resize, which may move the storage.
    GpuVertex* dst = out.data() + base;
    for (std::size_t i = 0; i < v.size(); ++i, ++dst) {
        const BoneWeight& w = bw[i];
        // Most vertices follow one bone: use its matrix as it is.
        Matrix4x4 blend;
        const Matrix4x4* pm = &bone(w.boneIndex0);
        if (w.weight0 < 0.9999f) {
            // Adding up the weighted matrices first gives the same point as blending the
            // transformed points, with a single transform per vertex. Weights are used as stored,
            // without scaling them to a sum of 1.
            blend = *pm * w.weight0;
            if (w.weight1 != 0.f) blend += bone(w.boneIndex1) * w.weight1;
            if (w.weight2 != 0.f) blend += bone(w.boneIndex2) * w.weight2;
            if (w.weight3 != 0.f) blend += bone(w.boneIndex3) * w.weight3;
            pm = &blend;
        }
        const Matrix4x4& m = *pm;
        // The product of matrix and point written out by columns, with m[3] as the translation;
        // the normal below leaves that out, since a direction does not move. The palette has to
        // lead to world space: the result is compared with view.position, and a batch carries no
        // model matrix.
        const Vector3 p =
            Vector3(m[0]) * v[i].x + Vector3(m[1]) * v[i].y + Vector3(m[2]) * v[i].z + Vector3(m[3]);
        // The vertex shader normalizes.
        const Vector3 nn = i < n.size()
                               ? Vector3(m[0]) * n[i].x + Vector3(m[1]) * n[i].y + Vector3(m[2]) * n[i].z
                               : Vector3(0, 1, 0);
        const Vector2 t = i < uv.size() ? uv[i] : Vector2(0.f);
        const Color32 c = i < col.size() ? col[i] : Color32{255, 255, 255, 255};
        *dst = GpuVertex{{p.x, p.y, p.z},      {nn.x, nn.y, nn.z}, {t.x, t.y},
                         {c.r, c.g, c.b, c.a}, {0, 0, 0, 0},       {255, 0, 0, 0}};
    }
    // Reads submesh 0 alone; DrawCamera batches only meshes that have a single submesh.
    const auto& tris = mesh.GetTriangles(0);
    auto at = [&](std::uint32_t i) {
        return Vector3(out[base + i].pos[0], out[base + i].pos[1], out[base + i].pos[2]);
    };
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vector3 a = at(tris[t]), b = at(tris[t + 1]), c = at(tris[t + 2]);
        // In perspective the direction to the viewer differs from triangle to triangle; in an
        // orthographic view it is the same everywhere.
        const Vector3 toViewer = orthographic ? -view.forward : view.position - a;
        // With corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1): a viewer at z = 5
        // gives 5 and the triangle stays, one at z = -5 gives -5 and it goes. Edge-on and
        // zero-area triangles give 0 and go too. The index list therefore fits one camera and is
        // built anew for the next.
        if (glm::dot(glm::cross(b - a, c - a), toViewer) <= 0.f) continue;
        indices.insert(indices.end(), {base + tris[t], base + tris[t + 1], base + tris[t + 2]});
    }
}

// One shared instance, created on first use. Its address stays the same, so meshes without a
// material find the same batch.
const Material& DefaultMaterial() {
    static const Material m("Standard");
    return m;
}

// Turns the line into a ribbon of two triangles per segment that faces the camera. Fewer than two
// points draw nothing. A loop has one segment more, from the last point back to the first; the
// modulo in corner wraps the indices for it.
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
        // The ends of an open line follow their single neighbour, other points the direction from
        // the previous to the next. Two segments meeting at a point thus compute the same pair of
        // corners there, and the ribbon has no gap at the bend.
        Vector3 dir = (i == 0 && !line.loop)           ? next - p
                      : (i % n == n - 1 && !line.loop) ? p - prev
                                                       : next - prev;
        // Perpendicular to both the line and the direction to the viewer, which turns the flat
        // side to the camera.
        Vector3 across = Vec3::Normalized(glm::cross(dir, v.position - p));
        // Half the width goes to each side: a width of 0.2 puts the corners 0.1 off the line.
        const float w = Mathf::LerpUnclamped(line.startWidth, line.endWidth, t) * line.widthMultiplier * 0.5f;
        Color c = Color::Lerp(line.startColor, line.endColor, t);
        c = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
        return BillboardVertex{p + across * (w * side), Vector2(0.5f, 0.5f), ToColor32(c)};
    };
    for (std::size_t s = 0; s < segments; ++s) {
        // Width and colour run by point count, not by length: four points of an open line stand at
        // 0, 1/3, 2/3 and 1 however far apart they are.
        const float t0 = static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        BillboardVertex a = corner(s, t0, -1.f), b = corner(s, t0, 1.f);
        BillboardVertex c = corner(s + 1, t1, -1.f), d = corner(s + 1, t1, 1.f);
        out.insert(out.end(), {a, b, c, b, d, c});
    }
}

// Builds a square per particle from the camera's right and up vectors, so it faces the view plane.
// size is the full side: 0.4 puts the corners 0.2 out along each axis.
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

// Where see-through props give way: a disc round the kept spot on screen, for what stands more
// than a margin nearer than it (a trunk just beside the animal, or its own ground, stays solid).
Vector4 SeeThroughSpot(const Camera& camera, const ViewParams& view) {
    constexpr float kMargin = 0.5f;  // world units
    // Written as a negated comparison so that a NaN radius also ends here; the depth test below
    // does the same.
    if (camera.orthographic || !(camera.seeThroughRadius > 0.f)) return Vector4(0.f);
    const Vector3 at = camera.WorldToScreenPoint(camera.seeThroughFocus);
    if (!(at.z > camera.nearClipPlane + kMargin) || !std::isfinite(at.x) || !std::isfinite(at.y))
        return Vector4(0.f);
    // Projects a world radius to pixels. With radius 1, a picture 1000 pixels high, a vertical
    // field of 90 degrees (projection[1][1] is 1) and a depth of 10, this gives 1 * 0.5 * 1000 * 1
    // / 10 = 50; the depth limit is then 9.5.
    const float pixels = camera.seeThroughRadius * 0.5f * static_cast<float>(camera.pixelHeight()) *
                         view.projection[1][1] / at.z;
    return Vector4(at.x, at.y, pixels, at.z - kMargin);
}

}  // namespace

// Needs a device; Draw and RenderNow are reached here only with one. The visible renderers are
// first sorted into lists, then drawn in a fixed order: opaque meshes, small skinned batches, sky,
// blended items, and last the billboards made of lines and particles.
void RenderSystem::DrawCamera(Camera& camera, const std::vector<Renderer*>& visible) {
    GpuDevice& dev = *device_;
    RenderTexture* target = camera.targetTexture.get();
    if (target && !target->IsCreated()) target->Create();
    ViewParams view = MakeView(camera);
    view.seeThrough = SeeThroughSpot(camera, view);
    dev.BeginTarget(target, camera.rect, Screen::width, Screen::height);
    dev.SetView(view);
    // The sky goes in after the opaque scene, behind it: only the pixels left over are shaded.
    const bool sky = camera.clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour is left uncleared when a sky will cover the leftover pixels; without a skybox
            // material the background colour fills in. Depth is cleared either way.
            dev.Clear(!sky, true, camera.backgroundColor);
            break;
        case CameraClearFlags::SolidColor:
            dev.Clear(true, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            // Keeps the picture of the cameras before this one and draws over it, whatever their
            // depth values were.
            dev.Clear(false, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    std::vector<DrawItem> opaque, blended;
    // Items refer to palettes by index, because the outer vector may move its elements as it
    // grows.
    std::vector<std::vector<Matrix4x4>> palettes;
    std::vector<Batch> batches;
    std::vector<BillboardVertex> billboards;
    for (Renderer* r : visible) {
        if (!r->isActiveAndEnabled()) continue;
        const float fade =
            camera.nearHideMask != 0 ? camera.NearFade(r->gameObject()->layer, r->bounds()) : 1.f;
        // Fully faded out: skipped before a mesh is chosen or a palette computed.
        if (fade <= 0.f) continue;
        const Mesh* mesh = nullptr;
        Matrix4x4 model(1.f);
        int bones = -1;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            // Size on screen does not depend on distance in an orthographic view, so 0 is passed
            // there.
            const float far = camera.orthographic ? 0.f : Vec3::Distance(mr->bounds().center, view.position);
            mesh = mr->meshFor(far, camera.fieldOfView).get();
            model = r->transform()->localToWorldMatrix();
        } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            const float far = camera.orthographic ? 0.f : Vec3::Distance(sr->bounds().center, view.position);
            mesh = sr->drawMeshFor(far, camera.fieldOfView);
            model = r->transform()->localToWorldMatrix();
            if (sr->isSkinned()) {
                palettes.emplace_back();
                sr->GetSkinMatrices(palettes.back());
                bones = static_cast<int>(palettes.size()) - 1;
            }
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            AddLine(*lr, view, billboards);
            continue;
        } else if (auto* sp = dynamic_cast<SpriteRenderer*>(r)) {
            const float dist = glm::dot(sp->bounds().center - view.position, view.forward);
            blended.push_back({&SpriteRenderer::Quad(), 0, &sp->DrawMaterial(),
                               sp->DrawMatrix(view.right, view.up), -1, dist});
            continue;
        }
        if (!mesh || mesh->vertexCount() == 0) continue;
        const auto& mats = r->sharedMaterials();
        const Material* first = mats.empty() || !mats[0] ? &DefaultMaterial() : mats[0].get();
        // Each condition matches something the batch path lacks. DrawDynamic takes no fade,
        // SkinInto reads one submesh and needs a weight entry per vertex, see-through materials
        // must be sorted by depth, and the "Water" shader moves the vertices itself.
        if (bones >= 0 && fade >= 1.f && mesh->vertexCount() <= BATCH_MAX_VERTICES &&
            mesh->subMeshCount() == 1 && first->renderQueue < Material::TRANSPARENT_QUEUE &&
            first->shader() != "Water" && mesh->boneWeights().size() == mesh->vertices().size()) {
            auto it = std::find_if(batches.begin(), batches.end(),
                                   [&](const Batch& b) { return b.material == first; });
            if (it == batches.end()) it = batches.insert(batches.end(), Batch{first, {}});
            it->parts.emplace_back(mesh, bones);
            continue;
        }
        const float dist = glm::dot(r->bounds().center - view.position, view.forward);
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            // Submeshes beyond the material list reuse its last entry: four submeshes with two
            // materials take 0, 1, 1, 1. An empty slot falls back to the default material.
            const Material* m =
                mats.empty() ? nullptr : mats[std::min(static_cast<std::size_t>(s), mats.size() - 1)].get();
            if (!m) m = &DefaultMaterial();
            DrawItem item{mesh, s, m, model, bones, dist, fade};
            (m->renderQueue >= Material::TRANSPARENT_QUEUE ? blended : opaque).push_back(item);
        }
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        // Within a queue, unskinned meshes come before skinned ones.
        if ((a.bones >= 0) != (b.bones >= 0)) return a.bones < 0;
        return a.distance < b.distance;  // near first: hidden pixels are skipped early
    });
    std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        // Far first, because blending mixes with what is already there: depths 5, 20 and 12 draw
        // as 20, 12, 5. The submeshes of one renderer share a depth and keep their order thanks to
        // the stable sort.
        return a.distance > b.distance;
    });
    auto draw = [&](const DrawItem& it) {
        dev.DrawMesh(*it.mesh, it.submesh, *it.material, it.model,
                     it.bones >= 0 ? &palettes[static_cast<std::size_t>(it.bones)] : nullptr, it.fade);
    };
    for (auto& it : opaque) draw(it);
    if (!batches.empty()) {
        std::vector<GpuVertex> batchVertices;
        std::vector<std::uint32_t> batchIndices;
        std::vector<std::size_t> ends;
        // Totals are counted first so the lists are allocated once. The index total is an upper
        // bound, as SkinInto drops triangles that face away.
        std::size_t vertexTotal = 0, indexTotal = 0;
        for (const Batch& b : batches)
            for (auto [mesh, palette] : b.parts) {
                vertexTotal += static_cast<std::size_t>(mesh->vertexCount());
                indexTotal += static_cast<std::size_t>(mesh->indexCount());
            }
        batchVertices.reserve(vertexTotal);
        batchIndices.reserve(indexTotal);
        for (const Batch& b : batches) {
            for (auto [mesh, palette] : b.parts)
                SkinInto(*mesh, palettes[static_cast<std::size_t>(palette)], view, camera.orthographic,
                         batchVertices, batchIndices);
            ends.push_back(batchIndices.size());
        }
        dev.UploadDynamic(batchVertices, batchIndices);
        std::size_t start = 0;
        for (std::size_t i = 0; i < batches.size(); ++i) {
            // ends holds running totals: with 900 and 1500 the first batch draws 900 indices from
            // 0, the second 600 from 900.
            dev.DrawDynamic(start, ends[i] - start, *batches[i].material);
            start = ends[i];
        }
    }
    if (sky) dev.DrawSky(*RenderSettings::skybox);
    // Must follow the sky, or see-through surfaces would blend with pixels the sky has not reached
    // yet.
    for (auto& it : blended) draw(it);

    // Particle systems are not in the visible list, so layer and frustum are tested here for this
    // camera; the per-layer distances do not apply to them.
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
    // Comes after EndTarget, once the picture is complete.
    if (target) target->MarkRendered();
}

}  // namespace engine
