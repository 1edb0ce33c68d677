/*
 * Turns an image element into painter calls: a quad or rounded rectangle, up to nine quads for a
 * sliced sprite, or a fan for a radial sweep. Populate picks the drawing method from the type and
 * fill settings. Shapes are worked out in 0..1 fractions with y up, placed through the element's
 * PointAt, and given matching texture coordinates through Uv. A sprite takes precedence over the
 * plain texture for size, uv and handle alike. Drawing changes nothing in the image.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A sprite with this pixelsPerUnit shows one picture pixel per canvas unit; at 200 a pixel takes
// half a unit.
constexpr float kReferencePixelsPerUnit = 100.f;

struct Uv {
    Vector2 min, max;
    // uv of a point given in 0..1 fractions of the picture (y up; texture v runs down).
    Vector2 At(Vector2 n) const { return {min.x + (max.x - min.x) * n.x, max.y - (max.y - min.y) * n.y}; }
};
}  // namespace

Vector2 Image::PictureSize() const {
    if (sprite) return sprite->size();
    if (texture) return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return {0.f, 0.f};
}

void Image::PictureUv(Vector2& uvMin, Vector2& uvMax) const {
    const UITexture* tex = sprite ? sprite->texture.get() : texture.get();
    uvMin = sprite ? sprite->uvMin() : Vector2(0.f);
    uvMax = sprite ? sprite->uvMax() : Vector2(1.f);
    // Swapping the v ends lets Uv::At serve both texture orientations, so uvMin.y can be the
    // larger one on return.
    if (tex && tex->flipY()) std::swap(uvMin.y, uvMax.y);
}

std::uintptr_t Image::PictureHandle() const {
    const UITexture* tex = sprite ? sprite->texture.get() : texture.get();
    // A sprite without a texture gives 0 here; the plain texture is not used in its place.
    return tex ? tex->nativeHandle() : 0;
}

void Image::DrawnBox(const UIElementState& e, Vector2& lo, Vector2& hi) const {
    lo = {0.f, 0.f};
    hi = {1.f, 1.f};
    Vector2 pic = PictureSize();
    float w = e.localRect.width, h = e.localRect.height;
    // Besides the plain case, this keeps zero sizes out of the divisions below; the box then stays
    // the full rectangle.
    if (!preserveAspect || pic.x <= 0.f || pic.y <= 0.f || w <= 0.f || h <= 0.f) return;
    float aspect = pic.x / pic.y;
    Vector2 pivot = rectTransform()->pivot();
    // A square picture in a 200 by 100 rectangle has w / h = 2 > 1, so f = 0.5, and a pivot of 0.5
    // gives lo.x = 0.25 and hi.x = 0.75. The pivot divides the spare space: at 0 the picture stays
    // against the left or bottom edge.
    if (w / h > aspect) {
        float f = h * aspect / w;
        lo.x = (1.f - f) * pivot.x;
        hi.x = lo.x + f;
    } else {
        float f = w / aspect / h;
        lo.y = (1.f - f) * pivot.y;
        hi.y = lo.y + f;
    }
}

void Image::Populate(UIPainter& p, const UIElementState& e) const {
    Color c = DrawColor(e);
    if (c.a <= 0.f) return;
    switch (type) {
        case Type::Simple:
            DrawSimple(p, e, c);
            break;
        case Type::Sliced:
            DrawSliced(p, e, c);
            break;
        case Type::Filled:
            if (fillAmount <= 0.f) return;
            // Bars handle a full amount themselves, while a full radial sweep is just the whole
            // rectangle and needs no fan.
            if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)
                DrawBarFill(p, e, c);
            else if (fillAmount >= 1.f)
                DrawSimple(p, e, c);
            else
                DrawRadialFill(p, e, c);
            break;
    }
}

void Image::DrawSimple(UIPainter& p, const UIElementState& e, Color c) const {
    Vector2 lo, hi, uvMin, uvMax;
    DrawnBox(e, lo, hi);
    PictureUv(uvMin, uvMax);
    std::uintptr_t tex = PictureHandle();
    // Two opposite corners describe the shape only while it is unrotated, so a rotated image falls
    // through to the square-cornered quad.
    if (cornerRadius > 0.f && e.axisAligned) {
        UIRect r = UIRect::MinMax(e.PointAt(lo), e.PointAt(hi));
        p.RoundedRect(r, cornerRadius * e.scale, c, tex, uvMin, uvMax);
        return;
    }
    // Corners run bottom-left, top-left, top-right, bottom-right; the uvs below must keep the same
    // order.
    Vector2 corners[4] = {e.PointAt(lo), e.PointAt({lo.x, hi.y}), e.PointAt(hi), e.PointAt({hi.x, lo.y})};
    Uv uv{uvMin, uvMax};
    Vector2 uvs[4] = {uv.At({0, 0}), uv.At({0, 1}), uv.At({1, 1}), uv.At({1, 0})};
    p.Quad(corners, uvs, c, tex);
}

void Image::DrawSliced(UIPainter& p, const UIElementState& e, Color c) const {
    // A plain texture carries no border, so it is drawn whole here too.
    if (!sprite || (sprite->border == Vector4(0.f))) {
        DrawSimple(p, e, c);
        return;
    }
    Vector2 uvMin, uvMax;
    PictureUv(uvMin, uvMax);
    Vector2 pic = glm::max(sprite->size(), Vector2(1.f));
    // At 200 pixelsPerUnit a 10 pixel border becomes 5 canvas units. The floor prevents a division
    // by zero.
    float toUnits = kReferencePixelsPerUnit / std::max(sprite->pixelsPerUnit, 0.001f);
    Vector4 b = sprite->border * toUnits;  // left, bottom, right, top in canvas units
    float w = std::max(e.localRect.width, 0.001f), h = std::max(e.localRect.height, 0.001f);
    // Borders wider than the element shrink together.
    float sx = (b.x + b.z) > w ? w / (b.x + b.z) : 1.f;
    float sy = (b.y + b.w) > h ? h / (b.y + b.w) : 1.f;
    // With left and right borders of 20 in a width of 30, sx = 30 / 40 = 0.75, so each shrinks to
    // 15 and both inner cuts land at 0.5.
    float xs[4] = {0.f, b.x * sx / w, 1.f - b.z * sx / w, 1.f};
    float ys[4] = {0.f, b.y * sy / h, 1.f - b.w * sy / h, 1.f};
    Vector4 bp = sprite->border;
    // The texture cuts use the border in pixels, without sx and sy, so a shrunken border still
    // shows its whole strip of the picture.
    float us[4] = {0.f, bp.x / pic.x, 1.f - bp.z / pic.x, 1.f};
    float vs[4] = {0.f, bp.y / pic.y, 1.f - bp.w / pic.y, 1.f};
    Uv uv{uvMin, uvMax};
    std::uintptr_t tex = PictureHandle();
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            Vector2 lo(xs[ix], ys[iy]), hi(xs[ix + 1], ys[iy + 1]);
            // Skips pieces without area, such as the middle column when the side borders meet or a
            // side that has no border.
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            Vector2 corners[4] = {e.PointAt(lo), e.PointAt({lo.x, hi.y}), e.PointAt(hi),
                                  e.PointAt({hi.x, lo.y})};
            Vector2 tlo(us[ix], vs[iy]), thi(us[ix + 1], vs[iy + 1]);
            Vector2 uvs[4] = {uv.At(tlo), uv.At({tlo.x, thi.y}), uv.At(thi), uv.At({thi.x, tlo.y})};
            p.Quad(corners, uvs, c, tex);
        }
    }
}

void Image::DrawBarFill(UIPainter& p, const UIElementState& e, Color c) const {
    float f = Mathf::Clamp01(fillAmount);
    Vector2 lo(0.f), hi(1.f);
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // With fillAmount 0.3, origin 1 covers 0.7..1 of the axis; other origin values cover 0..0.3.
    if (fillOrigin == 1)
        lo[axis] = 1.f - f;
    else
        hi[axis] = f;
    Vector2 dlo, dhi, uvMin, uvMax;
    DrawnBox(e, dlo, dhi);
    PictureUv(uvMin, uvMax);
    Uv uv{uvMin, uvMax};
    // Positions and uvs both start from the same cut fractions, so a partial bar reveals part of
    // the picture instead of squeezing all of it.
    auto box = [&](Vector2 n) { return dlo + (dhi - dlo) * n; };
    std::uintptr_t tex = PictureHandle();
    if (cornerRadius > 0.f && e.axisAligned) {
        UIRect r = UIRect::MinMax(e.PointAt(box(lo)), e.PointAt(box(hi)));
        Vector2 a = uv.At(lo), b = uv.At(hi);
        // Uv::At turns y over, so the v of the upper corner b comes first, as in the uvMin that
        // PictureUv gives.
        p.RoundedRect(r, cornerRadius * e.scale, c, tex, {a.x, b.y}, {b.x, a.y});
        return;
    }
    Vector2 corners[4] = {e.PointAt(box(lo)), e.PointAt(box({lo.x, hi.y})), e.PointAt(box(hi)),
                          e.PointAt(box({hi.x, lo.y}))};
    Vector2 uvs[4] = {uv.At(lo), uv.At({lo.x, hi.y}), uv.At(hi), uv.At({hi.x, lo.y})};
    p.Quad(corners, uvs, c, tex);
}

void Image::DrawRadialFill(UIPainter& p, const UIElementState& e, Color c) const {
    // A fan from the sweep's centre through the boundary points of the swept part, in the
    // element's 0..1 box; y up, angles counter-clockwise from +x.
    Vector2 centre;
    float start, total;
    int o = std::clamp(fillOrigin, 0, 3);
    if (fillMethod == FillMethod::Radial360) {
        static constexpr float kStart[] = {270.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
        centre = {0.5f, 0.5f};
        start = kStart[o];
        total = 360.f;
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vector2 kCentre[] = {{0.5f, 0.f}, {1.f, 0.5f}, {0.5f, 1.f}, {0.f, 0.5f}};
        static constexpr float kStart[] = {180.f, 270.f, 0.f, 90.f};
        centre = kCentre[o];
        start = kStart[o];
        total = 180.f;
    } else {
        static const Vector2 kCentre[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        static constexpr float kStart[] = {90.f, 0.f, 270.f, 180.f};
        centre = kCentre[o];
        start = kStart[o];
        total = 90.f;
    }
    // Clockwise and counter-clockwise fills cover the same arc from opposite ends. From the bottom
    // with Radial360 and fillAmount 0.25, sweep is 90: clockwise runs from 270 to 180 degrees,
    // counter-clockwise from -90 to 0.
    float sweep = total * Mathf::Clamp01(fillAmount);
    // Parameter s runs 0..sweep along the fill direction.
    auto angleAt = [&](float s) { return fillClockwise ? start - s : start - total + s; };
    const float from = 0.f, to = sweep;
    // Follows a ray from the centre to the first box edge it meets: from (0.5, 0.5) at 0 degrees t
    // is 0.5, giving (1, 0.5). Components within 1e-6 of zero are ignored, because when the centre
    // lies on an edge, a rounding error in cos or sin would otherwise give t = 0 and collapse the
    // point onto the centre.
    auto boundary = [&](float deg) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 d(std::cos(a), std::sin(a));
        float t = 1e9f;
        for (int i = 0; i < 2; ++i) {
            if (d[i] > 1e-6f)
                t = std::min(t, (1.f - centre[i]) / d[i]);
            else if (d[i] < -1e-6f)
                t = std::min(t, -centre[i] / d[i]);
        }
        return glm::clamp(centre + d * t, Vector2(0.f), Vector2(1.f));
    };
    std::vector<float> ss = {from, to};
    static const Vector2 kCorners[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    // Box corners inside the sweep must become fan points, or the straight line between two
    // boundary points would cut them off.
    for (Vector2 k : kCorners) {
        Vector2 d = k - centre;
        // A Radial90 centre is itself a corner and has no direction from itself.
        if (glm::dot(d, d) < 1e-8f) continue;
        float deg = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Position of this direction along s (angles decrease with s when clockwise).
        float s = fillClockwise ? start - deg : deg - (start - total);
        // fmod keeps the sign of its input, so the second pass brings negative values into 0..360:
        // -45 becomes 315.
        s = std::fmod(std::fmod(s, 360.f) + 360.f, 360.f);
        // The margin avoids a second point where a corner coincides with either end of the sweep.
        if (s > from + 1e-3f && s < to - 1e-3f) ss.push_back(s);
    }
    // Corners were appended in table order, but the fan needs its rim points in sweep order.
    std::sort(ss.begin(), ss.end());
    Vector2 dlo, dhi, uvMin, uvMax;
    DrawnBox(e, dlo, dhi);
    PictureUv(uvMin, uvMax);
    Uv uv{uvMin, uvMax};
    std::vector<Vector2> pts, uvs;
    auto add = [&](Vector2 n) {
        pts.push_back(e.PointAt(dlo + (dhi - dlo) * n));
        uvs.push_back(uv.At(n));
    };
    add(centre);
    for (float s : ss) add(boundary(angleAt(s)));
    p.Fan(pts.data(), uvs.data(), static_cast<int>(pts.size()), c, PictureHandle());
}

void Image::SetNativeSize() {
    Vector2 pic = PictureSize();
    if (pic.x <= 0.f || pic.y <= 0.f) return;
    float ppu = sprite ? std::max(sprite->pixelsPerUnit, 0.001f) : kReferencePixelsPerUnit;
    RectTransform* rt = rectTransform();
    // With both anchors at one point the size delta is the full size. A 128 pixel sprite at 200
    // pixelsPerUnit becomes 64 units; a plain texture gets one unit per pixel.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(pic * (kReferencePixelsPerUnit / ppu));
}

float Image::LayoutPreferred(int axis) const {
    // Only a sprite asks for space; a plain texture reports 0.
    if (!sprite) return 0.f;
    return sprite->size()[axis] * kReferencePixelsPerUnit / std::max(sprite->pixelsPerUnit, 0.001f);
}

}  // namespace engine
