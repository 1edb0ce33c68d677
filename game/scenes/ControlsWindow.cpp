/*
 * Lays out the controls screen once and hands the finished widgets to two controllers. Build makes
 * the canvas, window and panel, then the accessibility rows on the left and one binding row per
 * action on the right. The rows carry no behaviour themselves: RebindController and
 * AccessibilitySettingsController sit on a separate "Controls Rows" object and hold references to
 * the buttons and texts. That object stays inactive until both controllers are filled, and the
 * window is hidden last. The caller gets plain pointers in Parts.
 */
#include "game/scenes/ControlsWindow.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/AccessibilityFollower.h"
#include "game/menu/settings/AccessibilitySettingsController.h"
#include "game/menu/settings/RebindController.h"
#include "game/scenes/UiKit.h"

namespace Mossgrove::Scenes {

using namespace engine;
using Menu::Settings::AccessibilitySettingsController;
using Menu::Settings::RebindController;

namespace {

// The offsets below are measured from the middle of the panel's top edge, so x runs from -560 to
// 560 and y goes down from 0 to -700.
constexpr Vector2 kPanel{1120.f, 700.f};
constexpr float kLeftRowTop = -150.f;
constexpr float kLeftRowStep = 64.f;
constexpr float kBindTop = -150.f;
// The bind buttons are 34 high, so a step of 40 leaves 6 between rows. Row 11 is centred at -590
// and ends at -607, just above the close button, whose top is at -616; a row 12 would run into it.
constexpr float kBindStep = 40.f;
constexpr float kKeyColumn = 250.f;
constexpr float kPadColumn = 430.f;

// "Text size   <  125%  >" in the left half.
AccessibilitySettingsController::Row AccessRow(Transform* panel, const std::string& key, int index) {
    // Index 0 is the top row: indices 0, 1 and 2 give y = -150, -214 and -278. Across, the caption
    // ends at -280, the left arrow covers -273 to -227, the value -225 to -55 and the right arrow
    // -53 to -7, so widening one part means moving its neighbours.
    const float y = kLeftRowTop - kLeftRowStep * static_cast<float>(index);
    Text* caption = UiKit::Localized(panel, key + " Caption", key, 22, {250.f, 56.f}, TextAnchor::MiddleLeft);
    UiKit::Place(caption->gameObject(), {0.5f, 1.f}, {0.f, 0.5f}, {-530.f, y}, {250.f, 56.f});
    AccessibilitySettingsController::Row row;
    Button* left = UiKit::Button(panel, key + " Left", "", {46.f, 46.f}, UiKit::kButtonQuiet, 26);
    // The arrow is a fixed symbol, not a text key like "close" or "resetBindings", so it is
    // written straight into the button's label. This relies on UiKit::Button creating a Text child
    // even for an empty label.
    left->GetComponentInChildren<Text>(true)->text = "\u2190";
    UiKit::Place(left->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {-250.f, y}, {46.f, 46.f});
    Text* value = UiKit::Label(panel, key + " Value", "", 22, {170.f, 50.f});
    UiKit::Place(value->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {-140.f, y}, {170.f, 50.f});
    Button* right = UiKit::Button(panel, key + " Right", "", {46.f, 46.f}, UiKit::kButtonQuiet, 26);
    right->GetComponentInChildren<Text>(true)->text = "\u2192";
    UiKit::Place(right->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {-30.f, y}, {46.f, 46.f});
    row.left.Reset(left);
    row.right.Reset(right);
    row.value.Reset(value);
    return row;
}

// Built with a blank label, since the bound key can change while the game runs. The position is
// the button's centre.
Button* BindButton(Transform* panel, const std::string& name, float x, float y) {
    Button* b = UiKit::Button(panel, name, "", {168.f, 34.f}, UiKit::kButtonQuiet, 18);
    UiKit::Place(b->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {x, y}, {168.f, 34.f});
    return b;
}

}  // namespace

ControlsWindow::Parts ControlsWindow::Build(int sortingOrder) {
    Parts p;
    p.canvas = UiKit::Canvas("Controls Canvas", sortingOrder);
    p.window = UiKit::Window(p.canvas->transform(), "Controls Window", kPanel, "controlsTitle");
    Transform* panel = UiKit::PanelOf(p.window);

    Text* seeing = UiKit::Localized(panel, "Accessibility Caption", "accessibility", 24, {500.f, 40.f},
                                    TextAnchor::MiddleLeft, UiKit::kGold);
    UiKit::Place(seeing->gameObject(), {0.5f, 1.f}, {0.f, 0.5f}, {-530.f, -100.f}, {500.f, 40.f});
    const auto palette = AccessRow(panel, "colourBlindPalette", 0);
    const auto textSize = AccessRow(panel, "textSize", 1);
    const auto flashes = AccessRow(panel, "reduceFlashes", 2);
    p.reset = UiKit::Button(panel, "Reset Bindings", "resetBindings", {300.f, 50.f}, UiKit::kButtonQuiet, 20);
    UiKit::Place(p.reset->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {-290.f, -560.f}, {300.f, 50.f});

    // The bindings: a caption, the keyboard (or mouse) button and the gamepad button per action.
    Text* keyHead = UiKit::Localized(panel, "Keyboard Caption", "keyboard", 20, {168.f, 30.f},
                                     TextAnchor::MiddleCenter, UiKit::kGold);
    UiKit::Place(keyHead->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {kKeyColumn, -108.f}, {168.f, 30.f});
    Text* padHead = UiKit::Localized(panel, "Gamepad Caption", "gamepad", 20, {168.f, 30.f},
                                     TextAnchor::MiddleCenter, UiKit::kGold);
    UiKit::Place(padHead->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {kPadColumn, -108.f}, {168.f, 30.f});
    GameObject* rowsGo = GameObject::Create("Controls Rows");
    rowsGo->transform()->SetParent(p.window->transform(), false);
    // Switched off before the controllers are added and on again only after their last field is
    // set, so nothing that runs on activation meets missing rows or a missing reset button.
    rowsGo->SetActive(false);
    auto* rebind = rowsGo->AddComponent<RebindController>();
    const auto& actions = RebindController::Actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const float y = kBindTop - kBindStep * static_cast<float>(i);
        // One key serves as the localized caption and as the prefix of the three object names in
        // the row.
        const std::string& key = actions[i].labelKey;
        // The caption ends short of the key button: larger text sizes shrink it to fit there
        // instead of running under the button ("Pause / back" at 150 %).
        constexpr float captionWidth = kKeyColumn - 84.f - 20.f - 6.f;
        Text* caption =
            UiKit::Localized(panel, key + " Caption", key, 19, {captionWidth, 34.f}, TextAnchor::MiddleLeft);
        // The caption starts at 20 and is 140 wide, so it ends at 160, 6 short of the key button's
        // left edge at 166. Best fit picks a size from 12 to 19 to stay inside that.
        caption->resizeTextForBestFit = true;
        caption->resizeTextMinSize = 12;
        caption->resizeTextMaxSize = 19;
        UiKit::Place(caption->gameObject(), {0.5f, 1.f}, {0.f, 0.5f}, {20.f, y}, {captionWidth, 34.f});
        RebindController::Row row;
        row.keyboard.Reset(BindButton(panel, key + " Keyboard", kKeyColumn, y));
        row.gamepad.Reset(BindButton(panel, key + " Gamepad", kPadColumn, y));
        // Rows are pushed in the order of Actions(), so rows[i] belongs to actions[i].
        rebind->rows.push_back(row);
    }
    rebind->resetButton.Reset(p.reset);
    auto* access = rowsGo->AddComponent<AccessibilitySettingsController>();
    access->palette = palette;
    access->textSize = textSize;
    access->reduceFlashes = flashes;
    rowsGo->SetActive(true);

    p.close = UiKit::Button(panel, "Close Button", "close", {240.f, 60.f});
    UiKit::Place(p.close->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 24.f}, {240.f, 60.f});
    p.canvas->AddComponent<Game::AccessibilityFollower>();
    p.window->SetActive(false);
    return p;
}

}  // namespace Mossgrove::Scenes
