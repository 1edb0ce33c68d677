#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "game/achievements/Achievement.h"
#include "game/data/MoneyData.h"

namespace Mossgrove::Data::Achievement {

// An achievement whose value is one figure of the money store, taken again on each change of it:
// it can fall as well as rise.
class AchievementMoneyCount : public Achievement {
public:
    std::shared_ptr<Data::MoneyData> data;  // the registry's money store while listening

    ~AchievementMoneyCount() override { AchievementMoneyCount::Unlisten(); }

    // Follows the registry's money store; the game state itself is not needed.
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;

protected:
    virtual engine::Event<>& Source(Data::MoneyData& money) const = 0;
    virtual int Read(const Data::MoneyData& money) const = 0;

private:
    void OnChanged();
    engine::Event<>* source_ = nullptr;  // an event of `data`, which the pointer keeps alive
};

}  // namespace Mossgrove::Data::Achievement
