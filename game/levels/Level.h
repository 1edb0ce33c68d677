#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Mossgrove::Game {
class GameState;
}
namespace Mossgrove::Data {
class ContentNode;
}

namespace Mossgrove::Data::Levels {

// One quest a quest giver can hand out. The concrete type decides the win condition: while the
// quest runs, the level follows the game state's events, counts progress and calls the game
// state's LevelFinished. Level assets live for the whole run, so a level that is never
// Unlisten()ed keeps its subscriptions past the game scene.
class Level {
public:
    std::string type;               // the content type name ("LevelKill", ...)
    std::string description;        // localization key of the proposal text
    std::int32_t startedTimes = 0;  // how often it was handed out; saved per level
    std::int32_t reward = 0;        // base coin reward
    std::int32_t xpReward = 0;
    std::vector<std::string> levelTemplates;  // names of the templates copied into the world while it runs
    engine::Event<> InfoChanged;              // the progress text may have changed

    Level() = default;
    Level(const Level&) = delete;  // a data asset is shared, never copied
    Level& operator=(const Level&) = delete;
    virtual ~Level() = default;

    virtual bool RefreshGameInfo() const = 0;
    virtual void Listen(Mossgrove::Game::GameState& state) = 0;
    virtual void Unlisten() = 0;
    virtual std::string GetLevelInfo() const = 0;
    virtual std::string GetLoseMessage() const { return {}; }

    void LevelInfoChanged() { InfoChanged.Invoke(); }

    // Reads the fields of the concrete type from its content entry; LevelData reads the
    // common ones. Throws ContentError.
    virtual void ReadContent(const Data::ContentNode& entry) { (void)entry; }
};

}  // namespace Mossgrove::Data::Levels
