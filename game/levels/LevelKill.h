#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// Won by killing needKills animals, or only those whose object name contains specialName
// (case-sensitive). Every kill raises InfoChanged, counted or not, before the finish test.
class LevelKill : public Level {
public:
    std::int32_t needKills = 0;
    std::int32_t kills = 0;
    bool needToKillSpecialName = false;
    std::string specialName;
    std::string specialNameLocalizationName;  // localization key
    engine::Ref<Mossgrove::Game::GameState> state;

    ~LevelKill() override { LevelKill::Unlisten(); }

    bool RefreshGameInfo() const override { return true; }
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    void ReadContent(const Data::ContentNode& entry) override;

private:
    void OnBotKill(const std::string& name);
};

}  // namespace Mossgrove::Data::Levels
