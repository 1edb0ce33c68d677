#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Mossgrove::Scenes {

// On a screen canvas under a world object: keeps the canvas's elements at the screen point of
// that object (as the main camera sees it), smaller with distance, and out of sight behind the
// camera. World texts such as damage numbers are drawn this way.
class WorldLabelAnchor : public engine::Behaviour {
public:
    float referenceDistance = 10.f;  // metres at which the label has its own size
    float minScale = 0.45f;
    float maxScale = 1.3f;
    engine::Vector2 screenOffset{0.f, 26.f};  // pixels, at full size: clears the health bar under it

    WorldLabelAnchor() = default;
    WorldLabelAnchor(const WorldLabelAnchor& o)
        : Behaviour(o),
          referenceDistance(o.referenceDistance),
          minScale(o.minScale),
          maxScale(o.maxScale),
          screenOffset(o.screenOffset) {}

    void LateUpdate() override;
};

}  // namespace Mossgrove::Scenes
