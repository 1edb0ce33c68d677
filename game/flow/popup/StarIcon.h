#pragma once
#include <memory>

namespace engine {
class Texture2D;
}

namespace Mossgrove::Game {

// The experience star, drawn in code: a five-pointed gold star with a darker rim and smooth
// edges on a transparent ground. Shown by experience popups and the HUD's experience bar.
struct StarIcon {
    static constexpr int SIZE = 64;  // pixels, square

    // Made once and shared.
    static std::shared_ptr<engine::Texture2D> Texture();
    // Signed distance from a point to the star's outline, in units of the picture's width
    // (negative inside). The point is given as 0..1 fractions of the picture, y up.
    static float Distance(float x, float y);
};

}  // namespace Mossgrove::Game
