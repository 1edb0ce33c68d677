#pragma once
// The web edition hides this object; this edition keeps it.
#include "engine/core/Behaviour.h"

namespace Mossgrove::Utilites {

class WEB_DisableObject : public engine::Behaviour {
public:
    WEB_DisableObject() = default;
    WEB_DisableObject(const WEB_DisableObject& o) : Behaviour(o) {}
};

}  // namespace Mossgrove::Utilites
