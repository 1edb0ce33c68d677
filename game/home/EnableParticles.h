#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Mossgrove::Data::Home {

// Runs its particle effects only while its object is seen by some camera.
class EnableParticles : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    EnableParticles() = default;
    EnableParticles(const EnableParticles& o) : Behaviour(o), particles(o.particles) {}

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        for (auto& p : particles) map.Remap(p);
    }
};

}  // namespace Mossgrove::Data::Home
