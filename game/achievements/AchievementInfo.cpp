/*
 * Fills one row from an achievement and handles the press that collects its reward. Setup picks
 * one of three looks from achievementVal, needAchievementVal and acquired, and only the look with
 * a reward waiting gets a click listener. Collect takes that listener off, pays into the
 * registry's money store, saves and pulses the button; when the pulse ends, the controller
 * rebuilds the rows if the window is still showing.
 */
#include "game/achievements/AchievementInfo.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementController.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"

namespace Mossgrove::Data::Achievement {

// The achievement itself is not copied; a cloned row has none until Setup hands it one.
AchievementInfo::AchievementInfo(const AchievementInfo& o)
    : Behaviour(o),
      avatar(o.avatar),
      achiveName(o.achiveName),
      description(o.description),
      currentValuesText(o.currentValuesText),
      checkMark(o.checkMark),
      achieveButton(o.achieveButton),
      buttonImage(o.buttonImage),
      buttonColorWhenNotAcquiredAchieve(o.buttonColorWhenNotAcquiredAchieve),
      rewardGO(o.rewardGO),
      rewardText(o.rewardText),
      controller(o.controller) {}

void AchievementInfo::RemapReferences(const engine::CloneMap& map) {
    map.Remap(avatar);
    map.Remap(achiveName);
    map.Remap(description);
    map.Remap(currentValuesText);
    map.Remap(checkMark);
    map.Remap(achieveButton);
    map.Remap(buttonImage);
    map.Remap(rewardGO);
    map.Remap(rewardText);
    map.Remap(controller);
}

namespace {
// No pictures ship with the game: each kind of goal has a colour of its own on its icon.
engine::Color IconTint(const std::string& sprite) {
    static const std::pair<const char*, engine::Color> tints[] = {
        {"ach_baby", {0.95f, 0.6f, 0.75f, 1.f}}, {"ach_food", {0.85f, 0.25f, 0.3f, 1.f}},
        {"ach_gold", {1.f, 0.84f, 0.3f, 1.f}},   {"ach_hat", {0.55f, 0.45f, 0.85f, 1.f}},
        {"ach_skin", {0.4f, 0.75f, 0.85f, 1.f}}, {"ach_home", {0.62f, 0.45f, 0.3f, 1.f}},
        {"ach_kill", {0.8f, 0.35f, 0.2f, 1.f}},  {"ach_death", {0.45f, 0.45f, 0.5f, 1.f}},
        {"ach_level", {0.35f, 0.7f, 1.f, 1.f}},
    };
    // rfind with position 0 matches only at the start, so a name such as "ach_gold_2" gets the
    // gold tint, and one with no known prefix the grey below.
    for (const auto& [name, tint] : tints)
        if (sprite.rfind(name, 0) == 0) return tint;
    return {0.6f, 0.62f, 0.6f, 1.f};
}
}  // namespace

void AchievementInfo::Setup(AchievementController& owner, std::shared_ptr<Achievement> achieve) {
    controller.Reset(&owner);
    achievement = std::move(achieve);
    if (!achievement) return;
    const Achievement& a = *achievement;
    if (engine::Image* i = avatar.get()) {
        i->color = IconTint(a.sprite);
        i->preserveAspect = true;
    }
    if (engine::Text* t = achiveName.get()) t->text = engine::Localization::GetTextByKey(a.achievementName);
    if (engine::Text* t = description.get()) t->text = engine::Localization::GetTextByKey(a.description);
    if (engine::GameObject* r = rewardGO.get()) r->SetActive(false);
    // Without this, a second Setup on the same row could leave Collect attached when there is
    // nothing to pay.
    if (engine::Button* b = achieveButton.get()) b->onClick.RemoveAllListeners();

    // Still counting, or reached and then fallen back (coins spent): the count, no reward.
    if (a.achievementVal < a.needAchievementVal && !a.acquired) {
        if (engine::Text* t = currentValuesText.get()) {
            t->gameObject()->SetActive(true);
            t->text = std::to_string(a.achievementVal) + "/" + std::to_string(a.needAchievementVal);
        }
        if (engine::GameObject* c = checkMark.get()) c->SetActive(false);
        return;
    }
    if (engine::Text* t = currentValuesText.get()) t->gameObject()->SetActive(false);
    if (engine::GameObject* c = checkMark.get()) c->SetActive(true);
    // Collected achievements get here whatever their value, so one whose coins were spent later
    // keeps its check mark.
    if (a.acquired) return;
    // Reached and waiting to be collected.
    if (engine::Image* i = buttonImage.get()) i->color = buttonColorWhenNotAcquiredAchieve;
    if (engine::Text* t = rewardText.get()) t->text = std::to_string(a.reward);
    if (engine::GameObject* r = rewardGO.get()) r->SetActive(true);
    if (engine::Button* b = achieveButton.get()) b->onClick.AddListener(this, &AchievementInfo::Collect);
}

void AchievementInfo::Collect() {
    Data::GameData* registry = Data::GameData::Instance();
    // Returning here leaves the listener on, so a press made without a money store can be
    // repeated.
    if (!achievement || !registry || !registry->moneyData) return;
    // Before anything else: a second press in this frame, or a save that raises events, must
    // find nothing left to pay.
    if (engine::Button* b = achieveButton.get()) b->onClick.RemoveAllListeners();
    // A refusal ends here without save or pulse; the button has no listener until the next Setup.
    if (!achievement->Collect(*registry->moneyData)) return;
    // Saving comes before the pulse, so it does not wait for the animation.
    if (Data::SaveData* save = registry->saveData.get()) save->Save();
    engine::Button* b = achieveButton.get();
    if (!b) {
        // Without a button there is no pulse whose end would trigger the rebuild, so it is done at
        // once.
        if (AchievementController* c = controller.get()) c->FillContainerWithData();
        return;
    }
    engine::Transform* t = b->transform();
    engine::Tween::Kill(t);
    // Two loops of one second on real time, since the open window pauses the game. The rebuild
    // waits for the end because it destroys this row. The callback captures Refs and not this, as
    // reopening the window may have replaced the row earlier.
    engine::Tween::Scale(t, engine::Vector3(1.1f, 1.1f, 1.f), PULSE_SECONDS)
        ->SetEase(engine::Ease::OutElastic)
        ->SetLoops(PULSE_LOOPS)
        ->SetUpdate(true)
        ->OnComplete([ref = engine::Ref<engine::Transform>(t), owner = controller] {
            if (engine::Transform* done = ref.get()) done->SetLocalScale(engine::Vector3(1.f));
            if (AchievementController* c = owner.get()) c->FillContainerWithData();
        });
}

}  // namespace Mossgrove::Data::Achievement
