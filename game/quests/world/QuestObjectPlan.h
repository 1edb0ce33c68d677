#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Mossgrove::Data {
class ContentNode;
}

namespace Mossgrove::Quests {

// One named quest object a level places while it runs ("objects" of quests.json). Spots are
// offsets from the giver in metres: x to the right, z ahead; the whole layout turns round the giver
// to where it can be walked (QuestSite).
struct QuestObjectPlan {
    enum class Kind { Race, Collect, Knock, Place, Trail, Companion, Runner, Balloon, Cart, Bucket, Night };

    std::string name;
    Kind kind = Kind::Collect;
    std::vector<engine::Vector2> spots;   // checkpoints, items, footprint groups, loop points, foes
    std::vector<engine::Vector2> extras;  // a race's energy pickups
    engine::Vector2 start{0.f, 4.f};      // a race's start line; a placing quest's zone
    bool hasGoal = false;
    engine::Vector2 goal{0.f};                   // the point a trail or a prop is taken to
    std::vector<std::string> animals;            // a race's contestants, the companion, the runner (species)
    std::string enemy;                           // the species a companion quest sets against the player
    std::string item;                            // item name reported by what is collected or placed
    std::string look = "mushroom";               // how an item looks: mushroom, feather, pot, log, sapling
    std::string caption = "quest.place.button";  // a placing button's caption key
    float speed = 5.f;                           // m/s at a run of the race's or runner's animals
    float walkRate = 0.f;                        // > 0: a WalkModifier of this rate rides with the race
    bool swim = false;                           // a SwimModifier rides with the race

    static const char* KindName(Kind kind);
    // {"objects": [{"name", "kind", ...}]}; no objects is fine. Throws ContentError naming the file
    // and the field.
    static std::vector<QuestObjectPlan> FromContent(const Data::ContentNode& root);
};

}  // namespace Mossgrove::Quests
