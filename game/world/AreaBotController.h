#pragma once
// The world's bot spawner: each placement draws from the species that live in the place where
// the player is, favouring those near the player's level, and a rising level brings more
// animals round the player.
#include <memory>
#include <string>
#include <vector>

#include "game/creatures/BotController.h"
#include "game/scenes/WorldMap.h"

namespace Mossgrove::World {

class AreaBotController : public Game::BotController {
public:
    struct Resident {
        std::string name;  // the pool name
        std::vector<Area> areas;
        int level = 1;  // the player's level it suits
    };

    std::vector<Resident> residents;
    std::shared_ptr<const WorldMap> map;
    int baseObjectCount = 10;
    float extraPerLevel = 0.5f;  // more animals for each level above the first
    int maxExtra = 6;

    AreaBotController() = default;
    AreaBotController(const AreaBotController&) = default;

    // The names to draw from, repeated by weight: 4 for a species within a level of the player,
    // 2 for one below that, 1 for one above it. Species of other places only when none lives here.
    static std::vector<std::string> NamesFor(const std::vector<Resident>& residents, Area area,
                                             int playerLevel);
    static int CountFor(int base, float perLevel, int maxExtra, int playerLevel);

    // The count follows the player's level.
    void Update() override;

protected:
    const std::vector<std::string>& SpawnNames() const override;

private:
    mutable std::vector<std::string> names_;
};

}  // namespace Mossgrove::World
