/*
 * Copies a figure chosen by the subclass into achievementVal whenever its event fires; Listen
 * itself reads nothing, so the old value stands until the first change.
 */
#include "game/achievements/AchievementMoneyCount.h"

#include "game/data/GameData.h"

namespace Mossgrove::Data::Achievement {

void AchievementMoneyCount::Listen(Mossgrove::Game::GameState& gameState) {
    (void)gameState;
    Unlisten();
    Data::GameData* registry = Data::GameData::Instance();
    if (!registry || !registry->moneyData) return;
    data = registry->moneyData;
    // Remembered here, while the virtual Source can still reach the subclass, for Unlisten to use.
    source_ = &Source(*data);
    source_->Add(this, &AchievementMoneyCount::OnChanged);
}

void AchievementMoneyCount::Unlisten() {
    // No virtual call here: this also runs from the destructor.
    if (data && source_) source_->Remove(this, &AchievementMoneyCount::OnChanged);
    data.reset();
    source_ = nullptr;
}

void AchievementMoneyCount::OnChanged() {
    if (!data) return;
    achievementVal = Read(*data);
    CheckCompleted();
}

}  // namespace Mossgrove::Data::Achievement
