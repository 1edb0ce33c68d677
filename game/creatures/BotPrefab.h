#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Mossgrove::Game {

enum class BotKind { Hostile, Coward, Peaceful, HostileQuest, CowardQuest, PeacefulQuest };

// The editor values of one animal bot template and the shape of its parts.
struct BotPrefabDesc {
    std::string name = "Wolf";  // the pool name, and so the name in kill reports
    BotKind kind = BotKind::Hostile;
    int layer = 0;
    int groundMask = 1;  // layers (and navigation areas) it walks on
    int waterMask = 0;
    float speed = 2.f;
    float health = 10.f;
    float damage = 2.f;
    int xp = 10;
    float attackRangeDist = 2.f;  // the coward's flight distance
    float pursueRangeDist = 15.f;
    std::vector<std::string> soundOnGetHit{"get_hit"};
    std::vector<std::string> soundOnDie{"get_hit"};
    // Body: a capsule on the bot's own object (what the player's attack volumes touch).
    float bodyRadius = 0.4f;
    float bodyHeight = 1.f;
    // The edible part: a trigger sphere on a child, reaching this far from the bot's centre.
    float eatRadius = 1.5f;
    bool healthBar = true;
    float healthBarHeight = 1.6f;
};

// Builds a bot object the way the game's templates look (made inside an engine::PrefabScope it is
// a template for the object pool):
//   root  [layer]   CapsuleCollider, NavMeshAgent, Animator (BotAnimatorController), Timer, the bot
//   +- "Body"       SphereCollider (trigger), EatableBot
//   +- "HealthBar"  MeshRenderer quad, HealthBar, with its fill under "Pivot"
engine::GameObject* BuildBotPrefab(const BotPrefabDesc& desc);

// A food item template: a small visible lump with a trigger sphere of `reach` and an Eatable.
engine::GameObject* BuildFoodPrefab(const std::string& name, float reach = 1.2f, int layer = 0);

}  // namespace Mossgrove::Game
