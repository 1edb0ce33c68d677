/*
 * Builds the banner in code and drives its pop-in, hold and fade from one start time on the
 * unscaled clock. A LevelChanged event from the player's skill record leads to Show if the level
 * went up; Show fills the texts, switches the banner on and stamps the time, and Update then runs
 * Animate until the time is up. The handler is attached in Start, dropped in OnDisable and
 * attached again on later enables.
 */
#include "game/hud/LevelUpNotice.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/popup/StarIcon.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Game {

namespace {
// Overshoots a little and settles: the banner lands with a bump.
float EaseOutBack(float t) {
    // The curve runs from 0 to 1 and peaks at about 1.1 near t = 0.58, so with popScale 0.4 the
    // banner reaches 0.4 + 0.6 * 1.1 = 1.06 of its size before settling.
    constexpr float c1 = 1.70158f, c3 = c1 + 1.f;
    const float u = t - 1.f;
    return 1.f + c3 * u * u * u + c1 * u * u;
}

void Place(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size) {
    auto* rt = engine::RectTransform::Ensure(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
}
}  // namespace

// The subscription, the known level and the showing state are left out: the handler was added for
// the original, so a copy has to subscribe for itself.
LevelUpNotice::LevelUpNotice(const LevelUpNotice& o)
    : Behaviour(o),
      banner(o.banner),
      fader(o.fader),
      title(o.title),
      detail(o.detail),
      showSeconds(o.showSeconds),
      fadeSeconds(o.fadeSeconds),
      popSeconds(o.popSeconds),
      popScale(o.popScale) {}

void LevelUpNotice::RemapReferences(const engine::CloneMap& map) {
    map.Remap(banner);
    map.Remap(fader);
    map.Remap(title);
    map.Remap(detail);
}

LevelUpNotice* LevelUpNotice::Create(engine::Transform* parent) {
    using engine::DefaultControls;
    engine::GameObject* root = DefaultControls::CreateUIObject("Level Up", parent);
    Place(root, {0.5f, 0.5f}, {0.f, 215.f}, {480.f, 132.f});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    engine::Image* back = DefaultControls::CreateImage(root->transform(), "Back", {480.f, 132.f},
                                                       engine::Color(0.1f, 0.08f, 0.03f, 0.8f));
    back->rectTransform()->Stretch();
    back->cornerRadius = 22.f;
    back->raycastTarget = false;
    engine::Image* star =
        DefaultControls::CreateImage(root->transform(), "Star", {96.f, 96.f}, engine::Color::white());
    star->texture = StarIcon::Texture();
    star->preserveAspect = true;
    star->raycastTarget = false;
    // The star covers 22 to 118 units from the banner's left edge (70 ± 48); the texts, centred at
    // 240 + 50 and 340 wide, begin at 120, just clear of it.
    Place(star->gameObject(), {0.f, 0.5f}, {70.f, 0.f}, {96.f, 96.f});
    engine::Text* head = DefaultControls::CreateText(root->transform(), "Title", "", 52,
                                                     engine::Color(1.f, 0.86f, 0.3f, 1.f), {340.f, 64.f});
    head->fontStyle = engine::Text::FontStyle::Bold;
    head->alignment = engine::TextAnchor::MiddleCenter;
    // Longer languages ("Новый уровень!") shrink to the room beside the star.
    head->resizeTextForBestFit = true;
    head->resizeTextMinSize = 26;
    head->resizeTextMaxSize = 52;
    Place(head->gameObject(), {0.5f, 0.5f}, {50.f, 20.f}, {340.f, 64.f});
    engine::Text* line = DefaultControls::CreateText(root->transform(), "Level", "", 30,
                                                     engine::Color(0.97f, 0.96f, 0.92f, 1.f), {340.f, 40.f});
    line->alignment = engine::TextAnchor::MiddleCenter;
    Place(line->gameObject(), {0.5f, 0.5f}, {50.f, -34.f}, {340.f, 40.f});

    // The component goes on the parent, not on the banner: the banner is switched off below, and
    // the notice has to keep listening while it is hidden.
    auto* notice = parent->gameObject()->AddComponent<LevelUpNotice>();
    notice->banner.Reset(root);
    notice->fader.Reset(group);
    notice->title.Reset(head);
    notice->detail.Reset(line);
    root->SetActive(false);
    return notice;
}

void LevelUpNotice::OnEnable() {
    // Switched on again after its first frame: follow the record again.
    if (started()) Subscribe();
}

void LevelUpNotice::Start() {
    Subscribe();
}

void LevelUpNotice::OnDisable() {
    Unsubscribe();
}

void LevelUpNotice::Subscribe() {
    // Dropping the old handler first keeps a repeated call from adding it twice.
    Unsubscribe();
    if (!playerSkill)
        if (Data::GameData* data = Data::GameData::Instance(); data && data->skillData)
            playerSkill = data->skillData->GetPlayerStats();
    // Kept apart from the public playerSkill, so Unsubscribe reaches the record the handler was
    // added to even if playerSkill has been replaced since.
    subscribed_ = playerSkill;
    if (!subscribed_) return;
    // With the current level as the baseline, levels gained while switched off bring no banner.
    knownLevel_ = subscribed_->Level();
    subscribed_->LevelChanged.Add(this, &LevelUpNotice::OnLevelChanged);
}

void LevelUpNotice::Unsubscribe() {
    if (subscribed_) subscribed_->LevelChanged.Remove(this, &LevelUpNotice::OnLevelChanged);
    subscribed_.reset();
}

void LevelUpNotice::OnLevelChanged(int level) {
    const bool rose = level > knownLevel_;
    // Stored on a fall too: after a drop from 5 to 1, a rise to 2 counts.
    knownLevel_ = level;
    if (rose) Show(level);
}

void LevelUpNotice::Show(int level) {
    if (engine::Text* t = title.get()) t->text = engine::Localization::GetTextByKey("levelUp");
    if (engine::Text* t = detail.get())
        t->text = engine::Localization::GetTextByKey("level") + " " + std::to_string(level);
    if (engine::GameObject* b = banner.get()) b->SetActive(true);
    showing_ = true;
    // A call while the banner is up starts its time again from zero.
    shownAt_ = engine::Time::unscaledTime;
    // Run at once, so the banner starts at popScale and full alpha instead of what the last
    // showing left behind.
    Animate();
    if (Sound::SoundController* sound = Sound::SoundController::Instance())
        sound->Play(LEVEL_UP_SND, 1.f, 1.f);
}

void LevelUpNotice::Update() {
    if (showing_) Animate();
}

void LevelUpNotice::Animate() {
    const float t = engine::Time::unscaledTime - shownAt_;
    if (t >= showSeconds) {
        showing_ = false;
        if (engine::GameObject* b = banner.get()) b->SetActive(false);
        return;
    }
    const float pop = popSeconds > 0.f ? std::clamp(t / popSeconds, 0.f, 1.f) : 1.f;
    const float scale = popScale + (1.f - popScale) * EaseOutBack(pop);
    if (engine::GameObject* b = banner.get())
        b->transform()->SetLocalScale(engine::Vector3(scale, scale, 1.f));
    // With the defaults the fade begins at 3 - 0.8 = 2.2 s; at 2.6 s alpha is (3 - 2.6) / 0.8 =
    // 0.5.
    const float fadeFrom = showSeconds - fadeSeconds;
    const float alpha =
        t <= fadeFrom || fadeSeconds <= 0.f ? 1.f : std::clamp((showSeconds - t) / fadeSeconds, 0.f, 1.f);
    if (engine::CanvasGroup* g = fader.get()) g->alpha = alpha;
}

}  // namespace Mossgrove::Game
