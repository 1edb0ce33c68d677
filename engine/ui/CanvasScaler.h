#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How a canvas on the same object converts canvas units to screen pixels.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;                    // ConstantPixelSize
    Vector2 referenceResolution{800.f, 600.f};  // ScaleWithScreenSize: the layout's design size, pixels
    float matchWidthOrHeight = 0.f;             // 0: follow the width, 1: the height, between: blend

    // Screen pixels per canvas unit for a screen size. Blending is logarithmic, so a screen twice
    // as wide and half as high scales by 1 at a match of 0.5.
    float ComputeScale(Vector2 screenPixels) const;
};

}  // namespace engine
