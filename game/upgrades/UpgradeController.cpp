#include "game/upgrades/UpgradeController.h"

#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/upgrades/UpgradeInfo.h"

namespace Mossgrove::Menu::Upgrades {

Data::MoneyData* UpgradeController::Money() {
    if (moneyData) return moneyData.get();
    Data::GameData* registry = Data::GameData::Instance();
    return registry ? registry->moneyData.get() : nullptr;
}

void UpgradeController::Buy(int price) {
    if (Data::MoneyData* money = Money()) money->SetMoney(money->Money() - price);
    Upgraded.Invoke();
}

void UpgradeController::Save() {
    Data::SaveData* save = saveData.get();
    if (!save) {
        if (Data::GameData* registry = Data::GameData::Instance()) save = registry->saveData.get();
    }
    if (save) save->Save();
}

bool UpgradeController::CanPlayerBuyUpgrade(const Data::UpgradeInfo& info) {
    const Data::MoneyData* money = Money();
    return money && money->Money() >= info.Price();
}

void UpgradeController::ForceUpgrade() {
    Upgraded.Invoke();
}

}  // namespace Mossgrove::Menu::Upgrades
