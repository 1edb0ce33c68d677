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

    // Species further above the player's level than this stay away until it has grown.
    static constexpr int MAX_LEVEL_AHEAD = 3;

    // The names to draw from, repeated by weight: 4 for a species within a level of the player,
    // 2 for one below that, 1 for one above it (up to MAX_LEVEL_AHEAD). Species of other places
    // only when none lives here.
    static std::vector<std::string> NamesFor(const std::vector<Resident>& residents, Area area,
                                             int playerLevel);
    static int CountFor(int base, float perLevel, int maxExtra, int playerLevel);

    // The count follows the player's level.
    void Update() override;

    // Animals come where they can reach the player and be reached: not on a cliff or on a
    // ledge far above or below it.
    static constexpr float MAX_HEIGHT_GAP = 5.f;  // metres
    static constexpr float MAX_SLOPE = 32.f;      // degrees

protected:
    const std::vector<std::string>& SpawnNames() const override;
    bool AllowSpawnAt(const engine::Vector3& position) const override;

private:
    mutable std::vector<std::string> names_;
};

}  // namespace Mossgrove::World
