#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Utils {

// One point of an authored path, linked to its neighbours: data only.
class Point : public engine::Behaviour {
public:
    engine::Ref<Point> next;
    engine::Ref<Point> previous;

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(next);
        map.Remap(previous);
    }
};

}  // namespace Mossgrove::Utils
