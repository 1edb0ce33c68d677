#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/home/OnLevelLoadTeleport.h"

namespace engine {
class Collider;
}

namespace Mossgrove::Data::Home {

// The way out of a sub-level: the player walking into its volume is taken back to where it came in.
class OnLevelTeleportBack : public engine::Behaviour {
public:
    engine::Ref<OnLevelLoadTeleport> teleport;

    OnLevelTeleportBack() = default;
    OnLevelTeleportBack(const OnLevelTeleportBack& o) : Behaviour(o), teleport(o.teleport) {}

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(teleport); }
};

}  // namespace Mossgrove::Data::Home
