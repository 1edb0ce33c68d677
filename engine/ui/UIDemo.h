#pragma once
#include "engine/ui/Sprite.h"

namespace engine {

class GameObject;

// A screen with one of every widget kind, laid out for 1280x720: texts in Latin and Cyrillic,
// plain, rounded, textured, bar-filled and radially filled images, a raw image, buttons (one
// disabled), an input field, a whole-number slider, toggles, a horizontal row, a vertical list
// and a grid, a faded canvas group, a scroll view and a joystick. Used by the screenshot test
// and the draw-data benchmark. picture: an optional texture for the textured image and the raw
// image (plain colours without one).
GameObject* BuildWidgetGallery(TextureRef picture = {});

}  // namespace engine
