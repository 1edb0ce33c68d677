#include "game/data/MoneyData.h"

#include "game/data/ContentNode.h"

namespace Mossgrove::Data {

std::shared_ptr<MoneyData> MoneyData::FromContent(const ContentNode& root) {
    auto asset = std::make_shared<MoneyData>();
    asset->money = root.Int("money");
    asset->food = root.Int("food");
    return asset;
}

}  // namespace Mossgrove::Data
