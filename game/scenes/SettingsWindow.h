#pragma once
// The settings window shared by the main menu and the pause window: sound, quality, free
// mouse-look, camera drag sensitivity, invert Y, aim assist, interstitials, language and time of
// day, each a row of two arrows round its value; the ad consent status with its revoke button;
// the button that opens the backups (RestoreBackupWindow); and a close button.
#include "engine/core/GameObject.h"
#include "game/scenes/ControlsWindow.h"

namespace engine {
class Button;
}

namespace Mossgrove::Scenes {

struct SettingsWindow {
    // In the game: above the pause and game-over windows, below the loading screen.
    static constexpr int GAME_ORDER = 60;

    struct Parts {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* window = nullptr;  // built hidden
        engine::Button* close = nullptr;
        engine::Button* controlsButton = nullptr;
        ControlsWindow::Parts controls;  // one sorting order above the settings
    };
    // On its own canvas at this sorting order (above whatever opens it).
    static Parts Build(int sortingOrder);
    // `opener` shows the window, its close button hides it again. `covered` (the panel the
    // opener sits on, say) is hidden while the window is up: its text would show through.
    static void OpenWith(const Parts& parts, engine::Button* opener, engine::GameObject* covered = nullptr);
};

}  // namespace Mossgrove::Scenes
