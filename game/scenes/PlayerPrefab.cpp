/*
 * Assembles the player's animal piece by piece on one inactive root: body and shape, physics,
 * locomotion, attack volumes, then the player logic and upgrade statistics. Shape chooses the
 * fourteen weights and ApplyShape writes them to the mesh; both work without Build, so a scene can
 * dress a plain animal the same way. Build returns raw pointers to the pieces for the caller to
 * wire up.
 */
#include "game/scenes/PlayerPrefab.h"

#include "engine/anim/Animator.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/flow/GameTimeController.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimalInput.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/player/PlayerSetup.h"
#include "game/scenes/WorldLayers.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {
void SetLayerRecursive(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLayerRecursive(c->gameObject(), layer);
}
}  // namespace

std::array<float, 14> PlayerPrefab::Shape(const PlayerSettings& ps) {
    std::array<float, 14> weights = ps.phenotype;
    Data::GameData* data = Data::GameData::Instance();
    if (!data || !data->customiztionData) return weights;
    const Menu::Customization::Phenotype& chosen = data->customiztionData->phenotype;
    // FIELDS[i].member is a pointer to member, so the order of FIELDS decides which chosen value
    // lands on which blend shape index. The table needs at least as many entries as there are
    // weights.
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = static_cast<float>(chosen.*(Menu::Customization::Phenotype::FIELDS[i].member));
    return weights;
}

void PlayerPrefab::ApplyShape(GameObject* animal, const std::array<float, 14>& weights) {
    // A null animal or one without a skinned mesh is left unchanged.
    auto* body = animal ? animal->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
    if (!body) return;
    for (std::size_t i = 0; i < weights.size(); ++i)
        body->SetBlendShapeWeight(static_cast<int>(i), weights[i]);
}

PlayerPrefab::Parts PlayerPrefab::Build(const WorldContent& c, const Vector3& position, float yaw,
                                        Game::GameTimeController* timeController) {
    const PlayerSettings& ps = c.player;
    const float size = ps.looks.size;
    Parts parts;
    GameObject* root = AnimalBuilder::Build(ps.looks, ps.name);
    // Off while it is assembled: every component wakes once, in order, with its values set.
    root->SetActive(false);
    parts.root = root;
    root->tag = "Player";
    // Runs before the attack volumes exist, so they keep the Effects layer they get further down.
    SetLayerRecursive(root, WorldLayers::Player);
    root->transform()->SetPosition(position);
    root->transform()->SetEulerAngles({0.f, yaw, 0.f});
    ApplyShape(root, Shape(ps));

    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f * size;
    capsule->height = 0.95f * size;
    // Half the height as the centre puts the capsule's bottom at the root's origin: size 2 gives
    // height 1.9 and centre 0.95, so it spans 0 to 1.9.
    capsule->center = Vector3(0.f, capsule->height * 0.5f, 0.f);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(ps.mass);
    // Steps the animation with physics, in time with the rigidbody on the same object.
    root->AddComponent<Animator>(AnimalAnimatorController::Build({}))
        ->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);

    auto* animal = root->AddComponent<AnimalController>();
    animal->walkSpeed.speed = ps.walkSpeed;
    animal->trotSpeed.speed = ps.trotSpeed;
    animal->runSpeed.speed = ps.runSpeed;
    animal->swimSpeed.speed = ps.swimSpeed;
    animal->jumpHeight = ps.jumpHeight;
    animal->life = ps.life;
    animal->groundLayers = WorldLayers::WalkableMask();
    parts.animal = animal;

    // The attack volumes first: SetupPlayer keeps volumes that are already there.
    for (int i = 1; i <= 4; ++i) {
        GameObject* t = GameObject::Create("AttackTrigger" + std::to_string(i));
        t->layer = WorldLayers::Effects;
        // Keeping the local pose makes the offsets below relative to the root. At size 1, volumes
        // 1 and 2 sit 0.6 up, 3 and 4 at 0.45, all of them 0.78 ahead.
        t->transform()->SetParent(root->transform(), false);
        // The jaws: in front of the head, a little lower for the low bites.
        t->transform()->SetLocalPosition(Vector3(0.f, (i <= 2 ? 0.6f : 0.45f) * size, 0.78f * size));
        auto* sphere = t->AddComponent<SphereCollider>();
        sphere->radius = ps.attackRadius * size;
        sphere->isTrigger = true;
        t->AddComponent<Game::PlayerAttackTrigger>()->index = i;
    }
    // Energy and its maximum take the same setting, so the player starts full.
    Game::PlayerParts player = Game::SetupPlayer(
        root,
        {.energy = ps.energy, .maxEnergy = ps.energy, .timeController = timeController, .tag = "Player"});
    parts.player = player.player;
    parts.input = player.input;
    parts.attackTriggers = player.attackTriggers;

    auto* upgrades = root->AddComponent<Menu::Upgrades::PlayerUpgrades>();
    upgrades->startLife = ps.startLife;
    upgrades->startAttackStrength = ps.startAttackStrength;
    upgrades->startHunterChanceToGetMoreFood = ps.startHunterChanceToGetMoreFood;
    parts.upgrades = upgrades;
    return parts;
}

}  // namespace Mossgrove::Scenes
