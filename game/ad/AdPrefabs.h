#pragma once

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace Mossgrove::Ad {

class AdBreakScreen;
class HouseAdCards;

// Builds the ad pieces a scene composes.
struct AdPrefabs {
    // Above the windows and the settings, below the loading screen.
    static constexpr int AD_ORDER = 80;

    // The scene-spanning services: the main-thread dispatcher, the house network and the
    // controller. Those of an earlier scene are kept (nothing is made twice).
    static void EnsureServices();

    struct Parts {
        AdBreakScreen* adBreak = nullptr;
        HouseAdCards* cards = nullptr;
    };
    // The ad break's countdown and the house cards, on one canvas.
    static Parts Build();

    // The diagnostics panel on `canvas`, hidden; `opener` shows it. For development builds.
    static engine::GameObject* BuildDiagnostics(engine::Transform* canvas, engine::Button* opener);
};

}  // namespace Mossgrove::Ad
