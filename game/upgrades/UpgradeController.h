#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Mossgrove::Data {
class MoneyData;
class SaveData;
class UpgradeData;
class UpgradeInfo;
}  // namespace Mossgrove::Data
namespace Mossgrove::Game {
class GameTimeController;
}

namespace Mossgrove::Menu::Upgrades {

// The upgrade shop. Its program-wide side is static: buying, saving and the Upgraded signal that
// tells everyone who derives values from upgrades, skills, family or home to recompute. As a
// component it is the shop panel: a row per upgrade with its price, level marks and buy button,
// the coin balance and the rewarded-video slot. The rows are rebuilt on every coin change and
// every purchase while the panel is open, so prices and affordability are always current.
class UpgradeController : public engine::Behaviour {
public:
    // Set when a shop panel starts; until then the registry's money store and save component
    // stand in, so a purchase made before any panel opened is still paid and saved.
    static inline std::shared_ptr<Data::MoneyData> moneyData;
    static inline engine::Ref<Data::SaveData> saveData;

    // No arguments: listeners read what they need again.
    static inline engine::Event<> Upgraded;

    // What fills the rewarded-video slot: the ad subsystem installs it and puts its button in
    // `slot`; `pay` adds `amount` coins. Unset, the slot stays empty.
    static inline std::function<void(engine::GameObject* slot, int amount, std::function<void()> pay)>
        rewardButton;

    static constexpr float OPEN_SECONDS = 0.5f;  // the panel scales in, on real time
    static constexpr float FLASH_IN = 0.4f;      // the balance flashes green and back
    static constexpr float FLASH_OUT = 0.2f;
    static constexpr int REWARD_BASE = 40;  // coins of a rewarded video, +REWARD_PER_LEVEL a thrift level
    static constexpr int REWARD_PER_LEVEL = 20;

    engine::Ref<engine::RectTransform> upgradeRect;
    engine::Ref<engine::GameObject> upgradeTemplate;  // a row with its UpgradeElement, kept hidden
    engine::Ref<engine::Transform> container;
    std::shared_ptr<Data::UpgradeData> data;
    engine::Ref<engine::GameObject> upgradePanel;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> openButton2;  // the pause window's
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::GameObject> reward;  // the slot of the rewarded-video button
    engine::Ref<Game::GameTimeController> time;
    engine::Color moneyTextColor = engine::Color::white();
    std::vector<engine::Ref<engine::GameObject>> upgradesElementList;

    // The offer made when the rows were last built: fixed until the next rebuild.
    int rewardAmount = 0;
    std::function<void()> rewardPay;

    UpgradeController() = default;
    UpgradeController(const UpgradeController& o);

    // Pays `price` through the money store's setter (MoneyChanged), then raises Upgraded. The
    // caller has checked CanPlayerBuyUpgrade; the balance is not clamped here.
    static void Buy(int price);
    static void Save();
    static bool CanPlayerBuyUpgrade(const Data::UpgradeInfo& info);
    // Upgraded without a purchase (a family member's skill point was spent).
    static void ForceUpgrade();

    // The store Buy pays from: moneyData, else the registry's; null only without a registry.
    static Data::MoneyData* Money();

    void Open();
    void Close();
    bool IsOpen() const;
    // Rebuilds the rows and the reward offer; nothing while the panel is closed.
    void FillContainerWithData();
    void ChangeMoneyText();

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<Data::MoneyData> subscribedMoney_;
    bool subscribed_ = false;
    bool pausedByShop_ = false;  // opened over a running game (not over the pause window)
};

}  // namespace Mossgrove::Menu::Upgrades
