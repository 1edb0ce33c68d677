/*
 * Prepares a sprite for drawing as three pieces used together: one shared unit quad, a material
 * holding tint and texture, and a matrix that gives the quad its size, mirroring and place. The
 * culling box goes through the same matrix, except for billboards, whose facing depends on the
 * camera.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

// drawMaterial_ is left out so the copy builds its own; a shared one would let each sprite
// overwrite the other's tint and texture.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Renderer(o),
      texture(o.texture),
      color(o.color),
      size(o.size),
      billboard(o.billboard),
      flipX(o.flipX),
      flipY(o.flipY) {}

const Mesh& SpriteRenderer::Quad() {
    static const Mesh quad = [] {
        Mesh m("Sprite quad");
        m.SetVertices({{-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f}});
        m.SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
        m.SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Both windings: seen from either side.
        m.SetTriangles({0, 3, 2, 0, 2, 1, 0, 1, 2, 0, 2, 3});
        return m;
    }();
    return quad;
}

const Material& SpriteRenderer::DrawMaterial() const {
    if (!drawMaterial_) {
        drawMaterial_ = std::make_shared<Material>("Unlit");
        drawMaterial_->name = "Sprite";
        drawMaterial_->renderQueue = Material::TRANSPARENT_QUEUE;
    }
    // Tint and texture are written again on every call, so changed fields show at the next one
    // without a dirty flag.
    Color tint = color;
    if (auto m = sharedMaterial())
        tint =
            Color(tint.r * m->color().r, tint.g * m->color().g, tint.b * m->color().b, tint.a * m->color().a);
    drawMaterial_->SetColor(tint);
    drawMaterial_->SetMainTexture(texture);
    return *drawMaterial_;
}

Matrix4x4 SpriteRenderer::DrawMatrix(const Vector3& right, const Vector3& up) const {
    const Transform* t = transform();
    // A flip is a negative scale, which reverses the winding; the quad's double-sided triangles
    // keep it visible.
    const Vector3 scale =
        t->lossyScale() * Vector3(size.x * (flipX ? -1.f : 1.f), size.y * (flipY ? -1.f : 1.f), 1.f);
    Matrix4x4 m(1.f);
    if (billboard) {
        m[0] = Vector4(right * scale.x, 0.f);
        m[1] = Vector4(up * scale.y, 0.f);
        m[2] = Vector4(glm::cross(right, up) * scale.z, 0.f);
        m[3] = Vector4(t->position(), 1.f);
        return m;
    }
    return t->localToWorldMatrix() * Matrix4x4(Vector4(size.x * (flipX ? -1.f : 1.f), 0, 0, 0),
                                               Vector4(0, size.y * (flipY ? -1.f : 1.f), 0, 0),
                                               Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 1));
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (billboard) {
        // Half the diagonal reaches the corners whichever way the quad turns: size 3 by 4 at scale
        // 1 gives r = 2.5.
        const float r = 0.5f * glm::length(size * Vector2(t->lossyScale()));
        return Bounds(t->position(), Vector3(2.f * r));
    }
    return Quad().bounds().Transformed(DrawMatrix(Vec3::right, Vec3::up));
}

}  // namespace engine
