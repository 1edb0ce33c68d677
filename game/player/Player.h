#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/IDamagable.h"

namespace engine {
class AnimalController;
}

namespace Mossgrove::Game {

// The game's side of the player's animal, on the same object as its AnimalController: health is
// the controller's life (capped, never floored: below 0 is dead), energy drains while sprinting and
// comes back after a rest, the attack strength is the controller's. The HUD follows HealthChanged
// and EnergyChanged; the game's Dead event comes from the HUD, not from here.
class Player : public engine::Behaviour, public IDamagable {
public:
    float energy = 10.f;
    float maxEnergy = 10.f;
    float maxHealth = 0.f;  // the controller's life when the player wakes
    engine::Ref<engine::AnimalController> playerAnimal;
    // Set by the sprint gate of the player's input (PlayerAnimalInput) while it sprints.
    bool speedUpActivated = false;
    float lastTimeEnergyUsing = 0.f;  // seconds since the sprint last took energy

    std::vector<std::string> ATTACK_SNDS{"whoosh1", "whoosh2"};
    static constexpr const char* GET_HIT_SND = "getHit";
    static constexpr const char* JUMP_SND = "jump2";
    // Sprinting costs this much per second; a rest of ENERGY_REST_TIME brings it back at
    // ENERGY_REGEN per second.
    static constexpr float ENERGY_DRAIN = 1.f;
    static constexpr float ENERGY_REST_TIME = 2.f;
    static constexpr float ENERGY_REGEN = 2.5f;

    engine::Event<> HealthChanged;
    engine::Event<> EnergyChanged;

    Player() = default;
    Player(const Player&) = default;

    float Health() const;
    // Capped at maxHealth, no lower bound; raises HealthChanged.
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    // Heals to the new maximum without an event.
    void SetMaxHealth(float value);
    float Energy() const { return energy; }
    // Clamped to [0, maxEnergy]; raises EnergyChanged.
    void SetEnergy(float value);
    float MaxEnergy() const { return maxEnergy; }
    void SetMaxEnergy(float value) { maxEnergy = value; }
    // The controller's attack strength.
    float Damage() const;

    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform* Position() const override;
    bool IsDead() const override;

    // Called from the jump and attack animations' events.
    void PlayJumpSound();
    void OnAttackSnd();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace Mossgrove::Game
