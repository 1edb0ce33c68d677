/*
 * Makes a bot's body edible between its death and its return to the pool. Dead switches the
 * trigger volume on; from then on trigger messages add the body to the food controller or withdraw
 * it, and Eaten passes the call on to the owning bot. OnEnable clears both flags and switches the
 * volume off, so a reused body starts as that of a living bot.
 */
#include "game/creatures/EatableBot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/creatures/AnimalBot.h"
#include "game/creatures/AnimalBotCoward.h"
#include "game/creatures/AnimalBotPeasful.h"
#include "game/creatures/FoodController.h"
#include "game/flow/GameState.h"

namespace Mossgrove::Game {

namespace {
bool IsPlayer(const engine::Collider& c) {
    return c.gameObject()->tag.find(EatableBot::TAG) != std::string::npos;
}

FoodController* Food() {
    GameState* state = GameState::instance.get();
    return state ? state->foodController.get() : nullptr;
}
}  // namespace

void EatableBot::RemapReferences(const engine::CloneMap& map) {
    map.Remap(anBot);
    map.Remap(cowBot);
    map.Remap(peBot);
}

void EatableBot::Awake() {
    // A slot filled beforehand wins over the search among the parents.
    if (anBot || cowBot || peBot) return;
    // The peaceful and the coward bot are no hostile bots, so one lookup per kind.
    if (auto* b = GetComponentInParent<AnimalBot>())
        anBot.Reset(b);
    else if (auto* c = GetComponentInParent<AnimalBotCoward>())
        cowBot.Reset(c);
    else if (auto* p = GetComponentInParent<AnimalBotPeasful>())
        peBot.Reset(p);
}

void EatableBot::OnEnable() {
    dead = false;
    playerInTrigger = false;
    if (engine::Collider* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
}

void EatableBot::OnDisable() {
    // Withdrawn whether or not it was offered, since FoodLost ignores a body that is not listed.
    // Otherwise the buttons would go on offering an inactive body.
    if (FoodController* food = Food()) food->FoodLost(this);
    playerInTrigger = false;
}

void EatableBot::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    playerInTrigger = true;
    if (dead)
        if (FoodController* food = Food()) food->FoodFound(this);
}

void EatableBot::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    playerInTrigger = false;
    if (dead)
        if (FoodController* food = Food()) food->FoodLost(this);
}

void EatableBot::Dead() {
    // Set before the volume is switched on, so an enter message finds the body already edible.
    dead = true;
    if (engine::Collider* volume = GetComponent<engine::Collider>()) volume->SetEnabled(true);
    // The volume's own enter message comes with the next physics step; FoodFound ignores a repeat.
    if (PlayerInVolume()) playerInTrigger = true;
    if (playerInTrigger)
        if (FoodController* food = Food()) food->FoodFound(this);
}

bool EatableBot::PlayerInVolume() const {
    const engine::Collider* volume = GetComponent<engine::Collider>();
    if (!volume || !volume->isActiveAndEnabled()) return false;
    const engine::Bounds box = volume->bounds();
    // A sphere is asked exactly; any other shape by the sphere round its box, then box against box.
    const auto* sphere = dynamic_cast<const engine::SphereCollider*>(volume);
    // A sphere's box reaches one radius along each axis, so a single extent is enough. For other
    // shapes the half diagonal encloses the whole box: extents (1, 2, 2) give 3.
    const float radius = sphere ? box.extents.x : glm::length(box.extents);
    for (engine::Collider* c : engine::Physics::OverlapSphere(box.center, radius, engine::Physics::AllLayers,
                                                              engine::QueryTriggerInteraction::Collide)) {
        if (c == volume || !IsPlayer(*c)) continue;
        if (sphere) return true;
        const engine::Bounds other = c->bounds();
        // Per axis, the distance between the centres less both half sizes: centres 3 apart with
        // half sizes 1 and 1 leave a gap of 1, so no overlap. Touching boxes, with a gap of 0,
        // count as overlapping.
        const engine::Vector3 gap = glm::abs(other.center - box.center) - (other.extents + box.extents);
        if (gap.x <= 0.f && gap.y <= 0.f && gap.z <= 0.f) return true;
    }
    return false;
}

void EatableBot::Eaten() {
    if (AnimalBot* b = anBot.get())
        b->Eaten();
    else if (AnimalBotCoward* c = cowBot.get())
        c->Eaten();
    else if (AnimalBotPeasful* p = peBot.get())
        p->Eaten();
}

}  // namespace Mossgrove::Game
