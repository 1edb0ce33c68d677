/*
 * Assembles the player on an existing animal in one pass. The Player goes on first because the
 * input and the attack volumes refer to it, then the controller's events are joined to the sounds
 * and the aim assist. The animal stays switched off until the references are in place, and the
 * controller looks for its attack volumes last.
 */
#include "game/player/PlayerSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/flow/GameTimeController.h"
#include "game/player/Player.h"
#include "game/player/PlayerAimAssist.h"
#include "game/player/PlayerAnimalInput.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/player/PlayerFixAnimalFall.h"

namespace Mossgrove::Game {

PlayerParts SetupPlayer(engine::GameObject* animal, const PlayerSetupDesc& desc) {
    PlayerParts parts;
    if (!animal) return parts;
    auto* controller = animal->GetComponent<engine::AnimalController>();
    // Checked before anything is changed, so a failed setup leaves the animal as it was and
    // returns parts that are all null.
    if (!controller) {
        engine::Debug::LogError("SetupPlayer: " + animal->name + " has no AnimalController");
        return parts;
    }
    // The earlier state is put back at the end, so an animal that was handed over switched off
    // stays off.
    const bool wasActive = animal->activeSelf();
    animal->SetActive(false);
    animal->tag = desc.tag;

    parts.player = animal->AddComponent<Player>();
    parts.player->energy = desc.energy;
    parts.player->maxEnergy = desc.maxEnergy;
    // When the player wakes it takes maxHealth from this controller's life, so a different
    // starting life has to be set before the animal is switched on.
    parts.player->playerAnimal.Reset(controller);

    // The plain input of the locomotion package would feed the controller a second time.
    if (auto* plain = animal->GetComponent<engine::AnimalInput>();
        plain && !dynamic_cast<PlayerAnimalInput*>(plain))
        engine::Destroy(plain);
    parts.input = animal->AddComponent<PlayerAnimalInput>();
    parts.input->player.Reset(parts.player);

    // Volumes are matched by index, not by name. If the animal brings 1 and 3, only 2 and 4 are
    // built; if two share an index, the last one found is used.
    auto existing = animal->GetComponentsInChildren<PlayerAttackTrigger>(true);
    for (int i = 1; i <= 4; ++i) {
        PlayerAttackTrigger* volume = nullptr;
        for (PlayerAttackTrigger* t : existing)
            if (t->index == i) volume = t;
        if (!volume) {
            auto* go = engine::GameObject::Create("AttackTrigger" + std::to_string(i));
            go->layer = animal->layer;
            go->transform()->SetParent(animal->transform(), false);
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->size = desc.attackVolumeSize;
            box->center = desc.attackVolumeCenter;
            box->isTrigger = true;
            volume = go->AddComponent<PlayerAttackTrigger>();
            volume->index = i;
        }
        // Kept volumes are pointed at the new Player too, so their hits deal its Damage.
        volume->player.Reset(parts.player);
        // Indices run from 1 to 4 and slots from 0 to 3, so volume 4 lands in slot 3.
        parts.attackTriggers[static_cast<std::size_t>(i - 1)] = volume;
    }

    // The jump and attack sounds follow the controller's own jump and attack starts.
    Player* player = parts.player;
    controller->Jumped.Add(player, &Player::PlayJumpSound);
    controller->AttackStarted.AddOwned(player, [player](int) { player->OnAttackSnd(); });
    parts.aimAssist = animal->AddComponent<PlayerAimAssist>();
    parts.aimAssist->animal.Reset(controller);
    // A Ref: the assist may be removed from the animal while the controller lives on.
    controller->AttackStarted.AddOwned(parts.aimAssist,
                                       [aim = engine::Ref<PlayerAimAssist>(parts.aimAssist)](int) {
                                           if (PlayerAimAssist* a = aim.get()) a->OnAttackStarted();
                                       });

    // Bots keep out of the player's body: a chase ends at its edge, an overlap is pushed out.
    if (auto* capsule = animal->GetComponent<engine::CapsuleCollider>()) {
        // The capsule's measurements are copied once; resizing the capsule later does not resize
        // the obstacle.
        parts.body = animal->AddComponent<engine::NavMeshObstacle>();
        parts.body->radius = capsule->radius;
        parts.body->height = capsule->height;
        parts.body->center = capsule->center;
    }

    parts.fixFall = animal->AddComponent<PlayerFixAnimalFall>();
    parts.fixFall->animal.Reset(controller);
    // A null here leaves the Ref empty, and the component's Awake then searches the scene. It has
    // to be set before the switch-on below, as that Awake also subscribes.
    parts.fixFall->timeController.Reset(desc.timeController);

    animal->SetActive(wasActive);
    // The controller was on the animal before the volumes were, so it has to refresh its list once
    // all four exist.
    controller->RefreshAttackTriggers();
    return parts;
}

}  // namespace Mossgrove::Game
