#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"
#include "game/upgrades/PlayerStats.h"

namespace engine {
class AnimalController;
}
namespace Mossgrove::Data {
class UpgradeData;
}
namespace Mossgrove::Data::Home {
class HomeData;
}
namespace Mossgrove::Game {
class Player;
}

namespace Mossgrove::Menu::Upgrades {

// On the player's animal: recomputes the player's health, energy, attack strength, gait speeds
// and hunter chance whenever an upgrade is bought, a skill point is spent or a family member
// comes or goes. Every recomputation refills health and energy to their new maxima.
class PlayerUpgrades : public engine::Behaviour {
public:
    float startLife = 20.f;
    float startAttackStrength = 1.f;
    float startHunterChanceToGetMoreFood = 0.05f;
    float currentHunterChanceToGetMoreFood = 0.f;

    // Taken on the first frame.
    engine::Ref<Game::Player> player;
    engine::Ref<engine::AnimalController> playerAnimal;
    std::shared_ptr<Data::UpgradeData> upgradeData;
    std::shared_ptr<Skills::SkillData> skillData;
    std::shared_ptr<Data::Home::HomeData> homeData;
    float swimInitialAnimSpeed = 1.f;

    PlayerUpgrades() = default;
    // A clone takes its own references when it starts.
    PlayerUpgrades(const PlayerUpgrades& o)
        : engine::Behaviour(o),
          startLife(o.startLife),
          startAttackStrength(o.startAttackStrength),
          startHunterChanceToGetMoreFood(o.startHunterChanceToGetMoreFood) {}

    // Nothing happens while the skill data has no player record.
    void CalculatePlayerStats();
    // The figures CalculatePlayerStats would apply now; false without a player record.
    bool Inputs(PlayerStats::Inputs& out) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    // The list subscribed to: the skill data replaces its list on every load, and the handlers
    // must come off the one they were put on.
    std::shared_ptr<Skills::SkillData::CharacterList> characters_;
    bool subscribed_ = false;
};

}  // namespace Mossgrove::Menu::Upgrades
