/*
 * Builds the settings window once, hidden, and leaves button listeners to show and hide it. Build
 * lays the widgets out by fixed offsets, then adds the setting components to an inactive object
 * and points each at the buttons and texts it drives; no setting value is held here. The settings,
 * controls and backups windows take turns on screen, each hiding the settings while it is up.
 * OpenWith joins the finished window to whatever opens it and can only follow Build, since it
 * works on the returned parts.
 */
#include "game/scenes/SettingsWindow.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ad/AdPrefabs.h"
#include "game/ad/InterstitialsSettingRow.h"
#include "game/ad/SettingRevokeConsentOnMobile.h"
#include "game/hud/AccessibilityFollower.h"
#include "game/menu/settings/ControlSettingsController.h"
#include "game/menu/settings/GraphicSettingsController.h"
#include "game/scenes/RestoreBackupWindow.h"
#include "game/scenes/UiKit.h"
#include "game/settings/LanguageSettingRow.h"
#include "game/settings/QualityLevels.h"
#include "game/settings/SoundSettings.h"
#include "game/settings/TimeOfDaySettingRow.h"
#include "game/tutorial/TouchControlsRow.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {

// Centre of row 0, measured down from the panel's top edge. Rows run to index 11, so the last
// centre is -104 - 11 * 42 = -566; its 42-high caption ends at -587, and the bottom buttons, 64
// high and 30 up in a 700-high window, begin at -606. A thirteenth row would need a taller window
// or a smaller step.
constexpr float kRowTop = -104.f;
constexpr float kRowStep = 42.f;

struct Row {
    Button* left;
    Button* right;
    Text* value;
};

// "Sound   <  On  >"
Row SettingsRow(Transform* panel, const std::string& key, int index) {
    const float y = kRowTop - kRowStep * static_cast<float>(index);
    Text* caption = UiKit::Localized(panel, key + " Caption", key, 26, {250.f, 50.f}, TextAnchor::MiddleLeft);
    // Columns around the panel's middle: caption from -270 to -20, left arrow -2 to 42, value 55
    // to 205, right arrow 218 to 262. A wider value box has only 13 units free on either side.
    UiKit::Place(caption->gameObject(), {0.5f, 1.f}, {0.f, 0.5f}, {-270.f, y}, {250.f, 50.f});
    Row row;
    row.left = UiKit::Button(panel, key + " Left", "", {44.f, 42.f}, UiKit::kButtonQuiet, 26);
    row.left->GetComponentInChildren<Text>(true)->text = "\u2190";
    UiKit::Place(row.left->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {20.f, y}, {44.f, 42.f});
    row.value = UiKit::Label(panel, key + " Value", "", 26, {150.f, 50.f});
    UiKit::Place(row.value->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {130.f, y}, {150.f, 50.f});
    row.right = UiKit::Button(panel, key + " Right", "", {44.f, 42.f}, UiKit::kButtonQuiet, 26);
    row.right->GetComponentInChildren<Text>(true)->text = "\u2192";
    UiKit::Place(row.right->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {240.f, y}, {44.f, 42.f});
    return row;
}

void Wire(Menu::Settings::ControlSettingsController::Row& to, const Row& from) {
    to.left.Reset(from.left);
    to.right.Reset(from.right);
    to.value.Reset(from.value);
}

}  // namespace

SettingsWindow::Parts SettingsWindow::Build(int sortingOrder) {
    Parts p;
    p.canvas = UiKit::Canvas("Settings Canvas", sortingOrder);
    p.window = UiKit::Window(p.canvas->transform(), "Settings Window", {620.f, 700.f}, "settings");
    Transform* panel = UiKit::PanelOf(p.window);
    // The number is the row's place from the top; the string is both the caption's text key and
    // the prefix of the object names. Moving or adding a row means renumbering those below it,
    // including the hand-written 10 and 11 further down.
    const Row sound = SettingsRow(panel, "sound", 0);
    const Row quality = SettingsRow(panel, "quality", 1);
    const Row mouseLook = SettingsRow(panel, "mouseLook", 2);
    const Row sensitivity = SettingsRow(panel, "camSensitivity", 3);
    const Row invertY = SettingsRow(panel, "invertY", 4);
    const Row aimAssist = SettingsRow(panel, "aimAssist", 5);
    const Row interstitials = SettingsRow(panel, "interstitials", 6);
    const Row language = SettingsRow(panel, "language", 7);
    const Row timeOfDay = SettingsRow(panel, "timeOfDay", 8);
    const Row touch = SettingsRow(panel, "touchControls", 9);
    // "Ad consent: Obtained      [Revoke]", the hint to restart in the button's place after a revoke.
    const float consentY = kRowTop - kRowStep * 10.f;
    Text* consentStatus =
        UiKit::Label(panel, "Consent Status", "", 24, {340.f, 50.f}, TextAnchor::MiddleLeft);
    UiKit::Place(consentStatus->gameObject(), {0.5f, 1.f}, {0.f, 0.5f}, {-270.f, consentY}, {340.f, 50.f});
    Button* revoke = UiKit::Button(panel, "Revoke Consent Button", "revokeConsent", {190.f, 50.f},
                                   UiKit::kButtonQuiet, 22);
    UiKit::Place(revoke->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {170.f, consentY}, {190.f, 50.f});
    Text* restartHint = UiKit::Localized(panel, "Restart Hint", "restartApp", 20, {220.f, 50.f});
    UiKit::Place(restartHint->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {170.f, consentY}, {220.f, 50.f});
    // "Saves      [Restore a backup]": the kept saves, in a window of their own over this one.
    const float backupY = kRowTop - kRowStep * 11.f;
    Text* backupCaption = UiKit::Localized(panel, "Backups Caption", "backup.caption", 26, {250.f, 42.f},
                                           TextAnchor::MiddleLeft);
    UiKit::Place(backupCaption->gameObject(), {0.5f, 1.f}, {0.f, 0.5f}, {-270.f, backupY}, {250.f, 42.f});
    // Centred at 130 and 264 wide, the button runs from -2 to 262, exactly the outer edges of the
    // two arrows in the rows above.
    Button* restoreBackup =
        UiKit::Button(panel, "Restore Backup Button", "backup.open", {264.f, 40.f}, UiKit::kButtonQuiet, 22);
    UiKit::Place(restoreBackup->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {130.f, backupY}, {264.f, 40.f});
    p.close = UiKit::Button(panel, "Close Button", "close", {240.f, 64.f});
    UiKit::Place(p.close->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {-130.f, 30.f}, {240.f, 64.f});
    // Controls and accessibility: a screen of their own over this one.
    p.controlsButton =
        UiKit::Button(panel, "Controls Button", "controlsButton", {240.f, 64.f}, UiKit::kButtonQuiet);
    UiKit::Place(p.controlsButton->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {130.f, 30.f}, {240.f, 64.f});
    p.controls = ControlsWindow::Build(sortingOrder + 1);
    {
        // The listeners outlive this call, so they hold references of their own and look the
        // windows up again at each click; a reference that yields null is skipped.
        Ref<GameObject> settingsWindow(p.window), controlsWindow(p.controls.window);
        auto swap = [settingsWindow, controlsWindow](bool controls) {
            if (GameObject* c = controlsWindow.get()) c->SetActive(controls);
            if (GameObject* w = settingsWindow.get()) w->SetActive(!controls);
        };
        p.controlsButton->onClick.AddListener([swap] { swap(true); });
        p.controls.close->onClick.AddListener([swap] { swap(false); });
    }
    p.canvas->AddComponent<Game::AccessibilityFollower>();

    // The components live on an object of their own that stays inactive until the last reference
    // is set. Activated earlier, they could start with empty buttons and texts. As a child of the
    // window it is shown and hidden with it.
    GameObject* rows = GameObject::Create("Settings Rows");
    rows->transform()->SetParent(p.window->transform(), false);
    rows->SetActive(false);
    auto* soundRow = rows->AddComponent<Mossgrove::Settings::SoundSettings>();
    soundRow->moveLeftButton.Reset(sound.left);
    soundRow->moveRightButton.Reset(sound.right);
    soundRow->textCurrentState.Reset(sound.value);
    auto* qualityRow = rows->AddComponent<Menu::Settings::GraphicSettingsController>();
    qualityRow->moveLeftButton.Reset(quality.left);
    qualityRow->moveRightButton.Reset(quality.right);
    qualityRow->textCurrentQuailty.Reset(quality.value);
    qualityRow->namesQualitySettings = Mossgrove::Settings::QualityLevels::Names();
    auto* controls = rows->AddComponent<Menu::Settings::ControlSettingsController>();
    Wire(controls->mouseLook, mouseLook);
    Wire(controls->sensitivity, sensitivity);
    Wire(controls->invertY, invertY);
    Wire(controls->aimAssist, aimAssist);
    auto* interstitialsRow = rows->AddComponent<Ad::InterstitialsSettingRow>();
    interstitialsRow->moveLeftButton.Reset(interstitials.left);
    interstitialsRow->moveRightButton.Reset(interstitials.right);
    interstitialsRow->textCurrentState.Reset(interstitials.value);
    auto* languageRow = rows->AddComponent<Mossgrove::Settings::LanguageSettingRow>();
    languageRow->moveLeftButton.Reset(language.left);
    languageRow->moveRightButton.Reset(language.right);
    languageRow->textCurrentState.Reset(language.value);
    // A language change has to reach texts that other rows own, so the language row gets their
    // value texts here and, below, the keys such texts can show.
    for (const Row* r : {&sound, &quality, &mouseLook, &invertY, &aimAssist, &interstitials, &timeOfDay})
        languageRow->valueTexts.emplace_back(r->value);
    // Assigned first, then extended: the assignment replaces the whole list and would wipe keys
    // added before it. The time-of-day keys are read from that row's own options, so a new option
    // there needs no change here.
    languageRow->valueKeys = Mossgrove::Settings::QualityLevels::Names();
    languageRow->valueKeys.insert(languageRow->valueKeys.end(), {"On", "Off"});
    for (const auto& o : Mossgrove::Settings::TimeOfDaySettingRow::Options())
        languageRow->valueKeys.push_back(o.key);
    auto* timeRow = rows->AddComponent<Mossgrove::Settings::TimeOfDaySettingRow>();
    timeRow->moveLeftButton.Reset(timeOfDay.left);
    timeRow->moveRightButton.Reset(timeOfDay.right);
    timeRow->textCurrentState.Reset(timeOfDay.value);
    auto* touchRow = rows->AddComponent<Game::TouchControlsRow>();
    touchRow->moveLeftButton.Reset(touch.left);
    touchRow->moveRightButton.Reset(touch.right);
    touchRow->textCurrentState.Reset(touch.value);
    auto* consentRow = rows->AddComponent<Ad::SettingRevokeConsentOnMobile>();
    consentRow->revokeConsent.Reset(revoke);
    consentRow->status.Reset(consentStatus);
    consentRow->statusRestartApp.Reset(restartHint->gameObject());
    rows->SetActive(true);
    // Development builds alone get this button; in others neither it nor the diagnostics it opens
    // is built.
    if (Application::isDevelopmentBuild()) {
        Button* diagnostics =
            UiKit::Button(panel, "Ad Diagnostics Button", "", {120.f, 44.f}, UiKit::kButtonQuiet, 18);
        diagnostics->GetComponentInChildren<Text>(true)->text = "Ads test";
        UiKit::Place(diagnostics->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {16.f, -16.f}, {120.f, 44.f});
        Ad::AdPrefabs::BuildDiagnostics(p.canvas->transform(), diagnostics);
    }
    // Built after everything else on the canvas so that it lies on top; the settings window is
    // passed as the one to hide while the backups are up.
    RestoreBackupWindow::Build(p.canvas->transform(), restoreBackup, p.window);
    p.window->SetActive(false);
    return p;
}

// Each call adds its own listeners and keeps its own covered panel, so with two openers one press
// of the close button runs both listeners and switches both covered panels on.
void SettingsWindow::OpenWith(const Parts& parts, Button* opener, GameObject* covered) {
    Ref<GameObject> window(parts.window);
    Ref<GameObject> under(covered);
    auto show = [window, under](bool open) {
        if (GameObject* w = window.get()) w->SetActive(open);
        if (GameObject* u = under.get()) u->SetActive(!open);
    };
    // A null opener is allowed: the close button is still wired, and the window must then be shown
    // by other means.
    if (opener) opener->onClick.AddListener([show] { show(true); });
    if (parts.close) parts.close->onClick.AddListener([show] { show(false); });
}

}  // namespace Mossgrove::Scenes
