#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// A flat picture in the world: a quad of `size` world units in the object's XY plane (centred,
// seen from both sides), tinted by `color` and blended with the picture's alpha, unlit. With
// billboard set it turns to face each camera (icons over heads).
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o);

    TexturePtr texture;  // null: a plain quad of `color`
    Color color = Color::white();
    Vector2 size{1.f, 1.f};  // world units
    bool billboard = false;
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;

    // --- for the renderer: the quad and the material it is drawn with ---
    static const Mesh& Quad();
    const Material& DrawMaterial() const;
    Matrix4x4 DrawMatrix(const Vector3& cameraRight, const Vector3& cameraUp) const;

private:
    mutable MaterialPtr drawMaterial_;
};

}  // namespace engine
