#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/creatures/IEatable.h"

namespace engine {
class Button;
}
namespace Mossgrove::Data {
class MoneyData;
}
namespace Mossgrove::Menu::Upgrades {
class PlayerUpgrades;
}

namespace Mossgrove::Game {

class Player;

// The eatables in the player's reach and the two buttons that consume the oldest of them: pick up
// (food for the family, sometimes more than one portion with the hunter upgrade) and eat (10
// health, 2 experience, a sound). Both buttons show while anything is in reach.
class FoodController : public engine::Behaviour {
public:
    static constexpr float EAT_HEALTH = 10.f;
    static constexpr int EAT_XP = 2;
    static constexpr const char* EAT_SND = "eat";

    engine::Ref<engine::Button> pickUpFoodBtn;
    engine::Ref<engine::Button> eatFoodBtn;
    engine::Ref<Player> player;
    engine::Ref<Menu::Upgrades::PlayerUpgrades> playerUpgrades;
    // In the order they came into reach, no duplicates.
    std::vector<engine::Ref<IEatable>> eatables;
    std::shared_ptr<Data::MoneyData> moneyData;  // the registry's, taken on the first frame

    FoodController() = default;
    FoodController(const FoodController& o)
        : Behaviour(o),
          pickUpFoodBtn(o.pickUpFoodBtn),
          eatFoodBtn(o.eatFoodBtn),
          player(o.player),
          playerUpgrades(o.playerUpgrades) {}

    void FoodFound(IEatable* eatable);
    void FoodLost(IEatable* eatable);
    // Both buttons shown while anything is in reach, both hidden otherwise.
    void SetButtons();

    // The button handlers.
    void PickUpFood();
    void EatFood();

    // How many portions one pick-up gives at hunter chance c with the two draws r1, r2 in [0, 1]:
    // a second when c > r1, a third when c > r2 + 1.
    static int PortionsFor(float c, float r1, float r2);

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Takes the oldest eatable out of the list; null when nothing is in reach.
    IEatable* TakeFirst();
    void Remove(const IEatable* eatable);
    bool wired_ = false;
};

}  // namespace Mossgrove::Game
