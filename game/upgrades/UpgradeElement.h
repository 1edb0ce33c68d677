#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
namespace Mossgrove::Data {
class UpgradeInfo;
}

namespace Mossgrove::Menu::Upgrades {

class UpgradeController;

// One row of the upgrade shop: picture, name, description, price, a mark per level (lit for the
// levels owned) and the buy button, which answers only when the balance covers the price. At the
// last level the row says so instead of showing a price, and its button is off: there is nothing
// left to buy.
class UpgradeElement : public engine::Behaviour {
public:
    static constexpr const char* ENABLED_CHILD = "Enabled";

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Transform> indicatorContainer;
    engine::Ref<engine::GameObject> indicatorTemplate;  // a mark with a child "Enabled", kept hidden
    std::vector<engine::Ref<engine::GameObject>> indicatorElements;
    Data::UpgradeInfo* element = nullptr;
    engine::Ref<UpgradeController> upgradeControllerRef;

    UpgradeElement() = default;
    UpgradeElement(const UpgradeElement& o);

    void SetupUpgrade(Data::UpgradeInfo& info);
    // Buys the next level when there is one and the balance covers it, then saves.
    static bool ApplyUpgrade(Data::UpgradeInfo& info);

    void SetUpgradeName(const std::string& upgradeName);
    void SetUpgradeDescription(const std::string& description);
    void SetPriceForUpgrade(int price);
    void SetIndicator(int activatedElements, int allElements);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnBuy();
};

}  // namespace Mossgrove::Menu::Upgrades
