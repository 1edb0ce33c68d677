#pragma once
#include "engine/core/Math.h"

namespace Mossgrove::Game {

struct PopupTemplateDesc {
    float speed = 1.f;    // rise, units per second
    int fontSize = 32;    // canvas units
    float scale = 0.01f;  // world units per canvas unit
    engine::Color xpColor{0.3f, 0.8f, 1.f, 1.f};
};

// Registers the templates "Popup" (a world-space canvas with a centred text) and "PopupXp" (the
// same with an icon left of the number) in the current engine's object pool, for PopupController.
void RegisterPopupTemplates(const PopupTemplateDesc& desc = {});

}  // namespace Mossgrove::Game
