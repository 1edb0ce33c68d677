/*
 * Keeps one word on screen in step with the stored switch: both arrows run the same flip, which
 * writes the negated value, and the word is then read back from the store.
 */
#include "game/ad/InterstitialsSettingRow.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ad/InterstitialsSetting.h"

namespace Mossgrove::Ad {

void InterstitialsSettingRow::Start() {
    if (engine::Button* b = moveLeftButton.get())
        b->onClick.AddListener(this, &InterstitialsSettingRow::Toggle);
    if (engine::Button* b = moveRightButton.get())
        b->onClick.AddListener(this, &InterstitialsSettingRow::Toggle);
    Show();
}

// Reads the setting anew, as it may have changed while the row was off.
void InterstitialsSettingRow::OnEnable() {
    Show();
}

void InterstitialsSettingRow::Toggle() {
    InterstitialsSetting::SetEnabled(!InterstitialsSetting::Enabled());
    Show();
}

void InterstitialsSettingRow::Show() {
    if (engine::Text* t = textCurrentState.get())
        t->text = engine::Localization::GetTextByKey(InterstitialsSetting::Enabled() ? "On" : "Off");
}

}  // namespace Mossgrove::Ad
