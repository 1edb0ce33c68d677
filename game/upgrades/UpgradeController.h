#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Data {
class MoneyData;
class SaveData;
class UpgradeInfo;
}  // namespace Mossgrove::Data

namespace Mossgrove::Menu::Upgrades {

// The upgrade shop's program-wide side: buying, saving and the Upgraded signal that tells
// everyone who derives values from upgrades, skills, family or home to recompute. The shop panel
// itself builds on this class.
class UpgradeController : public engine::Behaviour {
public:
    // Set when a shop panel starts; until then the registry's money store and save component
    // stand in, so a purchase made before any panel opened is still paid and saved.
    static inline std::shared_ptr<Data::MoneyData> moneyData;
    static inline engine::Ref<Data::SaveData> saveData;

    // No arguments: listeners read what they need again.
    static inline engine::Event<> Upgraded;

    UpgradeController() = default;
    UpgradeController(const UpgradeController&) = default;

    // Pays `price` through the money store's setter (MoneyChanged), then raises Upgraded. The
    // caller has checked CanPlayerBuyUpgrade; the balance is not clamped here.
    static void Buy(int price);
    static void Save();
    static bool CanPlayerBuyUpgrade(const Data::UpgradeInfo& info);
    // Upgraded without a purchase (a family member's skill point was spent).
    static void ForceUpgrade();

    // The store Buy pays from: moneyData, else the registry's; null only without a registry.
    static Data::MoneyData* Money();
};

}  // namespace Mossgrove::Menu::Upgrades
