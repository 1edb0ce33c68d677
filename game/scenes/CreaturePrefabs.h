#pragma once
// The object pool's templates of the open world: one animal bot per species (its own looks,
// size, speed, health and experience, with its edible body and health bar), the food items and
// the two popups. Templates outlive scenes, so they are made once per engine.
#include "game/family/FamilyPrefabs.h"
#include "game/scenes/GameContent.h"

namespace engine {
class GameObject;
}

namespace Mossgrove::Scenes {

struct CreaturePrefabs {
    // Registers every template the content names that the pool does not have yet.
    static void Register(const WorldContent& content);

    static engine::GameObject* BuildBot(const SpeciesSettings& species);
    // The mate and baby templates ("Consort", "Baby"): the player's own animal, quick enough to
    // keep up with it.
    static Family::FamilyMemberDesc FamilyMember(const WorldContent& content);
    static engine::GameObject* BuildFood(const FoodSettings& food);
    // "Popup" (damage numbers and other texts) and "PopupXp" (experience, with a star).
    static engine::GameObject* BuildPopup(bool experience, const GameSettings& settings);
};

}  // namespace Mossgrove::Scenes
