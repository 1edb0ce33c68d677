/*
 * Turns the distance an animal covers over the ground into single step sounds. Update adds up
 * horizontal movement frame by frame, and once it reaches the Stride for the current speed it
 * plays the clip that GroundAt picks for the spot. Attach supplies the map and a child object with
 * its own source.
 */
#include "game/world/Footsteps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Mossgrove::World {

using Sound::Ground;

// The first match wins: water, then stone at a landmark, then the path, and only then the area's
// own ground. A path through the forest therefore sounds of sand, not leaves.
Ground Footsteps::GroundAt(const WorldMap& m, float x, float z) {
    const float h = m.HeightAt(x, z), water = m.settings().waterLevel;
    if (h < water + 0.05f) return Ground::Water;
    for (const Landmark& l : m.landmarks()) {
        const float d = std::hypot(x - l.position.x, z - l.position.z);
        if ((l.kind == LandmarkKind::Ruins && d < 7.f) || (l.kind == LandmarkKind::Lookout && d < 4.f))
            return Ground::Stone;
    }
    if (m.PathDistance(x, z) < m.settings().pathWidth * 0.5f) return Ground::Sand;
    switch (m.AreaAt(x, z)) {
        case Area::Forest:
            return Ground::Leaves;
        case Area::Upland:
            return m.SlopeAt(x, z) > 22.f ? Ground::Stone : Ground::Grass;
        case Area::Marsh:
            return Ground::Mud;
        case Area::Lake:
        case Area::River:
            return h < water + 1.5f ? Ground::Sand : Ground::Grass;
        case Area::Meadow:
            break;
    }
    return Ground::Grass;
}

float Footsteps::Stride(float speed) {
    // At 3 m/s a stride is 0.88 m; the limits take over below 0.625 m/s and above 7.5 m/s.
    return std::clamp(0.4f + 0.16f * speed, 0.5f, 1.6f);
}

Footsteps* Footsteps::Attach(engine::GameObject* animal, std::shared_ptr<const WorldMap> map) {
    auto* steps = animal->AddComponent<Footsteps>();
    steps->map = std::move(map);
    engine::GameObject* voice = engine::GameObject::Create("Footsteps Voice");
    voice->transform()->SetParent(animal->transform(), false);
    steps->source.Reset(voice->AddComponent<engine::AudioSource>());
    return steps;
}

void Footsteps::Update() {
    const float dt = engine::Time::deltaTime;
    const engine::Vector3 at = transform()->position();
    // The first frame has no earlier position to measure from, and a zero dt would break the
    // division by dt below. last_ is still refreshed, so movement during such frames is not
    // counted later.
    if (!started_ || dt <= 0.f || !map) {
        last_ = at;
        started_ = true;
        return;
    }
    engine::Vector3 moved = at - last_;
    last_ = at;
    moved.y = 0.f;
    // More than 5 m in one frame is taken as a change of place rather than walking, and adds
    // nothing to walked_.
    const float step = glm::length(moved);
    const float ground = map->HeightAt(at.x, at.z);
    // In the air (a jump) or afloat in deep water: no steps.
    if (step <= 0.f || step > 5.f || at.y > ground + 0.5f || map->IsUnderWater(at.x, at.z)) return;
    walked_ += step;
    if (walked_ < Stride(step / dt)) return;
    // Any overshoot is dropped, so a frame makes at most one step.
    walked_ = 0.f;
    engine::AudioSource* s = source.get();
    if (!s) return;
    // A xorshift generator: its state must never be zero, or it would stay zero. The top 24 bits
    // give r from 0 to just under 1, so pitch varies from 0.88 to 1.12.
    dice_ ^= dice_ << 13;
    dice_ ^= dice_ >> 17;
    dice_ ^= dice_ << 5;
    const float r = static_cast<float>(dice_ >> 8) / static_cast<float>(1u << 24);
    s->pitch = 0.88f + 0.24f * r;
    s->PlayOneShot(Sound::AmbientClips::Get().steps[static_cast<int>(GroundAt(*map, at.x, at.z))],
                   VOLUME * (0.8f + 0.4f * r));
    ++stepsTaken;
}

}  // namespace Mossgrove::World
