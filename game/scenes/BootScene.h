#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Scenes {

// The first scene's one job after the registry woke: go on to the main menu.
class Boot : public engine::Behaviour {
public:
    Boot() = default;
    Boot(const Boot& o) : Behaviour(o) {}
    void Start() override;
};

}  // namespace Mossgrove::Scenes
