/*
 * Assembles creature and food templates from components. For a creature, the root gets its
 * collider, agent, animator and timer, then the bot class that matches the kind, filled from the
 * description. A child object carries the edible trigger and a typed reference back to that bot,
 * and a health bar is attached on request. Food is a single object with a visible mesh and a
 * trigger.
 */
#include "game/creatures/BotPrefab.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "game/creatures/AnimalBot.h"
#include "game/creatures/AnimalBotCoward.h"
#include "game/creatures/AnimalBotCowardQuest.h"
#include "game/creatures/AnimalBotPeasful.h"
#include "game/creatures/AnimalBotPeasfulQuest.h"
#include "game/creatures/AnimalBotQuest.h"
#include "game/creatures/BotAnimatorController.h"
#include "game/creatures/Eatable.h"
#include "game/creatures/EatableBot.h"
#include "game/creatures/HealthBar.h"
#include "game/utils/Timer.h"

namespace Mossgrove::Game {

namespace {
// Maps a kind to its bot class. The caller writes through the result without a check, so each new
// BotKind needs a case here as well as in the switch that links the eatable.
AnimalBotCore* AddBot(engine::GameObject* go, BotKind kind) {
    switch (kind) {
        case BotKind::Hostile:
            return go->AddComponent<AnimalBot>();
        case BotKind::Coward:
            return go->AddComponent<AnimalBotCoward>();
        case BotKind::Peaceful:
            return go->AddComponent<AnimalBotPeasful>();
        case BotKind::HostileQuest:
            return go->AddComponent<AnimalBotQuest>();
        case BotKind::CowardQuest:
            return go->AddComponent<AnimalBotCowardQuest>();
        case BotKind::PeacefulQuest:
            return go->AddComponent<AnimalBotPeasfulQuest>();
    }
    return nullptr;
}
}  // namespace

engine::GameObject* BuildBotPrefab(const BotPrefabDesc& desc) {
    auto* go = engine::GameObject::Create(desc.name);
    go->layer = desc.layer;
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = desc.bodyRadius;
    capsule->height = desc.bodyHeight;
    // The root's origin lies at the feet: a height of 1 puts the centre at 0.5, so the capsule
    // stands from 0 to 1.
    capsule->center = engine::Vector3(0.f, desc.bodyHeight * 0.5f, 0.f);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->radius = desc.bodyRadius;
    agent->height = desc.bodyHeight;
    agent->speed = desc.speed;
    // One mask serves both as the agent's navigation areas and as the bot's ground layers, so the
    // two numberings must agree.
    agent->areaMask = desc.groundMask;
    go->AddComponent<engine::Animator>(BotAnimatorController::Default());
    go->AddComponent<Utils::Timer>();

    AnimalBotCore* bot = AddBot(go, desc.kind);
    bot->groundMask = desc.groundMask;
    bot->waterMask = desc.waterMask;
    bot->speed = desc.speed;
    bot->health = desc.health;
    bot->damage = desc.damage;
    bot->xp = desc.xp;
    bot->attackRangeDist = desc.attackRangeDist;
    bot->pursueRangeDist = desc.pursueRangeDist;
    bot->soundOnGetHit = desc.soundOnGetHit;
    bot->soundOnDie = desc.soundOnDie;

    auto* body = engine::GameObject::Create("Body");
    body->layer = desc.layer;
    // With false the child keeps its local values, so the position set next is relative to the
    // root.
    body->transform()->SetParent(go->transform(), false);
    body->transform()->SetLocalPosition(engine::Vector3(0.f, desc.bodyHeight * 0.5f, 0.f));
    auto* reach = body->AddComponent<engine::SphereCollider>();
    // Measured from the middle of the body, so the reach at foot level is a little shorter: radius
    // 1.5 at height 0.5 gives about 1.41.
    reach->radius = desc.eatRadius;
    reach->isTrigger = true;
    auto* eatable = body->AddComponent<EatableBot>();
    // Sets the one reference that fits the kind. The casts are unchecked and rely on AddBot having
    // made that class; a quest bot derives from its plain counterpart, so each pair shares a case.
    switch (desc.kind) {
        case BotKind::Hostile:
        case BotKind::HostileQuest:
            eatable->anBot.Reset(static_cast<AnimalBot*>(bot));
            break;
        case BotKind::Coward:
        case BotKind::CowardQuest:
            eatable->cowBot.Reset(static_cast<AnimalBotCoward*>(bot));
            break;
        case BotKind::Peaceful:
        case BotKind::PeacefulQuest:
            eatable->peBot.Reset(static_cast<AnimalBotPeasful*>(bot));
            break;
    }

    // The last argument scales with the body: a radius of 0.4 passes 1.0.
    if (desc.healthBar) HealthBar::Create(go->transform(), desc.healthBarHeight, desc.bodyRadius * 2.5f);
    return go;
}

engine::GameObject* BuildFoodPrefab(const std::string& name, float reach, int layer) {
    auto* go = engine::GameObject::Create(name);
    go->layer = layer;
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->radius = reach;
    trigger->isTrigger = true;
    go->AddComponent<engine::MeshFilter>(engine::ProceduralMeshes::Sphere(0.25f, 12, 8));
    // A new material for each template, so recolouring one food item leaves the others alone.
    auto material = std::make_shared<engine::Material>();
    material->SetColor(engine::Color{0.75f, 0.3f, 0.2f, 1.f});
    go->AddComponent<engine::MeshRenderer>(material);
    go->AddComponent<Eatable>();
    return go;
}

}  // namespace Mossgrove::Game
