/*
 * Polls the settings revision each frame; shown_ starts at -1 and the revision at 0, so the first
 * Update applies the setting.
 */
#include "game/tutorial/TouchControlsView.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TouchControls.h"

namespace Mossgrove::Game {

void TouchControlsView::Update() {
    if (shown_ == TouchControls::revision()) return;
    shown_ = TouchControls::revision();
    if (engine::GameObject* c = controls.get()) c->SetActive(TouchControls::Enabled());
}

}  // namespace Mossgrove::Game
