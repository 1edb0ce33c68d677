#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Mossgrove::Game {

// Keeps a map marker lying flat and turned with the player while some camera sees it; while the
// map is open (game time stopped) the map holds every marker north-up instead.
class MapObjectRotation : public engine::Behaviour {
public:
    static constexpr float PERIOD = 0.5f;  // game seconds
    static inline const engine::Vector3 NORTH_UP{-90.f, -180.f, 0.f};

    engine::Ref<engine::Transform> player;  // the player's, found by its tag when it starts

    MapObjectRotation() = default;
    MapObjectRotation(const MapObjectRotation& o) : Behaviour(o), player(o.player) {}

    void LookOn(const engine::Vector3& eulerDegrees);
    // The rotation that lies flat and follows the player's heading.
    static engine::Vector3 Following(const engine::Transform& player);

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(player); }

private:
    engine::Routine FollowCr();
    engine::RoutineHandle followCr;
};

}  // namespace Mossgrove::Game
