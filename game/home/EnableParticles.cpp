/*
 * Starts and stops a list of effects on visibility callbacks; empty references are skipped, and an
 * effect already playing is not started again.
 */
#include "game/home/EnableParticles.h"

#include "engine/render/ParticleSystem.h"

namespace Mossgrove::Data::Home {

void EnableParticles::OnBecameVisible() {
    for (auto& ref : particles)
        if (engine::ParticleSystem* p = ref.get(); p && !p->isPlaying()) p->Play();
}

void EnableParticles::OnBecameInvisible() {
    for (auto& ref : particles)
        if (engine::ParticleSystem* p = ref.get()) p->Stop();
}

}  // namespace Mossgrove::Data::Home
