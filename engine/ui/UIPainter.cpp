/*
 * Turns y-up screen geometry into Dear ImGui draw list primitives. Each drawing method packs the
 * colour first and emits nothing when its alpha rounds to zero, then flips y on the way out. Flat
 * shapes use the atlas's white pixel or plain fills, which lets them share a batch with text,
 * while textured ones may start a new draw command.
 */
#include "engine/ui/UIPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace engine {

UIRect UIElementState::screenRect() const {
    // All four corners are compared because rotation can make any of them the outermost.
    Vector2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
    }
    return UIRect::MinMax(lo, hi);
}

Vector2 UIElementState::PointAt(Vector2 n) const {
    // Bilinear over the corners handles rotated and scaled elements alike.
    Vector2 bottom = corners[0] + (corners[3] - corners[0]) * n.x;
    // For n = (0.5, 1) the result is the midpoint of the top edge; fractions outside 0..1
    // extrapolate.
    Vector2 top = corners[1] + (corners[2] - corners[1]) * n.x;
    return bottom + (top - bottom) * n.y;
}

std::uint32_t UIPainter::Pack(Color c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

void UIPainter::Quad(const Vector2 c[4], const Vector2 uv[4], Color color, std::uintptr_t texture) {
    ImU32 col = Pack(color);
    if ((col & IM_COL32_A_MASK) == 0) return;
    ImVec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ImVec2(c[i].x, FlipY(c[i].y));
    if (texture == 0) {
        // The white pixel of the atlas: stays in the text batch.
        ImVec2 w = list_._Data->TexUvWhitePixel;
        // The reservation must match what PrimQuadUV writes: two triangles, six indices over four
        // vertices.
        list_.PrimReserve(6, 4);
        list_.PrimQuadUV(p[0], p[1], p[2], p[3], w, w, w, w, col);
        return;
    }
    list_.AddImageQuad(reinterpret_cast<ImTextureID>(texture), p[0], p[1], p[2], p[3],
                       ImVec2(uv[0].x, uv[0].y), ImVec2(uv[1].x, uv[1].y), ImVec2(uv[2].x, uv[2].y),
                       ImVec2(uv[3].x, uv[3].y), col);
}

void UIPainter::RoundedRect(const UIRect& r, float radius, Color color, std::uintptr_t texture, Vector2 uvMin,
                            Vector2 uvMax) {
    ImU32 col = Pack(color);
    if ((col & IM_COL32_A_MASK) == 0) return;
    // Capped at half the shorter side, so a radius of 60 on a 90 by 90 box becomes 45.
    radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    // Flipping swaps the vertical order, so yMax supplies the upper-left corner that ImGui expects
    // first.
    ImVec2 a(r.xMin(), FlipY(r.yMax())), b(r.xMax(), FlipY(r.yMin()));
    if (texture == 0) {
        list_.AddRectFilled(a, b, col, radius);
        return;
    }
    list_.AddImageRounded(reinterpret_cast<ImTextureID>(texture), a, b, ImVec2(uvMin.x, uvMin.y),
                          ImVec2(uvMax.x, uvMax.y), col, radius);
}

void UIPainter::Fan(const Vector2* pts, const Vector2* uv, int count, Color color, std::uintptr_t texture) {
    if (count < 3) return;
    ImU32 col = Pack(color);
    if ((col & IM_COL32_A_MASK) == 0) return;
    auto tex = reinterpret_cast<ImTextureID>(texture ? texture : fontTexture_);
    // The texture is pushed only when it differs from the current one, which avoids splitting the
    // batch; the pop below relies on the same flag.
    bool push = tex != list_._CmdHeader.TextureId;
    if (push) list_.PushTextureID(tex);
    ImVec2 w = list_._Data->TexUvWhitePixel;
    list_.PrimReserve((count - 2) * 3, count);
    // Read after PrimReserve, which may begin a new vertex offset and restart this index at zero.
    auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        ImVec2 t = texture ? ImVec2(uv[i].x, uv[i].y) : w;
        list_.PrimWriteVtx(ImVec2(pts[i].x, FlipY(pts[i].y)), t, col);
    }
    // Five points give triangles (0,1,2), (0,2,3) and (0,3,4), matching the (count - 2) * 3
    // reserved indices.
    for (int i = 1; i + 1 < count; ++i) {
        list_.PrimWriteIdx(base);
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (push) list_.PopTextureID();
}

void UIPainter::TextLine(const ImFont* face, float pixelSize, Vector2 topLeft, Color color, const char* begin,
                         const char* end) {
    if (!face || begin == end) return;
    ImU32 col = Pack(color);
    if ((col & IM_COL32_A_MASK) == 0) return;
    // Whole pixels keep small glyphs crisp.
    ImVec2 p(std::floor(topLeft.x + 0.5f), std::floor(FlipY(topLeft.y) + 0.5f));
    list_.AddText(face, pixelSize, p, col, begin, end);
}

void UIPainter::PushClip(const UIRect& r) {
    // The last argument intersects with the clip already in force, so nesting can only narrow it.
    // Pair with PopClip.
    list_.PushClipRect(ImVec2(r.xMin(), FlipY(r.yMax())), ImVec2(r.xMax(), FlipY(r.yMin())), true);
}

void UIPainter::PopClip() {
    list_.PopClipRect();
}

}  // namespace engine
