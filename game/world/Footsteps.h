#pragma once
// The player's footsteps: a soft step every stride on the ground underfoot, rustling grass,
// crackling forest litter, knocking stone, squelching mud, hissing sand or splashing shallows.
// Strides lengthen with speed; swimming and standing make none.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/scenes/WorldMap.h"
#include "game/sound/AmbientClips.h"

namespace Mossgrove::World {

class Footsteps : public engine::Behaviour {
public:
    static constexpr float VOLUME = 0.35f;

    std::shared_ptr<const WorldMap> map;
    engine::Ref<engine::AudioSource> source;

    static Sound::Ground GroundAt(const WorldMap& map, float x, float z);
    // Metres between steps at a speed (m/s).
    static float Stride(float speed);

    // On the player's animal, with its own voice so steps never take an effect's.
    static Footsteps* Attach(engine::GameObject* animal, std::shared_ptr<const WorldMap> map);

    void Update() override;

    int stepsTaken = 0;

private:
    engine::Vector3 last_{0.f};
    bool started_ = false;
    float walked_ = 0.f;
    std::uint32_t dice_ = 0x9E3779B9u;
};

}  // namespace Mossgrove::World
