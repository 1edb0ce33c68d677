#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// Won by reaching the race's finish point; its lose message is shown when the race is lost.
class LevelRace : public Level {
public:
    std::string shortDescriptionLocalizationKey;
    std::string loseMessage;  // localization key
    engine::Ref<Mossgrove::Game::GameState> state;

    ~LevelRace() override { LevelRace::Unlisten(); }

    bool RefreshGameInfo() const override { return true; }
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    std::string GetLoseMessage() const override;
    void ReadContent(const Data::ContentNode& entry) override;

private:
    void OnPointReached();
};

}  // namespace Mossgrove::Data::Levels
