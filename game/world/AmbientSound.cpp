/*
 * Keeps one looping source per sound layer at a level worked out from the place, the hour and the
 * distance to water. Create starts the loops already at the levels Target gives, and Update moves
 * each volume part of the way to a fresh Target every frame. Target reads the player, map and
 * clock and passes plain numbers to Mix, which touches no scene state. Levels, clips and sources
 * share the index order of the Layer enum.
 */
#include "game/world/AmbientSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/creatures/DayTimeController.h"
#include "game/sound/AmbientClips.h"

namespace Mossgrove::World {

AmbientSound::Levels AmbientSound::Mix(Area area, float daylight, float waterNear, float fallNear) {
    const float night = 1.f - daylight;
    Levels l{};
    // wind, birds, insects, frogs by place, by day
    struct Place {
        float wind, birds, insects, frogs;
    };
    // A row is picked by the numeric value of Area, so the rows must stay in the order of that
    // enum.
    static constexpr Place PLACES[AREA_COUNT] = {
        {0.25f, 0.45f, 0.15f, 0.f},   // meadow
        {0.12f, 0.8f, 0.1f, 0.f},     // forest
        {0.7f, 0.25f, 0.05f, 0.f},    // upland
        {0.3f, 0.35f, 0.1f, 0.15f},   // lake
        {0.2f, 0.5f, 0.1f, 0.1f},     // river
        {0.15f, 0.3f, 0.25f, 0.45f},  // marsh
    };
    const Place& p = PLACES[static_cast<int>(area)];
    l[Wind] = p.wind * (0.7f + 0.3f * night);
    l[Birds] = p.birds * daylight;
    // Crickets sing in the dark; frogs most of all at night.
    l[Insects] = std::min(1.f, p.insects + night * (area == Area::Upland ? 0.2f : 0.6f));
    // In the marsh this runs from 0.45 * 0.4 = 0.18 by day to 0.45 * 1.6 = 0.72 at night.
    l[Frogs] = std::min(1.f, p.frogs * (0.4f + 1.2f * night));
    l[Water] = std::clamp(0.6f * waterNear + 0.9f * fallNear, 0.f, 1.f);
    return l;
}

AmbientSound::Levels AmbientSound::Target() const {
    engine::Transform* p = player.get();
    // All levels are zero here, so Update fades the bed to silence once the player is gone.
    if (!p || !map) return Levels{};
    const engine::Vector3 at = p->position();
    // Distance to the shore, negative inside the lake radius; the clamp below turns that into a
    // nearness of 1.
    const float lake =
        std::hypot(at.x - map->lakeCenter().x, at.z - map->lakeCenter().z) - map->settings().lakeRadius;
    const float river = map->RiverDistance(at.x, at.z) - map->settings().riverWidth * 0.5f;
    const float water = std::min(lake, river);
    // Fades to nothing 35 from the nearer edge: at 7 away it is 1 - 0.2 = 0.8.
    const float waterNear = std::clamp(1.f - water / 35.f, 0.f, 1.f);
    float fallNear = 0.f;
    if (const Landmark* fall = map->FindLandmark(LandmarkKind::Waterfall))
        fallNear =
            std::clamp(1.f - std::hypot(at.x - fall->position.x, at.z - fall->position.z) / 70.f, 0.f, 1.f);
    const Game::DayTimeController* d = day.get();
    const float daylight = d ? Game::DayTimeController::Daylight(d->hour) : 1.f;
    return Mix(map->AreaAt(at.x, at.z), daylight, waterNear, fallNear);
}

AmbientSound* AmbientSound::Create(engine::Transform* player, Game::DayTimeController* day,
                                   std::shared_ptr<const WorldMap> map) {
    engine::GameObject* root = engine::GameObject::Create("Ambient Sound");
    auto* sound = root->AddComponent<AmbientSound>();
    sound->player.Reset(player);
    sound->day.Reset(day);
    sound->map = std::move(map);
    const Sound::AmbientClips& clips = Sound::AmbientClips::Get();
    // Must follow the Layer enum, which puts Water third, unlike the columns of the place table in
    // Mix.
    const engine::AudioClipPtr layers[LAYERS] = {clips.wind, clips.birds, clips.water, clips.insects,
                                                 clips.frogs};
    // Needs the player, day and map set above; without them the loops would start silent or at the
    // wrong hour.
    const Levels start = sound->Target();
    for (int i = 0; i < LAYERS; ++i) {
        engine::GameObject* go = engine::GameObject::Create(layers[i]->name());
        go->transform()->SetParent(root->transform(), false);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = layers[i];
        source->loop = true;
        source->volume = start[static_cast<std::size_t>(i)] * GAIN;
        source->Play();
        sound->sources[static_cast<std::size_t>(i)].Reset(source);
    }
    return sound;
}

void AmbientSound::Update() {
    const Levels target = Target();
    // Real time: the bed keeps breathing under a paused game.
    const float k = 1.f - std::exp(-engine::Time::unscaledDeltaTime / GLIDE * 2.f);
    // An exponential approach: after GLIDE seconds e^-2, about 14 percent, of the gap is left,
    // whatever the frame rate.
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (engine::AudioSource* s = sources[i].get()) s->volume += (target[i] * GAIN - s->volume) * k;
}

}  // namespace Mossgrove::World
