/*
 * Puts save failures and restore news on one shared banner. While enabled, the component listens
 * to the static events of SaveData, and Update also collects the notice left by a load that came
 * earlier. Report and Notify both fill the banner and restart left_, which Update counts down in
 * unscaled time, so a newer message replaces the one on view and the countdown also runs while the
 * game is paused.
 */
#include "game/flow/SaveAlert.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/SaveData.h"
#include "game/data/save/SaveBackups.h"
#include "game/settings/Localized.h"

namespace Mossgrove::Game {

namespace {
constexpr int ALERT_ORDER = 200;  // over the windows and the loading screen
const engine::Color kBanner{0.55f, 0.12f, 0.1f, 0.92f};
const engine::Color kNews{0.16f, 0.42f, 0.24f, 0.94f};

std::string WithTime(const std::string& key, std::time_t time) {
    std::string text = Settings::Localized(key);
    // Replaces the first placeholder, six characters long; a translation without it is shown as it
    // stands.
    if (const auto at = text.find("{time}"); at != std::string::npos)
        text.replace(at, 6, Data::Save::SaveBackups::FormatTime(time));
    return text;
}
}  // namespace

std::string SaveAlert::DamagedRestoredText(std::time_t time) {
    return WithTime("backup.damagedRestored", time);
}

std::string SaveAlert::RestoredText(std::time_t time) {
    return WithTime("backup.restored", time);
}

SaveAlert* SaveAlert::Build() {
    using namespace engine;
    GameObject* canvas = DefaultControls::CreateCanvas("Save Alert Canvas", {1280.f, 720.f}, ALERT_ORDER);
    DontDestroyOnLoad(canvas);
    GameObject* root = DefaultControls::CreateUIObject("Save Alert", canvas->transform(), {1040.f, 64.f});
    RectTransform* rt = RectTransform::Ensure(root);
    // Anchor and pivot both sit at the top centre, so the offset of -12 leaves a gap of 12 units
    // below the top edge.
    rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetAnchoredPosition({0.f, -12.f});
    Image* back = DefaultControls::CreatePanel(root->transform(), "Backdrop", kBanner);
    back->cornerRadius = 10.f;
    // The banner lies over other windows; neither it nor its label may catch clicks meant for
    // them.
    back->raycastTarget = false;
    Text* label = DefaultControls::CreateText(root->transform(), "Text", "", 22, DefaultControls::kTextLight,
                                              {1010.f, 60.f});
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    // Sits on the canvas and not on the banner object, which is switched off while hidden: Update
    // has to keep running to pick up news.
    auto* alert = canvas->AddComponent<SaveAlert>();
    alert->banner.Reset(root);
    alert->text.Reset(label);
    alert->backdrop.Reset(back);
    root->SetActive(false);
    return alert;
}

void SaveAlert::RemapReferences(const engine::CloneMap& map) {
    map.Remap(banner);
    map.Remap(text);
    map.Remap(backdrop);
}

void SaveAlert::Awake() {
    // A clone made while the banner was up starts with left_ at 0, and Update would never hide it.
    if (engine::GameObject* b = banner.get()) b->SetActive(false);
}

void SaveAlert::OnEnable() {
    // These events are static and can outlive the component, so the handlers are registered under
    // it as owner and OnDisable removes them by that owner.
    Data::SaveData::Failed.AddOwned(this, [this](std::string reason) { Report(reason); });
    Data::SaveData::Restored.AddOwned(this, [this](std::time_t time) { Notify(RestoredText(time)); });
}

void SaveAlert::OnDisable() {
    Data::SaveData::Failed.RemoveAll(this);
    Data::SaveData::Restored.RemoveAll(this);
}

void SaveAlert::Update() {
    // The load happens before this banner exists: the news waits for it.
    if (const auto restored = Data::SaveData::TakeRestoredNotice()) Notify(DamagedRestoredText(*restored));
    // At 0 nothing is counting, so the banner is hidden once, in the frame where the countdown
    // runs out.
    if (left_ <= 0.f) return;
    left_ -= engine::Time::unscaledDeltaTime;
    if (left_ <= 0.f)
        if (engine::GameObject* b = banner.get()) b->SetActive(false);
}

void SaveAlert::Report(const std::string& reason) {
    // insert tells whether the reason is new. A repeated one returns before anything changes, so
    // it does not prolong the message on view either.
    if (!shown_.insert(reason).second) return;
    // Set each time, because the last message may have left the other colour.
    if (engine::Image* b = backdrop.get()) b->color = kBanner;
    if (engine::Text* t = text.get()) t->text = PREFIX + reason;
    if (engine::GameObject* b = banner.get()) b->SetActive(true);
    left_ = SHOW_SECONDS;
}

// Unlike Report, keeps no record of what was shown: the same news can appear again.
void SaveAlert::Notify(const std::string& news) {
    if (engine::Image* b = backdrop.get()) b->color = kNews;
    if (engine::Text* t = text.get()) t->text = news;
    if (engine::GameObject* b = banner.get()) b->SetActive(true);
    left_ = SHOW_SECONDS;
}

bool SaveAlert::showing() const {
    const engine::GameObject* b = banner.get();
    return b && b->activeSelf();
}

}  // namespace Mossgrove::Game
