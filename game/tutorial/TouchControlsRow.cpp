/*
 * Both arrows run the same Toggle, as the setting has just two values: it stores the opposite of
 * what Enabled() reports, then Show rewrites the word.
 */
#include "game/tutorial/TouchControlsRow.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TouchControls.h"

namespace Mossgrove::Game {

void TouchControlsRow::Start() {
    for (engine::Button* b : {moveLeftButton.get(), moveRightButton.get()})
        if (b) b->onClick.AddListener(this, &TouchControlsRow::Toggle);
    Show();
}

void TouchControlsRow::OnEnable() {
    // The token is kept because the callback captures this: OnDisable needs it to take the
    // callback off again.
    languageToken_ = engine::Localization::LanguageChanged().Add([this] { Show(); });
    Show();
}

void TouchControlsRow::OnDisable() {
    engine::Localization::LanguageChanged().Remove(languageToken_);
    languageToken_ = 0;
}

void TouchControlsRow::Toggle() {
    TouchControls::SetEnabled(!TouchControls::Enabled());
    Show();
}

void TouchControlsRow::Show() {
    if (engine::Text* t = textCurrentState.get()) {
        t->text = engine::Localization::GetTextByKey(TouchControls::Enabled() ? "On" : "Off");
        // Set together with the text, since a newly chosen language may need another font.
        t->font = engine::Localization::GetFont();
    }
}

void TouchControlsRow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moveLeftButton);
    map.Remap(moveRightButton);
    map.Remap(textCurrentState);
}

}  // namespace Mossgrove::Game
