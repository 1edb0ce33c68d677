#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips everything below its element to the element's rectangle, for drawing and for the
// pointer (a scroll view's viewport).
class RectMask2D : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(kClip) {}
    RectMask2D(const RectMask2D&) = default;
};

}  // namespace engine
