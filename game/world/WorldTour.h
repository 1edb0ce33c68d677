#pragma once
// Takes the player's animal round the world's places at chosen hours: for pictures of one place
// (--view forest@22) and for the frame-rate benchmark, which visits every place by day and by
// night with every spawner full and prints the frames per second of each stop.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class ThirdPersonCamera;
}

namespace Mossgrove::Game {
class DayTimeController;
class Spawner;
}  // namespace Mossgrove::Game

namespace Mossgrove::World {

class WorldMap;

struct TourStop {
    std::string place;  // an area ("forest") or a landmark ("greatTree", "lookout", ...)
    float hour = 13.f;
};

// Where to stand to see a place, and which way to look.
struct Viewpoint {
    engine::Vector3 position;
    float yaw = 0.f;  // degrees
};

class WorldTour : public engine::Behaviour {
public:
    // Set before the game scene is built; empty: no tour.
    static inline std::vector<TourStop> plan;
    static inline int framesPerStop = 0;  // 0: stay at the first stop
    static inline bool report = false;    // print the frames per second of each stop

    // "forest", "forest@22": the place and the hour (13 when absent). Nothing on a bad text.
    static std::optional<TourStop> Parse(const std::string& text);
    // Every place by day, then by night.
    static std::vector<TourStop> BenchmarkPlan();
    static std::vector<std::string> PlaceNames();
    static std::optional<Viewpoint> ViewOf(const WorldMap& map, const std::string& place);

    engine::Ref<engine::Transform> player;
    engine::Ref<engine::ThirdPersonCamera> camera;
    engine::Ref<Game::DayTimeController> day;
    std::vector<engine::Ref<Game::Spawner>> spawners;
    std::shared_ptr<const WorldMap> map;

    // Adds the tour to the scene when one is planned.
    static WorldTour* AttachIfPlanned(engine::Transform* player, engine::ThirdPersonCamera* camera,
                                      Game::DayTimeController* day, std::shared_ptr<const WorldMap> map);

    void Update() override;

private:
    void GoTo(const TourStop& stop);
    void Report();
    int stop_ = -1;
    int frame_ = 0;
    double stopStarted_ = 0.0;
};

}  // namespace Mossgrove::World
