#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Utils {

// An editor tool that lays out path points: its data only.
class PathPointSpawner : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> placedObjects;
    engine::Ref<engine::GameObject> objectTemplate;
    int layerMask = ~0;  // bit per layer
};

}  // namespace Mossgrove::Utils
