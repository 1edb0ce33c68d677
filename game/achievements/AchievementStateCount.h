#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/achievements/Achievement.h"
#include "game/flow/GameState.h"

namespace Mossgrove::Data::Achievement {

// An achievement that counts one plain event of the game state: each raise adds 1.
class AchievementStateCount : public Achievement {
public:
    engine::Ref<Mossgrove::Game::GameState> state;

    ~AchievementStateCount() override { AchievementStateCount::Unlisten(); }

    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;

protected:
    // The event of the game state this kind counts.
    virtual engine::Event<>& Source(Mossgrove::Game::GameState& gameState) const = 0;
    virtual void OnEvent();

private:
    // The event subscribed to; read only while `state` is alive (it lives in the game state).
    engine::Event<>* source_ = nullptr;
};

}  // namespace Mossgrove::Data::Achievement
