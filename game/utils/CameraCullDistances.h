#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace Mossgrove::Utils {

// Gives the camera on its object a cull distance per render layer on the first frame.
class CameraCullDistances : public engine::Behaviour {
public:
    std::array<float, 32> distances{};  // metres per layer; 0 = the far plane

    void Start() override;
};

}  // namespace Mossgrove::Utils
