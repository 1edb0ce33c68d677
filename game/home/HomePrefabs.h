#pragma once
// The home's pieces: the den entrance in the world, and the den itself (walls, the places of the
// improvements with their spots, the way out, the arrival point, and its buy panel, message line
// and first-visit message), built into the home scene.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace Mossgrove::Data {
class ContentNode;
}

namespace Mossgrove::Data::Home {

class ImprovementController;
class OnLevelLoadTeleport;
class OnLevelTeleportBack;
class WhenPlayerEnterAsyncLevelLoad;

struct HomePrefabs {
    static constexpr const char* HOME_FILE = "home.json";
    static constexpr const char* SCENE = "home";
    // Where the den lies: far outside the world's rim, off the navigation mesh and away from
    // every spawner's reach, so no bot ever wanders in.
    static inline const engine::Vector3 ORIGIN{2000.f, 0.f, 0.f};
    static constexpr int UI_ORDER = 20;  // over the HUD, under the windows

    // The model a spot shows once bought.
    enum class Model { Bed, Feeder, Track, Stump, Pond };
    struct Spot {
        std::string improvement;  // the improvement's name
        Model model = Model::Bed;
        engine::Vector2 at{0.f};  // metres from the den's middle (x, z)
        float yaw = 0.f;          // degrees
        float scale = 1.f;
    };
    // The "spots" of home.json: [{"improvement", "model" (bed, feeder, track, stump, pond),
    // "at": [x, z], "yaw" (optional), "scale" (optional)}]. Throws ContentError.
    static std::vector<Spot> SpotsFromContent(const Data::ContentNode& root);

    // The den's mouth in the world at `at` (on the ground), facing `yaw` degrees: a mound with
    // its entrance volume, showing `loading` with `bar` while the den loads.
    static WhenPlayerEnterAsyncLevelLoad* BuildEntrance(const engine::Vector3& at, float yaw,
                                                        engine::GameObject* loading, engine::Image* bar);

    struct Den {
        ImprovementController* controller = nullptr;
        OnLevelLoadTeleport* arrival = nullptr;
        OnLevelTeleportBack* exit = nullptr;
        engine::GameObject* canvas = nullptr;
    };
    // The den around ORIGIN with a spot per entry of `spots`.
    static Den BuildDen(const std::vector<Spot>& spots);
};

}  // namespace Mossgrove::Data::Home
