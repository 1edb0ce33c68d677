/*
 * Turns the Achieved events of the shared achievement list into a badge, a message and a button
 * pulse, and builds the window's rows from that same list. Start finds the data, wires the two
 * buttons and subscribes; after that OnEnable and OnDisable add and remove the handlers, with
 * subscribed_ remembering which list they sit on. Open shows the window before filling it, since
 * FillContainerWithData does nothing for an inactive one, and records in pausedByWindow_ whether
 * Close has a pause to undo.
 */
#include "game/achievements/AchievementController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementInfo.h"
#include "game/data/GameData.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/GUITextFadeOut.h"

namespace Mossgrove::Data::Achievement {

// A clone gets the references and the data but not the rows, the subscription or the flags: it has
// not run its own Start, and the listed rows belong to the source.
AchievementController::AchievementController(const AchievementController& o)
    : Behaviour(o),
      message(o.message),
      rectAchievement(o.rectAchievement),
      achievementElementTemplate(o.achievementElementTemplate),
      achievementWindow(o.achievementWindow),
      container(o.container),
      openButton(o.openButton),
      closeButton(o.closeButton),
      time(o.time),
      newAchievementAlarm(o.newAchievementAlarm),
      data(o.data) {}

// data stays out of this list: it is a shared asset, not an object of the cloned hierarchy.
void AchievementController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(message);
    map.Remap(rectAchievement);
    map.Remap(achievementElementTemplate);
    map.Remap(achievementWindow);
    map.Remap(container);
    map.Remap(openButton);
    map.Remap(closeButton);
    map.Remap(time);
    map.Remap(newAchievementAlarm);
}

void AchievementController::Start() {
    if (engine::Button* b = openButton.get()) b->onClick.AddListener(this, &AchievementController::Open);
    if (engine::Button* b = closeButton.get()) b->onClick.AddListener(this, &AchievementController::Close);
    if (!data)
        if (Data::GameData* registry = Data::GameData::Instance()) data = registry->achievementData;
    achievementElements.clear();
    // A reward left uncollected in an earlier game still waits: the badge says so from the start.
    bool waiting = false;
    if (data)
        for (const auto& a : data->achievements) waiting = waiting || a->CanCollect();
    if (engine::GameObject* alarm = newAchievementAlarm.get()) alarm->SetActive(waiting);
    started_ = true;
    Subscribe();
}

void AchievementController::OnEnable() {
    // Before Start the data may still be unset, so the first subscription is left to Start.
    if (started_) Subscribe();
}

void AchievementController::OnDisable() {
    Unsubscribe();
}

void AchievementController::OnDestroy() {
    Unsubscribe();
    if (engine::Button* b = openButton.get()) b->onClick.RemoveListener(this, &AchievementController::Open);
    if (engine::Button* b = closeButton.get()) b->onClick.RemoveListener(this, &AchievementController::Close);
}

void AchievementController::Subscribe() {
    // Dropping any earlier subscription first keeps the handler from being added twice.
    Unsubscribe();
    // Kept apart from data, so the handlers come off the list they were added to even if data is
    // replaced meanwhile.
    subscribed_ = data;
    if (!subscribed_) return;
    for (const auto& a : subscribed_->achievements)
        a->Achieved.Add(this, &AchievementController::OpenButtonTwining);
}

void AchievementController::Unsubscribe() {
    if (!subscribed_) return;
    for (const auto& a : subscribed_->achievements)
        a->Achieved.Remove(this, &AchievementController::OpenButtonTwining);
    subscribed_.reset();
}

void AchievementController::OpenButtonTwining(Achievement& achievement) {
    (void)achievement;
    if (engine::GameObject* alarm = newAchievementAlarm.get()) alarm->SetActive(true);
    if (Mossgrove::Game::GUITextFadeOut* m = message.get())
        m->Write(engine::Localization::GetTextByKey("NewAchievementOpened"));
    engine::Button* b = openButton.get();
    if (!b) return;
    engine::Transform* t = b->transform();
    engine::Tween::Kill(t);
    // A pulse cut off by the next achievement leaves the button part-way scaled; without this
    // reset the new pulse would start from there.
    t->SetLocalScale(engine::Vector3(1.f));
    // Five loops of one second on real time, so the pulse also runs while the game is paused. The
    // callback holds a Ref because the button may be gone by then.
    engine::Tween::Scale(t, engine::Vector3(1.1f, 1.1f, 1.f), PULSE_SECONDS)
        ->SetEase(engine::Ease::OutElastic)
        ->SetLoops(PULSE_LOOPS)
        ->SetUpdate(true)
        ->OnComplete([ref = engine::Ref<engine::Transform>(t)] {
            if (engine::Transform* done = ref.get()) done->SetLocalScale(engine::Vector3(1.f));
        });
}

bool AchievementController::IsOpen() const {
    const engine::GameObject* w = achievementWindow.get();
    return w && w->activeSelf();
}

void AchievementController::Open() {
    // Taken before the window is shown. If Open is called on an open window, the pause test below
    // must not run again: it would see the stopped clock, clear pausedByWindow_, and Close would
    // leave the game paused.
    const bool wasOpen = IsOpen();
    if (engine::GameObject* w = achievementWindow.get()) w->SetActive(true);
    FillContainerWithData();
    // Only a pause the window made is undone when it closes.
    if (!wasOpen) {
        pausedByWindow_ = engine::Time::timeScale != 0.f;
        if (Mossgrove::Game::GameTimeController* t = time.get(); t && pausedByWindow_) t->Pause();
    }
    if (engine::RectTransform* r = rectAchievement.get()) {
        engine::Tween::Kill(r);
        r->transform()->SetLocalScale(engine::Vector3(0.f, 0.f, 1.f));
        engine::Tween::Scale(r, engine::Vector3(OPEN_SCALE, OPEN_SCALE, 1.f), OPEN_SECONDS)->SetUpdate(true);
    }
    if (engine::GameObject* alarm = newAchievementAlarm.get()) alarm->SetActive(false);
}

void AchievementController::Close() {
    if (engine::GameObject* w = achievementWindow.get()) w->SetActive(false);
    if (pausedByWindow_)
        if (Mossgrove::Game::GameTimeController* t = time.get()) t->Resume();
    // Cleared so that a second Close cannot resume a pause made by something else.
    pausedByWindow_ = false;
}

void AchievementController::FillContainerWithData() {
    engine::GameObject* window = achievementWindow.get();
    engine::Transform* parent = container.get();
    if (!window || !window->activeInHierarchy() || !parent) return;
    for (auto& row : achievementElements)
        if (engine::GameObject* go = row.get()) {
            // Off at once: the layout must not place a row that goes at the end of the frame.
            go->SetActive(false);
            engine::Destroy(go);
        }
    achievementElements.clear();
    const engine::GameObject* original = achievementElementTemplate.get();
    if (!data || !original) return;
    for (const auto& a : data->achievements) {
        engine::GameObject* row = engine::Instantiate(original, parent);
        row->name = a->achievementName;
        // The template is inactive, so its copy has to be switched on.
        row->SetActive(true);
        achievementElements.emplace_back(row);
        if (auto* info = row->GetComponent<AchievementInfo>()) info->Setup(*this, a);
    }
}

}  // namespace Mossgrove::Data::Achievement
