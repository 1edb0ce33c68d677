/*
 * Declares a quest that stores no progress, just a text key and the game state it listens to.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// Won by reaching the quest's point.
class LevelReachPoint : public Level {
public:
    std::string shortDescriptionLocalizationKey;
    engine::Ref<Mossgrove::Game::GameState> state;

    // Removes the handler before the object it is bound to goes away, in case the quest is still
    // listening.
    ~LevelReachPoint() override { LevelReachPoint::Unlisten(); }

    bool RefreshGameInfo() const override { return true; }
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    void ReadContent(const Data::ContentNode& entry) override;

private:
    void OnPointReached();
};

}  // namespace Mossgrove::Data::Levels
