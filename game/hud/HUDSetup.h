#pragma once

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

class DamageFlash;
class GUIComboCounter;
class HUDController;
class LevelUpNotice;
class Player;

struct HUDParts {
    engine::GameObject* root = nullptr;  // "HUD", carrying HUDController and GUIComboCounter
    HUDController* hud = nullptr;
    GUIComboCounter* combo = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* foodText = nullptr;
    engine::Image* healthImage = nullptr;
    engine::Image* energyImage = nullptr;
    engine::RectTransform* xpBarFill = nullptr;
    engine::Text* levelTimerText = nullptr;
    engine::Text* totalScores = nullptr;
    engine::GameObject* comboHitDisplay = nullptr;
    engine::Image* comboHitImage = nullptr;
    engine::Text* comboText = nullptr;
    engine::Text* comboTextStatic = nullptr;
    DamageFlash* damageFlash = nullptr;  // the red edge glow when the player is hurt
    LevelUpNotice* levelUp = nullptr;    // on root: the banner and sound of a level rise
};

// A plain in-game HUD under `canvas` (a screen canvas, e.g. DefaultControls::CreateCanvas): coins
// and food top left, health and energy bars, the experience bar along the top, the countdown top
// centre, the combo counter top right and the damage flash at the edges and the level-up banner, wired to
// `player`. The HUD object is built switched off and switched on at the end, so the HUD subscribes with every
// reference set. Set the game state's `hud` to the result's hud.
HUDParts BuildHUD(engine::Transform* canvas, Player* player, float comboCooldown = 3.f);

}  // namespace Mossgrove::Game
