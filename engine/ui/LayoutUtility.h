#pragma once

namespace engine {

class RectTransform;

// Layout sizes of an element, combined from the components that answer them (text, image,
// layout group, layout element), in canvas units. Axis 0 is horizontal, 1 vertical.
namespace LayoutUtility {
struct Sizes {
    float min = 0.f, preferred = 0.f, flexible = 0.f;  // preferred is never below min
};
Sizes GetSizes(const RectTransform* rect, int axis);
float GetMinSize(const RectTransform* rect, int axis);
// Never below the minimum.
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
// Whether a layout element asks its parent's layout to leave it alone.
bool IgnoresLayout(const RectTransform* rect);
}  // namespace LayoutUtility

}  // namespace engine
