/*
 * Adds the handlers of the three buttons in Start and takes the same ones off in OnDestroy. Each
 * handler follows a single reference and does nothing when that reference is null.
 */
#include "game/menu/Menu.h"

#include "engine/core/Time.h"

namespace Mossgrove::Menu {

// wired_ is not copied and so starts false: the copy has added no listeners until its own Start
// runs.
Menu::Menu(const Menu& o)
    : engine::Behaviour(o),
      playButton(o.playButton),
      settings(o.settings),
      closeSettings(o.closeSettings),
      settingsObject(o.settingsObject),
      loader(o.loader) {}

void Menu::RemapReferences(const engine::CloneMap& map) {
    map.Remap(playButton);
    map.Remap(settings);
    map.Remap(closeSettings);
    map.Remap(settingsObject);
    map.Remap(loader);
}

void Menu::Start() {
    engine::Time::timeScale = 1.f;
    if (auto* b = playButton.get()) b->onClick.AddListener(this, &Menu::Play);
    if (auto* b = settings.get()) b->onClick.AddListener(this, &Menu::OpenSettings);
    if (auto* b = closeSettings.get()) b->onClick.AddListener(this, &Menu::CloseSettings);
    wired_ = true;
}

void Menu::OnDestroy() {
    // If Start never ran, no listener was added and there is nothing to take off.
    if (!wired_) return;
    if (auto* b = playButton.get()) b->onClick.RemoveListener(this, &Menu::Play);
    if (auto* b = settings.get()) b->onClick.RemoveListener(this, &Menu::OpenSettings);
    if (auto* b = closeSettings.get()) b->onClick.RemoveListener(this, &Menu::CloseSettings);
}

void Menu::Play() {
    if (auto* l = loader.get()) l->Load(GAME_SCENE);
}

void Menu::OpenSettings() {
    if (auto* s = settingsObject.get()) s->SetActive(true);
}

void Menu::CloseSettings() {
    if (auto* s = settingsObject.get()) s->SetActive(false);
}

}  // namespace Mossgrove::Menu
