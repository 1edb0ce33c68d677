#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// Won by collecting needItems quest items named itemName (exact, case-sensitive); items of any
// other name are ignored. The finish test comes before InfoChanged.
class LevelCollectItems : public Level {
public:
    std::string itemName;
    std::int32_t needItems = 0;
    std::int32_t currentItems = 0;
    std::string itemLocalizationName;  // localization key
    engine::Ref<Mossgrove::Game::GameState> state;

    ~LevelCollectItems() override { LevelCollectItems::Unlisten(); }

    bool RefreshGameInfo() const override { return true; }
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    void ReadContent(const Data::ContentNode& entry) override;

private:
    void OnItemCollected(const std::string& name);
};

}  // namespace Mossgrove::Data::Levels
