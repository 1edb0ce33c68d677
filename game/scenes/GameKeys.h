#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ThirdPersonCamera;
}  // namespace engine

namespace Mossgrove::Scenes {

// The keyboard and mouse side of the game scene: Escape opens the pause window and closes it
// again (or the settings window over it), "Eat" (E) eats and "PickUp" (F) picks up (while those
// buttons show), "Map" (M) opens and closes the world map. It also turns "Fire1" into the animal's
// "Attack" button, except while the pointer is over the interface, so pressing a button on screen
// does not bite.
//
// The gamepad's right stick turns the view. It applies the stored control settings to the follow camera
// whenever they change; with free mouse-look it holds the pointer while playing and lets it go while a window
// is open or the game is paused.
class GameKeys : public engine::Behaviour {
public:
    static constexpr const char* ATTACK_BUTTON = "Attack";
    // The right stick at full tilt moves the view like this much mouse motion a second (120
    // degrees at the default camera speed).
    static constexpr float STICK_PIXELS_PER_SECOND = 320.f;

    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> eatButton;
    engine::Ref<engine::Button> pickUpButton;
    engine::Ref<engine::GameObject> pauseScreen;
    engine::Ref<engine::GameObject> gameOverScreen;
    engine::Ref<engine::GameObject> settingsScreen;
    engine::Ref<engine::Button> settingsCloseButton;
    engine::Ref<engine::GameObject> controlsScreen;  // over the settings; Esc goes back to them
    engine::Ref<engine::Button> controlsCloseButton;
    engine::Ref<engine::GameObject> shopScreen;  // Esc closes it before anything else
    engine::Ref<engine::Button> shopCloseButton;
    // The family screen and, over it, its skin menu: Esc closes the top one.
    engine::Ref<engine::GameObject> familyScreen;
    engine::Ref<engine::Button> familyCloseButton;
    engine::Ref<engine::GameObject> familySkinScreen;
    engine::Ref<engine::Button> familySkinCloseButton;
    engine::Ref<engine::GameObject> achievementsScreen;  // Esc closes it, as the shop
    engine::Ref<engine::Button> achievementsCloseButton;
    engine::Ref<engine::ThirdPersonCamera> camera;
    // The world map: M opens and closes it, Esc closes it before anything else.
    engine::Ref<engine::Button> mapButton;
    engine::Ref<engine::GameObject> mapScreen;
    engine::Ref<engine::Button> mapCloseButton;
    // Looks and first steps: Esc closes the looks menu and goes on from a tutorial message; the
    // first-run menu has no way out but its own button, so Esc does nothing there.
    engine::Ref<engine::GameObject> looksScreen;
    engine::Ref<engine::Button> looksCloseButton;
    engine::Ref<engine::GameObject> messageScreen;
    engine::Ref<engine::Button> messageNextButton;
    engine::Ref<engine::GameObject> firstRunScreen;

    GameKeys() = default;
    GameKeys(const GameKeys& o);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static bool Press(engine::Button* b);
    // The close button of the den's first-visit message while it is shown, else null.
    static engine::Button* DenTutorClose();
    void ApplyControlSettings();
    int appliedRevision_ = -1;
    bool mouseLook_ = false;
};

}  // namespace Mossgrove::Scenes
