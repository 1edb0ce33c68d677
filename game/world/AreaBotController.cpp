/*
 * Chooses which species the spawner draws, how many animals it aims for and where one may appear.
 * SpawnNames builds a weighted list from the area under the player and the player's level, and
 * Update sets the count from the same level. When the map, the player or the residents are
 * missing, the inherited botNames are used instead.
 */
#include "game/world/AreaBotController.h"

#include <algorithm>
#include <cmath>

#include "game/data/GameData.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::World {

namespace {

int PlayerLevel() {
    Data::GameData* data = Data::GameData::Instance();
    if (!data || !data->skillData) return 1;
    const auto player = data->skillData->GetPlayerStats();
    return player ? std::max(1, player->Level()) : 1;
}

}  // namespace

std::vector<std::string> AreaBotController::NamesFor(const std::vector<Resident>& residents, Area area,
                                                     int playerLevel) {
    auto lives = [area](const Resident& r) {
        return std::find(r.areas.begin(), r.areas.end(), area) != r.areas.end();
    };
    // Looks at place only, not level: if all the locals are too far above the player the result is
    // empty, and SpawnNames falls back to botNames.
    const bool anyHere = std::any_of(residents.begin(), residents.end(), lives);
    std::vector<std::string> names;
    for (const Resident& r : residents) {
        if (anyHere && !lives(r)) continue;
        const int gap = r.level - playerLevel;
        if (gap > MAX_LEVEL_AHEAD) continue;
        // For a player at level 5, species of levels 4 to 6 weigh 4, level 3 weighs 2, levels 7
        // and 8 weigh 1, and level 9 is already left out.
        const int weight = std::abs(gap) <= 1 ? 4 : gap < 0 ? 2 : 1;
        names.insert(names.end(), static_cast<std::size_t>(weight), r.name);
    }
    return names;
}

int AreaBotController::CountFor(int base, float perLevel, int maxExtra, int playerLevel) {
    // With base 10, 0.5 per level and a maximum of 6 extra, level 6 gives floor(2.5) = 2, so 12
    // animals; from level 13 on it stays at 16.
    const int extra =
        static_cast<int>(std::floor(perLevel * static_cast<float>(std::max(0, playerLevel - 1))));
    return base + std::clamp(extra, 0, std::max(0, maxExtra));
}

const std::vector<std::string>& AreaBotController::SpawnNames() const {
    engine::Transform* p = player.get();
    if (!map || !p || residents.empty()) return botNames;
    const engine::Vector3 at = p->position();
    // The caller gets a reference to this cache, so its contents change with the next call.
    names_ = NamesFor(residents, map->AreaAt(at.x, at.z), PlayerLevel());
    return names_.empty() ? botNames : names_;
}

bool AreaBotController::AllowSpawnAt(const engine::Vector3& position) const {
    engine::Transform* p = player.get();
    if (!map || !p) return true;
    // The world's animals live in the world: none in a place beyond it (the den's sub-level).
    if (!map->Contains(position.x, position.z) || !map->Contains(p->position().x, p->position().z))
        return false;
    return std::fabs(position.y - p->position().y) < MAX_HEIGHT_GAP &&
           map->SlopeAt(position.x, position.z) < MAX_SLOPE;
}

void AreaBotController::Update() {
    // Rewritten on every update, so a lasting change belongs in baseObjectCount, not in
    // maxObjectCount.
    maxObjectCount = CountFor(baseObjectCount, extraPerLevel, maxExtra, PlayerLevel());
}

}  // namespace Mossgrove::World
