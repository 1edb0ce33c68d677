#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Mossgrove::World {
class WorldMap;
}
namespace Mossgrove::Data {
class ContentNode;
}
namespace Mossgrove::Game {
class GameStateFinish;
class GameTimeController;
}  // namespace Mossgrove::Game

namespace Mossgrove::Data::Levels {

class QuestController;
class QuestGiver;
class QuestGUIController;

// The quest givers of the world and the quest windows of the game scene.
class QuestPrefabs {
public:
    static constexpr const char* QUESTS_FILE = "quests.json";

    struct GiverSpot {
        std::string name;
        float bearing = 0.f;   // degrees clockwise from north (+z), seen from the player's start
        float distance = 0.f;  // units from the player's start
        engine::Color robe;
    };
    // {"givers": [{"name", "bearing" (-360..360), "distance" (5..280), "robe" [r, g, b]}]}, at
    // least one giver. Throws ContentError naming the file and field.
    static std::vector<GiverSpot> FromContent(const Data::ContentNode& root);

    struct Parts {
        QuestController* controller = nullptr;
        QuestGUIController* gui = nullptr;
        Game::GameStateFinish* finish = nullptr;
        engine::GameObject* winWindow = nullptr;
        engine::GameObject* proposalWindow = nullptr;
        std::vector<QuestGiver*> givers;
    };
    // Givers stand on dry ground: a spot in the water moves outward along its bearing until it is
    // dry. The windows go on `canvas`; the mission line on its own canvas at the top.
    static Parts Build(const std::vector<GiverSpot>& spots, const World::WorldMap& map,
                       const engine::Vector3& start, engine::Transform* canvas,
                       Game::GameTimeController* time, int layer);

    static QuestGiver* BuildGiver(const GiverSpot& spot, const engine::Vector3& at, int layer);
};

}  // namespace Mossgrove::Data::Levels
