#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

struct ImDrawList;
struct ImFont;

namespace engine {

// What the layout pass knows about an element when it is drawn or hit-tested.
struct UIElementState {
    Vector2 corners[4];  // screen pixels, y up: bottom-left, top-left, top-right, bottom-right
    UIRect localRect;    // the element's rectangle in its own units
    float alpha = 1.f;   // product of the canvas groups above it
    float scale = 1.f;   // screen pixels per local unit (vertical)
    bool axisAligned = true;
    UIRect screenRect() const;  // bounding rectangle of the corners
    // Screen point of a point given as 0..1 fractions of the local rectangle.
    Vector2 PointAt(Vector2 normalized) const;
};

// Writes interface geometry into a Dear ImGui draw list. Takes screen coordinates with y up
// (the interface's convention) and flips them into the draw list's y-down pixels.
class UIPainter {
public:
    UIPainter(ImDrawList& list, float screenHeight, std::uintptr_t fontTexture)
        : list_(list), screenHeight_(screenHeight), fontTexture_(fontTexture) {}

    ImDrawList& list() { return list_; }
    float screenHeight() const { return screenHeight_; }
    std::uintptr_t fontTexture() const { return fontTexture_; }

    // A textured quad (texture 0: the atlas white pixel, a flat colour). Corners as in
    // UIElementState; uv per corner in the same order.
    void Quad(const Vector2 corners[4], const Vector2 uv[4], Color color, std::uintptr_t texture);
    // An axis-aligned rectangle with rounded corners (radius in screen pixels).
    void RoundedRect(const UIRect& screen, float radius, Color color, std::uintptr_t texture, Vector2 uvMin,
                     Vector2 uvMax);
    // A convex polygon fanned from points[0]; uv per point.
    void Fan(const Vector2* points, const Vector2* uv, int count, Color color, std::uintptr_t texture);
    // One line of text with its top-left corner at a screen point (y up).
    void TextLine(const ImFont* face, float pixelSize, Vector2 topLeft, Color color, const char* begin,
                  const char* end);
    void PushClip(const UIRect& screen);
    void PopClip();

    static std::uint32_t Pack(Color c);

private:
    float FlipY(float y) const { return screenHeight_ - y; }
    ImDrawList& list_;
    float screenHeight_;
    std::uintptr_t fontTexture_;
};

}  // namespace engine
