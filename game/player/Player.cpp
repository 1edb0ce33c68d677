/*
 * Keeps the player's health, energy and sounds. Health has no store of its own: reads and writes
 * go through the controller's life, so a hit runs from GetHit through SetHealth to HealthChanged.
 * Energy lives here, and Update moves it each frame according to speedUpActivated, which the input
 * sets.
 */
#include "game/player/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMesh.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Game {

namespace {
void PlaySound(const std::string& name, float volume, float pitch) {
    if (Sound::SoundController* sound = Sound::SoundController::Instance()) sound->Play(name, volume, pitch);
}
}  // namespace

void Player::Awake() {
    playerAnimal.Reset(GetComponent<engine::AnimalController>());
    // The controller's life has to be set before this runs, as it becomes the cap that SetHealth
    // applies.
    if (playerAnimal) maxHealth = playerAnimal->life;
}

float Player::Health() const {
    return playerAnimal ? playerAnimal->life : 0.f;
}

void Player::SetHealth(float value) {
    if (engine::AnimalController* animal = playerAnimal.get()) {
        animal->life = value;
        if (animal->life > maxHealth) animal->life = maxHealth;
    }
    HealthChanged.Invoke();
}

void Player::SetMaxHealth(float value) {
    maxHealth = value;
    if (playerAnimal) playerAnimal->life = value;
}

void Player::SetEnergy(float value) {
    energy = value < 0.f ? 0.f : (value > maxEnergy ? maxEnergy : value);
    EnergyChanged.Invoke();
}

float Player::Damage() const {
    return playerAnimal ? playerAnimal->attackStrength : 0.f;
}

engine::Transform* Player::Position() const {
    return transform();
}

bool Player::IsDead() const {
    return Health() <= 0.f;
}

void Player::GetHit(IDamagable* damager, float damage) {
    (void)damager;
    SetHealth(Health() - damage);
    PlaySound(GET_HIT_SND, engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
}

void Player::PlayJumpSound() {
    PlaySound(JUMP_SND, engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
}

void Player::OnAttackSnd() {
    if (ATTACK_SNDS.empty()) return;
    // The upper bound is exclusive, so two names give index 0 or 1. The empty list has to be
    // turned away first, as it has no valid index.
    const std::string& name = ATTACK_SNDS[engine::Random::Range(0, static_cast<int>(ATTACK_SNDS.size()))];
    PlaySound(name, engine::Random::Range(0.5f, 0.7f), engine::Random::Range(0.8f, 1.2f));
}

void Player::Update() {
    const float dt = engine::Time::deltaTime;
    engine::NavMesh::SetDetailCentre(transform()->position());
    // The rest is counted from the last sprinting frame, which puts it back to 0. After a drain
    // from 10 to 2, nothing comes back until more than 2 s have passed; then 2.5 per second
    // refills the 8 in about 3.2 s.
    lastTimeEnergyUsing += dt;
    if (speedUpActivated) {
        SetEnergy(energy - ENERGY_DRAIN * dt);
        lastTimeEnergyUsing = 0.f;
    } else if (lastTimeEnergyUsing > ENERGY_REST_TIME) {
        SetEnergy(energy + ENERGY_REGEN * dt);
    }
}

void Player::OnDisable() {
    StopAllCoroutines();
}

}  // namespace Mossgrove::Game
