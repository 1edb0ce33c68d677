#include "game/flow/SaveAlert.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/SaveData.h"

namespace Mossgrove::Game {

namespace {
constexpr int ALERT_ORDER = 200;  // over the windows and the loading screen
const engine::Color kBanner{0.55f, 0.12f, 0.1f, 0.92f};
}  // namespace

SaveAlert* SaveAlert::Build() {
    using namespace engine;
    GameObject* canvas = DefaultControls::CreateCanvas("Save Alert Canvas", {1280.f, 720.f}, ALERT_ORDER);
    DontDestroyOnLoad(canvas);
    GameObject* root = DefaultControls::CreateUIObject("Save Alert", canvas->transform(), {1040.f, 64.f});
    RectTransform* rt = RectTransform::Ensure(root);
    rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetAnchoredPosition({0.f, -12.f});
    Image* back = DefaultControls::CreatePanel(root->transform(), "Backdrop", kBanner);
    back->cornerRadius = 10.f;
    back->raycastTarget = false;
    Text* label = DefaultControls::CreateText(root->transform(), "Text", "", 22, DefaultControls::kTextLight,
                                              {1010.f, 60.f});
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    auto* alert = canvas->AddComponent<SaveAlert>();
    alert->banner.Reset(root);
    alert->text.Reset(label);
    root->SetActive(false);
    return alert;
}

void SaveAlert::RemapReferences(const engine::CloneMap& map) {
    map.Remap(banner);
    map.Remap(text);
}

void SaveAlert::Awake() {
    if (engine::GameObject* b = banner.get()) b->SetActive(false);
}

void SaveAlert::OnEnable() {
    Data::SaveData::Failed.AddOwned(this, [this](std::string reason) { Report(reason); });
}

void SaveAlert::OnDisable() {
    Data::SaveData::Failed.RemoveAll(this);
}

void SaveAlert::Update() {
    if (left_ <= 0.f) return;
    left_ -= engine::Time::unscaledDeltaTime;
    if (left_ <= 0.f)
        if (engine::GameObject* b = banner.get()) b->SetActive(false);
}

void SaveAlert::Report(const std::string& reason) {
    if (!shown_.insert(reason).second) return;
    if (engine::Text* t = text.get()) t->text = PREFIX + reason;
    if (engine::GameObject* b = banner.get()) b->SetActive(true);
    left_ = SHOW_SECONDS;
}

bool SaveAlert::showing() const {
    const engine::GameObject* b = banner.get();
    return b && b->activeSelf();
}

}  // namespace Mossgrove::Game
