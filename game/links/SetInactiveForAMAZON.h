#pragma once
// Another store edition hides this object; this edition keeps it.
#include "engine/core/Behaviour.h"

namespace Mossgrove::Utilites {

class SetInactiveForAMAZON : public engine::Behaviour {
public:
    SetInactiveForAMAZON() = default;
    SetInactiveForAMAZON(const SetInactiveForAMAZON& o) : Behaviour(o) {}
};

}  // namespace Mossgrove::Utilites
