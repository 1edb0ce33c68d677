#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A coloured rectangle, optionally showing a sprite (or a whole texture). Filled images show
// only fillAmount of themselves: a bar (horizontal/vertical) or a clock sweep (radial).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    // Drawn when there is no sprite: the whole texture.
    TextureRef texture;
    Type type = Type::Simple;
    bool preserveAspect = false;  // fit the picture inside the rectangle keeping its proportions
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;  // 0..1
    bool fillClockwise = true;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360 and Radial180: 0 bottom, 1 right, 2 top, 3 left.
    // Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    int fillOrigin = 0;
    // Rounded corners in canvas units (Simple and bar fills of unrotated images).
    float cornerRadius = 0.f;

    Image() = default;
    Image(const Image&) = default;

    void Populate(UIPainter& painter, const UIElementState& element) const override;
    void SetNativeSize() override;
    float LayoutPreferred(int axis) const override;
    float LayoutMin(int axis) const override { return axis >= 0 ? 0.f : -1.f; }

private:
    void DrawSimple(UIPainter& p, const UIElementState& e, Color c) const;
    void DrawSliced(UIPainter& p, const UIElementState& e, Color c) const;
    void DrawBarFill(UIPainter& p, const UIElementState& e, Color c) const;
    void DrawRadialFill(UIPainter& p, const UIElementState& e, Color c) const;
    // Picture size in pixels (0 without a picture), its uv box and GPU handle.
    Vector2 PictureSize() const;
    void PictureUv(Vector2& uvMin, Vector2& uvMax) const;
    std::uintptr_t PictureHandle() const;
    // The drawn part of the rectangle as 0..1 fractions (preserveAspect shrinks it).
    void DrawnBox(const UIElementState& e, Vector2& lo, Vector2& hi) const;
};

}  // namespace engine
