#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Mossgrove::Utils {

// A development tool's settings; the game itself takes no screenshots with it.
class HiResScreenShot : public engine::Behaviour {
public:
    int resWidth = 1920;   // pixels
    int resHeight = 1080;  // pixels
    engine::Ref<engine::Camera> targetCamera;
    bool takeHiResShot = false;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(targetCamera); }
};

}  // namespace Mossgrove::Utils
