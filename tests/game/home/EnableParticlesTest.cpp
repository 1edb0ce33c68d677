/*
 * Checks that EnableParticles starts its listed effects when its object becomes visible and stops
 * them when it goes out of sight, passing over empty and destroyed entries.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/home/EnableParticles.h"

namespace {

class EnableParticlesTest : public enginetest::EngineTest {};

TEST_F(EnableParticlesTest, EffectsRunOnlyWhileTheirObjectIsSeen) {
    auto* go = engine::GameObject::Create("Marker");
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::ParticleSystem>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::ParticleSystem>();
    // Keeps the starting states in the test's hands: one stopped, one running.
    a->playOnAwake = b->playOnAwake = false;
    a->Stop();
    b->Play();  // already running: left as it is
    auto* enable = go->AddComponent<Mossgrove::Data::Home::EnableParticles>();
    enable->particles = {engine::Ref<engine::ParticleSystem>(a), engine::Ref<engine::ParticleSystem>(b),
                         engine::Ref<engine::ParticleSystem>()};
    enable->OnBecameVisible();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    enable->OnBecameInvisible();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    engine::Destroy(a->gameObject());
    // Lets the destruction take effect before the list is walked again.
    Step();
    enable->OnBecameVisible();  // a destroyed effect is skipped
    // The destroyed effect stands first in the list, so this one playing shows the walk went on
    // past it.
    EXPECT_TRUE(b->isPlaying());
}

}  // namespace
