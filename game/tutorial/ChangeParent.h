#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

// Where a lifted interface element came from, and which of its images took clicks then.
struct ChangeParent {
    struct ImageState {
        engine::Ref<engine::Image> image;
        bool raycastTarget = true;
    };
    engine::Ref<engine::Transform> parent;
    int indexInParent = 0;
    std::vector<ImageState> imageStates;

    // true: every recorded image gets its recorded click flag back; false: none takes clicks.
    void MakeClickable(bool clickable);
};

}  // namespace Mossgrove::Game
