/*
 * Builds the asset from two required integers, writing the fields directly so that loading raises
 * neither change event.
 */
#include "game/data/MoneyData.h"

#include "game/data/ContentNode.h"

namespace Mossgrove::Data {

std::shared_ptr<MoneyData> MoneyData::FromContent(const ContentNode& root) {
    auto asset = std::make_shared<MoneyData>();
    asset->money = root.Int("money", {0, 1000000000});
    asset->food = root.Int("food", {0, 1000000000});
    return asset;
}

}  // namespace Mossgrove::Data
