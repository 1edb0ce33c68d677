#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// The tutorial's stand-in level: it follows nothing, never wins and shows no progress.
class LevelTutorial : public Level {
public:
    engine::Ref<Mossgrove::Game::GameState> state;

    ~LevelTutorial() override { LevelTutorial::Unlisten(); }

    bool RefreshGameInfo() const override { return false; }
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
};

}  // namespace Mossgrove::Data::Levels
