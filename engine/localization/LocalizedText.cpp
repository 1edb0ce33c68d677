/*
 * Writes the translated text, and optionally the font, into the Text beside it when enabled and at
 * each language change.
 */
#include "engine/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::Refresh() {
    Text* t = GetComponent<Text>();
    if (!t || key.empty()) return;
    t->text = Localization::GetTextByKey(key);
    if (setFont) t->font = Localization::GetFont();
}

void LocalizedText::OnEnable() {
    token_ = Localization::LanguageChanged().Add([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    // The handler holds this, so it must not outlive the component.
    Localization::LanguageChanged().Remove(token_);
    token_ = 0;
}

}  // namespace engine
