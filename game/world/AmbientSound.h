#pragma once
// The world's sound bed under the effects: wind, birds, water, night insects and marsh frogs,
// each a quiet loop whose level follows the place the player is in, the hour and how near the
// water is, gliding so a step across a border never jumps.
#include <array>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/scenes/WorldMap.h"

namespace Mossgrove::Game {
class DayTimeController;
}

namespace Mossgrove::World {

class AmbientSound : public engine::Behaviour {
public:
    enum Layer { Wind, Birds, Water, Insects, Frogs, LAYERS };
    using Levels = std::array<float, LAYERS>;

    static constexpr float GAIN = 0.55f;  // on every layer: the bed stays under the effects
    static constexpr float GLIDE = 1.5f;  // seconds to go most of the way to a new level

    engine::Ref<engine::Transform> player;
    engine::Ref<Game::DayTimeController> day;
    std::shared_ptr<const WorldMap> map;
    std::array<engine::Ref<engine::AudioSource>, LAYERS> sources;

    // The levels (0..1, before GAIN) for a place at a daylight (0 night .. 1 day), with the
    // water `waterNear` (1 at its edge, 0 far off) and the waterfall `fallNear` as near.
    static Levels Mix(Area area, float daylight, float waterNear, float fallNear);
    Levels Target() const;

    static AmbientSound* Create(engine::Transform* player, Game::DayTimeController* day,
                                std::shared_ptr<const WorldMap> map);

    void Update() override;
};

}  // namespace Mossgrove::World
