#pragma once
// The window of the settings row "Restore a backup": the kept saves with their time, level and
// coins, a Restore button on each, and the question asked before one is brought back.
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

namespace Mossgrove::Scenes {

struct RestoreBackupWindow {
    struct Parts {
        engine::GameObject* window = nullptr;  // built hidden
        engine::Button* back = nullptr;
    };
    // On `canvas`, above what is already there; `opener` shows it and its back button hides it.
    // `covered` (the window the opener is on) is hidden meanwhile: its rows would show through.
    static Parts Build(engine::Transform* canvas, engine::Button* opener,
                       engine::GameObject* covered = nullptr);
};

}  // namespace Mossgrove::Scenes
