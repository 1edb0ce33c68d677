#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/achievements/Achievement.h"
#include "game/flow/GameState.h"

namespace Mossgrove::Data::Achievement {

// Counts kills: every one, or only those of bots named exactly specialName.
class AchievementKilled : public Achievement {
public:
    bool needSpecialName = false;
    std::string specialName;
    engine::Ref<Mossgrove::Game::GameState> state;

    ~AchievementKilled() override { AchievementKilled::Unlisten(); }

    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    void ReadContent(const Data::ContentNode& entry) override;

private:
    void OnBotKill(const std::string& name);
};

}  // namespace Mossgrove::Data::Achievement
