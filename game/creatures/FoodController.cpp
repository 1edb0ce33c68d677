/*
 * Keeps a queue of the eatables within the player's reach and lets two buttons consume the oldest.
 * Eatables report themselves through FoodFound and FoodLost, and each change to the queue
 * refreshes the buttons. Both handlers keep the same order: TakeFirst, Eaten, Remove, the reward,
 * then SetButtons. Eaten can lead back into FoodLost while a handler is still running, so the list
 * may already have changed when it returns.
 */
#include "game/creatures/FoodController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/player/Player.h"
#include "game/skills/SkillData.h"
#include "game/sound/SoundController.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace Mossgrove::Game {

void FoodController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(pickUpFoodBtn);
    map.Remap(eatFoodBtn);
    map.Remap(player);
    map.Remap(playerUpgrades);
}

void FoodController::Start() {
    if (Data::GameData* registry = Data::GameData::Instance()) moneyData = registry->moneyData;
    if (engine::Button* b = pickUpFoodBtn.get()) b->onClick.AddListener(this, &FoodController::PickUpFood);
    if (engine::Button* b = eatFoodBtn.get()) b->onClick.AddListener(this, &FoodController::EatFood);
    wired_ = true;
    SetButtons();
}

void FoodController::OnDestroy() {
    // The buttons may outlive the controller; their listeners call into it.
    if (!wired_) return;
    if (engine::Button* b = pickUpFoodBtn.get()) b->onClick.RemoveListener(this, &FoodController::PickUpFood);
    if (engine::Button* b = eatFoodBtn.get()) b->onClick.RemoveListener(this, &FoodController::EatFood);
}

void FoodController::FoodFound(IEatable* eatable) {
    if (!eatable) return;
    for (const auto& e : eatables)
        if (e.get() == eatable) return;
    eatables.emplace_back(eatable);
    SetButtons();
}

void FoodController::FoodLost(IEatable* eatable) {
    auto it =
        std::find_if(eatables.begin(), eatables.end(), [&](const auto& e) { return e.get() == eatable; });
    if (it == eatables.end()) return;
    eatables.erase(it);
    SetButtons();
}

void FoodController::SetButtons() {
    // A destroyed eatable (its scene went away) is no longer in reach.
    std::erase_if(eatables, [](const auto& e) { return !e; });
    const bool show = !eatables.empty();
    if (engine::Button* b = pickUpFoodBtn.get()) b->gameObject()->SetActive(show);
    if (engine::Button* b = eatFoodBtn.get()) b->gameObject()->SetActive(show);
}

// Drops destroyed entries, then returns the oldest one without removing it; the caller does that
// with Remove after Eaten.
IEatable* FoodController::TakeFirst() {
    std::erase_if(eatables, [](const auto& e) { return !e; });
    if (eatables.empty()) return nullptr;
    return eatables.front().get();
}

// The pointer is only compared, never dereferenced, so it may be stale by now. Entries that became
// empty during Eaten go in the same pass.
void FoodController::Remove(const IEatable* eatable) {
    // A body handed back to the pool by Eaten has already withdrawn itself.
    std::erase_if(eatables, [&](const auto& e) { return !e || e.get() == eatable; });
}

int FoodController::PortionsFor(float c, float r1, float r2) {
    return 1 + (c > r1 ? 1 : 0) + (c > r2 + 1.f ? 1 : 0);
}

void FoodController::PickUpFood() {
    IEatable* first = TakeFirst();
    if (!first) return;
    first->Eaten();
    Remove(first);
    // Without the upgrades the chance is 0, which exceeds no draw in [0, 1], so the pick-up gives
    // one portion.
    const float c = playerUpgrades ? playerUpgrades->currentHunterChanceToGetMoreFood : 0.f;
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    if (Data::MoneyData* money = moneyData.get()) money->SetFood(money->Food() + PortionsFor(c, r1, r2));
    SetButtons();
}

void FoodController::EatFood() {
    IEatable* first = TakeFirst();
    if (!first) return;
    first->Eaten();
    Remove(first);
    if (Player* p = player.get()) p->SetHealth(p->Health() + EAT_HEALTH);
    if (Data::GameData* registry = Data::GameData::Instance(); registry && registry->skillData)
        if (auto me = registry->skillData->GetPlayerStats()) me->AddXp(EAT_XP);
    SetButtons();
    if (Sound::SoundController* sound = Sound::SoundController::Instance()) {
        const float volume = engine::Random::Range(0.5f, 0.7f);
        const float pitch = engine::Random::Range(0.8f, 1.2f);
        sound->Play(EAT_SND, volume, pitch);
    }
}

}  // namespace Mossgrove::Game
