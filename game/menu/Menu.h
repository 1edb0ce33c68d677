#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/levels/SceneLoader.h"

namespace Mossgrove::Menu {

// The main menu: play loads the game scene behind the loading screen, the settings button shows
// the settings panel and its close button hides it. A game left paused does not stay frozen
// here: the menu sets time running again on its first frame.
class Menu : public engine::Behaviour {
public:
    static constexpr const char* GAME_SCENE = "game";

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> settings;
    engine::Ref<engine::Button> closeSettings;
    engine::Ref<engine::GameObject> settingsObject;
    engine::Ref<Levels::SceneLoader> loader;

    Menu() = default;
    Menu(const Menu& o);

    void Start() override;
    void OnDestroy() override;

    void Play();
    void OpenSettings();
    void CloseSettings();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool wired_ = false;
};

}  // namespace Mossgrove::Menu
