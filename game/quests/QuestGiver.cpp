/*
 * Turns the player's step into the trigger into a call to the quest controller. Whether the giver
 * is free is held in active_, and SetActive passes it on to the trigger, the marker and the glows.
 * A contact starts the cooldown, turns the figure and then hands over; Update runs the cooldown
 * down. The visibility callbacks stop the glows off screen and restart them only while the giver
 * is free.
 */
#include "game/quests/QuestGiver.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameState.h"
#include "game/quests/QuestController.h"

namespace Mossgrove::Data::Levels {

QuestGiver::QuestGiver(const QuestGiver& o)
    : Behaviour(o),
      giverCamera(o.giverCamera),
      questGiverTrigger(o.questGiverTrigger),
      billBoard(o.billBoard),
      glowFxParticles(o.glowFxParticles),
      glowFxParticles2(o.glowFxParticles2),
      giverGuyTransform(o.giverGuyTransform),
      questController(o.questController) {}

void QuestGiver::RemapReferences(const engine::CloneMap& map) {
    map.Remap(giverCamera);
    map.Remap(questGiverTrigger);
    map.Remap(billBoard);
    map.Remap(glowFxParticles);
    map.Remap(glowFxParticles2);
    map.Remap(giverGuyTransform);
    map.Remap(questController);
}

void QuestGiver::ChangeActiveStatus(bool status) {
    if (engine::Collider* c = questGiverTrigger.get()) c->SetEnabled(status);
    if (engine::GameObject* b = billBoard.get()) b->SetActive(status);
    for (engine::ParticleSystem* fx : {glowFxParticles.get(), glowFxParticles2.get()}) {
        if (!fx) continue;
        fx->gameObject()->SetActive(status);
        // A glow that is already playing is left to run on when the giver is set active again.
        if (status && !fx->isPlaying()) fx->Play();
    }
}

void QuestGiver::Start() {
    SetActive(true);
    if (!questController)
        if (Game::GameState* game = Game::GameState::instance.get()) questController = game->questController;
    takeQuestCooldownEnabled = false;
    cooldownLeft_ = 0.f;
}

void QuestGiver::Update() {
    if (!takeQuestCooldownEnabled) return;
    // At 0.02 seconds a frame the cooldown lasts about 50 frames.
    cooldownLeft_ -= engine::Time::deltaTime;
    if (cooldownLeft_ <= 0.f) takeQuestCooldownEnabled = false;
}

void QuestGiver::OnTriggerEnter(engine::Collider& other) {
    if (takeQuestCooldownEnabled || !active_) return;
    // The tag only has to contain the word, so "Player" and "PlayerHorse" would both pass.
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    // Set first: the proposal pauses the game, and the cooldown only runs once it is closed.
    takeQuestCooldownEnabled = true;
    cooldownLeft_ = COOLDOWN;
    if (engine::Transform* guy = giverGuyTransform.get()) {
        engine::Vector3 to = other.transform()->position() - guy->position();
        // Height is dropped so that the figure turns on the spot without tilting. Closer than
        // about 0.001 units on the ground there is no usable direction, and it keeps its old
        // rotation.
        to.y = 0.f;
        if (to.x * to.x + to.z * to.z > 1e-6f) guy->SetRotation(engine::Quat::LookRotation(to));
    }
    if (QuestController* c = questController.get()) c->PlayerNearQuestGiver(*this);
}

void QuestGiver::OnBecameVisible() {
    if (!active_) return;
    for (engine::ParticleSystem* fx : {glowFxParticles.get(), glowFxParticles2.get()})
        if (fx && !fx->isPlaying()) fx->Play();
}

void QuestGiver::OnBecameInvisible() {
    for (engine::ParticleSystem* fx : {glowFxParticles.get(), glowFxParticles2.get()})
        if (fx) fx->Stop();
}

}  // namespace Mossgrove::Data::Levels
