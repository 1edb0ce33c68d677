/*
 * Keeps a label showing the current keyboard keys in the current language. Compose looks up the
 * key of each action and fills the names into a localized pattern. Attach writes the first text,
 * and Update composes it again only after the bindings' revision or the language has changed.
 */
#include "game/scenes/ControlsHint.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/menu/settings/RebindController.h"
#include "game/settings/Localized.h"

namespace Mossgrove::Scenes {

using Menu::Settings::RebindController;

namespace {

// A label key that matches no action gives "?", so the hint still has something to show in that
// place.
std::string KeyOf(const std::string& labelKey) {
    for (const RebindController::Action& a : RebindController::Actions())
        if (a.labelKey == labelKey)
            return RebindController::DisplayName(
                RebindController::Shown(a, RebindController::Column::Keyboard));
    return "?";
}

}  // namespace

ControlsHint* ControlsHint::Attach(engine::Text* label) {
    // A LocalizedText left enabled on the same label could write its own text over the composed
    // one.
    if (auto* fixed = label->GetComponent<engine::LocalizedText>()) fixed->SetEnabled(false);
    auto* hint = label->gameObject()->AddComponent<ControlsHint>();
    hint->text.Reset(label);
    label->text = Compose();
    return hint;
}

std::string ControlsHint::Compose() {
    // Four letters read as one word ("WASD"); anything longer goes with slashes ("↑/←/↓/→").
    const std::string keys[] = {KeyOf("bindForward"), KeyOf("bindLeft"), KeyOf("bindBack"),
                                KeyOf("bindRight")};
    bool letters = true;
    // size() counts bytes, so an arrow, three bytes in UTF-8, counts as longer than a letter and
    // brings in the slashes.
    for (const std::string& k : keys) letters = letters && k.size() == 1;
    const std::string move = letters ? keys[0] + keys[1] + keys[2] + keys[3]
                                     : keys[0] + "/" + keys[1] + "/" + keys[2] + "/" + keys[3];
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    args.push_back(fmt::arg("move", move));
    args.push_back(fmt::arg("sprint", KeyOf("bindSprint")));
    args.push_back(fmt::arg("jump", KeyOf("bindJump")));
    args.push_back(fmt::arg("bite", KeyOf("bindBite")));
    args.push_back(fmt::arg("eat", KeyOf("bindEat")));
    args.push_back(fmt::arg("pickUp", KeyOf("bindPickUp")));
    args.push_back(fmt::arg("pause", KeyOf("bindPause")));
    const std::string pattern = Mossgrove::Settings::Localized(TEMPLATE_KEY);
    try {
        // The arguments are named, so a translation may put them in another order or leave some
        // out; a name not in the store throws format_error.
        return fmt::vformat(pattern, args);
    } catch (const fmt::format_error&) {
        return pattern;  // a table with a broken pattern still shows its words
    }
}

void ControlsHint::Update() {
    engine::Text* t = text.get();
    if (!t) return;
    const std::string language = engine::Localization::CurrentLanguage();
    if (bindingsRevision_ == engine::InputBindings::revision() && language == language_) return;
    bindingsRevision_ = engine::InputBindings::revision();
    language_ = language;
    t->text = Compose();
}

}  // namespace Mossgrove::Scenes
