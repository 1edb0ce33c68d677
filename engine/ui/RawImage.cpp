/*
 * Draws a texture region as one tinted quad over the element's corners, and can size the element
 * to that region in texture pixels.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Populate(UIPainter& p, const UIElementState& e) const {
    Color c = DrawColor(e);
    if (c.a <= 0.f) return;
    Vector2 corners[4] = {e.corners[0], e.corners[1], e.corners[2], e.corners[3]};
    // uvRect is y-up; image rows run down unless the texture is stored bottom row first.
    bool flip = texture && texture->flipY();
    auto uv = [&](float x, float y) {
        float u = uvRect.x + uvRect.width * x;
        float v = uvRect.y + uvRect.height * y;
        return Vector2(u, flip ? v : 1.f - v);
    };
    // Runs bottom-left, top-left, top-right, bottom-right, to pair with the corners.
    Vector2 uvs[4] = {uv(0, 0), uv(0, 1), uv(1, 1), uv(1, 0)};
    p.Quad(corners, uvs, c, texture ? texture->nativeHandle() : 0);
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform* rt = rectTransform();
    // Bringing the anchors together first makes the size delta the whole size; otherwise the
    // parent's share would be added to it.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

}  // namespace engine
