#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Utils {

// Sets the far plane of the camera on its object on the first frame: this edition uses the
// phone distance; webDistance is kept for the web edition.
class PlatformDependentCameraDistances : public engine::Behaviour {
public:
    float mobileDistance = 120.f;  // metres
    float webDistance = 250.f;     // metres

    void Start() override;
};

}  // namespace Mossgrove::Utils
