#pragma once
// Small life round the player that nobody hunts: butterflies over the meadow by day, birds that
// take off from the forest and the upland as the player comes by, fish that jump in the lake, the
// river and the marsh pools. A handful of plain meshes moved in one update, drawn only near the
// player; it draws its own random numbers so the game's stay as they were.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Mossgrove::Game {
class DayTimeController;
}

namespace Mossgrove::World {

class WorldMap;

class AmbientLife : public engine::Behaviour {
public:
    static constexpr int BUTTERFLIES = 8;
    static constexpr int BIRDS = 5;
    static constexpr int FISH = 2;

    engine::Ref<engine::Transform> player;
    engine::Ref<Game::DayTimeController> day;
    std::shared_ptr<const WorldMap> map;

    // Builds the little animals (hidden) under a new object.
    static AmbientLife* Create(engine::Transform* player, Game::DayTimeController* day,
                               std::shared_ptr<const WorldMap> map);

    void Update() override;

    // What shows now, for tests.
    int VisibleButterflies() const;
    bool FlockFlying() const { return flockTime_ >= 0.f; }
    bool FishJumping() const;

private:
    struct Mote {
        engine::Ref<engine::Transform> body;
        engine::Vector3 home{0.f};
        engine::Vector3 from{0.f}, to{0.f};
        float phase = 0.f;
        float time = -1.f;  // < 0: resting
    };
    float Unit();
    void Butterflies(float dt, const engine::Vector3& at, bool meadowByDay);
    void Flock(float dt, const engine::Vector3& at, bool wooded);
    void Fish(float dt, const engine::Vector3& at);

    std::vector<Mote> butterflies_, birds_, fish_;
    float flockTime_ = -1.f, flockWait_ = 4.f, fishWait_ = 3.f;
    engine::Vector3 flockFrom_{0.f}, flockDir_{0.f};
    std::uint32_t rng_ = 0x2545F491u;
};

}  // namespace Mossgrove::World
