#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Mossgrove::Game {

// A marker of the world map: it keeps HEIGHT units above its target, turned the target's way
// about the vertical only, and catches up once a second of real time (so also while the map
// holds the game paused). A marker whose target is gone goes too.
class MapObject : public engine::Behaviour {
public:
    static constexpr float HEIGHT = 55.f;
    static constexpr float PERIOD = 1.f;  // real seconds

    engine::Ref<engine::Transform> target;

    MapObject() = default;
    MapObject(const MapObject&) = default;

    // Puts the marker over its target now.
    void Follow();

    void OnEnable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(target); }

private:
    engine::Routine Track();
};

}  // namespace Mossgrove::Game
