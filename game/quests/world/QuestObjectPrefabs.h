#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/quests/world/QuestObjectPlan.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Mossgrove::Scenes {
struct WorldContent;
}
namespace Mossgrove::Data::Levels {
class LevelData;
class QuestController;
}  // namespace Mossgrove::Data::Levels

namespace Mossgrove::Quests {

// Makes the live objects of a quest by the names its level lists: a race, an item hunt, a trail,
// a companion, a prop... laid out round the giver who handed the quest out.
class QuestObjectPrefabs {
public:
    struct Context {
        const Scenes::WorldContent* content = nullptr;  // the animals' looks
        engine::Vector3 giver{0.f};
        engine::Vector3 ahead{0.f, 0.f, 1.f};  // the heading tried first
        int sightMask = 0;                     // what blocks the giver's view
    };

    // The quest object of spec, active, or null for a kind it cannot make.
    static engine::GameObject* Build(const QuestObjectPlan& spec, const Context& context);

    // Every template a level names must be among specs; throws ContentError naming levels.json and
    // the level's field otherwise.
    static void Check(const Data::Levels::LevelData& levels, const std::vector<QuestObjectPlan>& specs);
    // Makes the controller build the quests' objects from specs, round whichever giver handed the
    // quest out (the player when none did).
    static void Install(Data::Levels::QuestController& controller, std::vector<QuestObjectPlan> specs,
                        std::shared_ptr<const Scenes::WorldContent> content, int sightMask);
};

}  // namespace Mossgrove::Quests
