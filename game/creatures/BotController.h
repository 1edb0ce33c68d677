#pragma once
#include <string>
#include <vector>

#include "game/creatures/Spawner.h"

namespace Mossgrove::Game {

// The spawner of the world's bots and food items: each placement takes a template name at random
// from botNames.
class BotController : public Spawner {
public:
    std::vector<std::string> botNames;

    BotController() = default;
    BotController(const BotController&) = default;

    void ReturnInPull(Bot* obj) override { ReleaseToPool(obj); }

protected:
    const std::vector<std::string>& SpawnNames() const override { return botNames; }
};

}  // namespace Mossgrove::Game
