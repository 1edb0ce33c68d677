/*
 * Keeps a text label equal to the coin balance by subscribing to MoneyChanged.
 */
#include "game/data/MoneyTextRefresh.h"

#include <string>

#include "game/data/GameData.h"
#include "game/data/MoneyData.h"

namespace Mossgrove::Data {

void MoneyTextRefresh::Start() {
    GameData* data = GameData::Instance();
    if (!data || !data->moneyData) return;
    money_ = data->moneyData;
    // The event reports only later changes, so the starting balance is written here.
    Refresh();
    money_->MoneyChanged.Add(this, &MoneyTextRefresh::Refresh);
}

// Unsubscribes so that the store, which may outlive this label, does not call a destroyed object.
void MoneyTextRefresh::OnDestroy() {
    if (money_) money_->MoneyChanged.Remove(this, &MoneyTextRefresh::Refresh);
    money_.reset();
}

void MoneyTextRefresh::Refresh() {
    if (!money_) return;
    if (engine::Text* text = moneyText.get()) text->text = std::to_string(money_->Money());
}

}  // namespace Mossgrove::Data
