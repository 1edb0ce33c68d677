#pragma once
#include "engine/ui/Sprite.h"

namespace engine {
class Transform;
}

namespace Mossgrove::Family {

// A square picture of an animal's face as it stands in the world now, for the family rows: a
// camera put in front of its head for one render.
struct FamilyPortrait {
    static constexpr int SIZE = 128;  // pixels
    // Null without an animal. Headless, the picture is the renderer's stand-in fill.
    static engine::TextureRef Render(engine::Transform* animal);
};

}  // namespace Mossgrove::Family
