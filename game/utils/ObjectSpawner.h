#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Utils {

// An editor placement tool: its data only (it does nothing while the game runs).
class ObjectSpawner : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> placedObjects;
    engine::Ref<engine::GameObject> objectTemplate;
    int layerMask = ~0;  // bit per layer
};

}  // namespace Mossgrove::Utils
