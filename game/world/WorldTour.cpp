/*
 * Moves the player through a planned list of places and hours and can print the frame rate
 * measured at each. Parse or BenchmarkPlan yields the stops, which must be in the static plan
 * before AttachIfPlanned runs. Update then counts frames, calls Report for the stop that is ending
 * and GoTo for the next one. ViewOf turns a place name into a standing point and a yaw, mostly
 * through Facing, which keeps the point out of the water where it can.
 */
#include "game/world/WorldTour.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ThirdPersonCamera.h"
#include "game/creatures/Bot.h"
#include "game/creatures/BotController.h"
#include "game/creatures/DayTimeController.h"
#include "game/scenes/WorldMap.h"

namespace Mossgrove::World {

using engine::Vector3;

namespace {

// Exactly one of area and landmark is set in a row. ViewOf reads the area without a check when
// there is no landmark, so a row with neither would be undefined behaviour.
struct Place {
    const char* name;
    std::optional<Area> area;
    std::optional<LandmarkKind> landmark;
};

constexpr Place PLACES[] = {
    {"meadow", Area::Meadow, std::nullopt},
    {"forest", Area::Forest, std::nullopt},
    {"upland", Area::Upland, std::nullopt},
    {"lake", Area::Lake, std::nullopt},
    {"river", Area::River, std::nullopt},
    {"marsh", Area::Marsh, std::nullopt},
    {"greatTree", std::nullopt, LandmarkKind::GreatTree},
    {"rockArch", std::nullopt, LandmarkKind::RockArch},
    {"ruins", std::nullopt, LandmarkKind::Ruins},
    {"lookout", std::nullopt, LandmarkKind::Lookout},
    {"waterfall", std::nullopt, LandmarkKind::Waterfall},
};

// Yaw 0 looks along +z and 90 along +x, hence x comes before z in atan2.
float YawTowards(const Vector3& from, const Vector3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
}

// A dry spot `distance` from `target` on the side of `from`, looking at the target.
Viewpoint Facing(const WorldMap& m, const Vector3& target, const Vector3& from, float distance) {
    Vector3 dir = from - target;
    dir.y = 0.f;
    // When both points share the same x and z there is no direction to normalise, so +z stands in
    // and a division by zero is avoided.
    dir = glm::length(dir) > 0.01f ? dir / glm::length(dir) : Vector3(0.f, 0.f, 1.f);
    Vector3 p = target + dir * distance;
    // Backs away from the target in steps of 4, at most 24 times or 96 in all; if it is still wet
    // there, that last spot is used.
    for (int k = 0; k < 24 && m.IsUnderWater(p.x, p.z); ++k) p += dir * 4.f;
    p.y = m.HeightAt(p.x, p.z);
    return {p, YawTowards(p, target)};
}

}  // namespace

std::optional<TourStop> WorldTour::Parse(const std::string& text) {
    TourStop stop;
    const auto at = text.find('@');
    stop.place = text.substr(0, at);
    if (at != std::string::npos) {
        try {
            std::size_t used = 0;
            stop.hour = std::stof(text.substr(at + 1), &used);
            // The number must fill all the text after the @: in "forest@22x" stof reads two of
            // three characters, so it is refused. Text with no number, or one out of range, makes
            // stof throw and ends in the catch.
            if (used != text.size() - at - 1) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
        // Written as a negated range so that nan, which fails both comparisons, is refused too. 24
        // is out; midnight is 0.
        if (!(stop.hour >= 0.f && stop.hour < 24.f)) return std::nullopt;
    }
    for (const Place& p : PLACES)
        if (stop.place == p.name) return stop;
    return std::nullopt;
}

std::vector<std::string> WorldTour::PlaceNames() {
    std::vector<std::string> names;
    for (const Place& p : PLACES) names.emplace_back(p.name);
    return names;
}

std::vector<TourStop> WorldTour::BenchmarkPlan() {
    std::vector<TourStop> plan;
    // Seven places at 13 h, then the same seven at 23 h, 14 stops in all; the lookout is the only
    // landmark among them. These names skip Parse, so they must match PLACES exactly.
    for (float hour : {13.f, 23.f})
        for (const char* place : {"meadow", "forest", "upland", "lake", "river", "marsh", "lookout"})
            plan.push_back({place, hour});
    return plan;
}

std::optional<Viewpoint> WorldTour::ViewOf(const WorldMap& m, const std::string& name) {
    const Vector3 start = m.spawnPoint();
    for (const Place& p : PLACES) {
        if (name != p.name) continue;
        if (p.landmark) {
            const Landmark* l = m.FindLandmark(*p.landmark);
            if (!l) return std::nullopt;
            if (*p.landmark == LandmarkKind::Lookout) {
                // On the cairn's edge, looking out over the world towards the start.
                Vector3 at = l->position +
                             glm::normalize(Vector3(start.x - l->position.x, 0.f, start.z - l->position.z)) *
                                 (m.settings().uplandRadius * 0.8f);
                // The height is read after the sideways shift, since the ground there differs from
                // that at the landmark itself.
                at.y = m.HeightAt(at.x, at.z);
                return Viewpoint{at, YawTowards(at, start)};
            }
            return Facing(m, l->position, start, *p.landmark == LandmarkKind::GreatTree ? 22.f : 18.f);
        }
        switch (*p.area) {
            case Area::Meadow: {
                // Among the flowers, on the way from the start to the ruins.
                const Landmark* ruins = m.FindLandmark(LandmarkKind::Ruins);
                if (!ruins) return Viewpoint{start, 0.f};
                // Tries 30, 35 and so on up to 85 from the ruins towards the start. The area is
                // checked at the returned position because Facing may have moved it further out to
                // escape water.
                for (float d = 30.f; d < 90.f; d += 5.f) {
                    const Viewpoint v = Facing(m, ruins->position, start, d);
                    if (m.AreaAt(v.position.x, v.position.z) == Area::Meadow) return v;
                }
                return Facing(m, ruins->position, start, 30.f);
            }
            case Area::Forest:
                return Facing(m, m.forestCenter(), start, 35.f);
            case Area::Upland: {
                const Landmark* arch = m.FindLandmark(LandmarkKind::RockArch);
                // The arch is seen from the side of the upland's centre; without an arch the view
                // is of the centre itself.
                return arch ? Facing(m, arch->position, m.uplandCenter(), 16.f)
                            : Facing(m, m.uplandCenter(), start, 30.f);
            }
            case Area::Lake:
                return Facing(m, m.lakeCenter(), start, m.settings().lakeRadius * 1.2f);
            case Area::River: {
                // With no ford the fourth point of the river path is used, so that path must have
                // at least four points.
                const Vector3 f = m.fords().empty() ? m.riverPath()[3] : m.fords()[0];
                Viewpoint v = Facing(m, f, start, 12.f);
                return v;
            }
            case Area::Marsh:
                // Starts inside the marsh, at 0.6 of its radius, though Facing may push the spot
                // outwards if it is under water.
                return Facing(m, m.marshCenter(), start, m.settings().marshRadius * 0.6f);
        }
    }
    return std::nullopt;
}

WorldTour* WorldTour::AttachIfPlanned(engine::Transform* player, engine::ThirdPersonCamera* camera,
                                      Game::DayTimeController* day, std::shared_ptr<const WorldMap> map) {
    if (plan.empty()) return nullptr;
    auto* tour = engine::GameObject::Create("World Tour")->AddComponent<WorldTour>();
    tour->player.Reset(player);
    tour->camera.Reset(camera);
    tour->day.Reset(day);
    tour->map = std::move(map);
    // The spawners are collected once, so they must exist by now; one created later is not
    // refilled at the stops.
    for (Game::BotController* s : engine::FindObjectsOfType<Game::BotController>())
        tour->spawners.emplace_back(s);
    return tour;
}

void WorldTour::GoTo(const TourStop& stop) {
    // The hour is set before the place is looked up, so a stop whose place cannot be found still
    // changes the time of day.
    if (Game::DayTimeController* d = day.get()) {
        d->hour = stop.hour;
        d->holdHour = true;
        d->Apply();
    }
    engine::Transform* p = player.get();
    const auto view = map ? ViewOf(*map, stop.place) : std::nullopt;
    if (!p || !view) return;
    p->SetPosition(view->position + Vector3(0.f, 0.2f, 0.f));
    p->SetEulerAngles({0.f, view->yaw, 0.f});
    // Without this the body would carry its speed from the last place into the new one.
    if (auto* body = p->gameObject()->GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3(0.f));
    if (engine::ThirdPersonCamera* c = camera.get()) {
        c->yaw = view->yaw;
        c->Snap();
    }
    // A full count of creatures round every stop, as a player who has walked there would meet.
    for (const auto& ref : spawners) {
        // The refs hold the base Spawner type, while the calls below need a BotController. An
        // empty botNames must be skipped because its size is the divisor that picks a name below.
        auto* s = dynamic_cast<Game::BotController*>(ref.get());
        if (!s || s->botNames.empty()) continue;
        while (!s->spawnedObjects.empty()) s->ReturnInPull(s->spawnedObjects.front().get());
        // k counts animals placed and tries counts attempts, so refused spawns cannot loop
        // forever: a limit of 10 allows 30 attempts. Going by tries also moves on to the next name
        // after a refusal.
        for (int k = 0, tries = 0; k < s->maxObjectCount && tries < s->maxObjectCount * 3; ++tries)
            if (s->Spawn(s->botNames[static_cast<std::size_t>(tries) % s->botNames.size()])) ++k;
    }
}

void WorldTour::Report() {
    if (!report || stop_ < 0 || stop_ >= static_cast<int>(plan.size())) return;
    const double secs = engine::Time::realtimeSinceStartup() - stopStarted_;
    // The first frames after a jump settle the camera and fill the view: leave them out.
    const int measured = frame_ - 1;
    // Update starts the clock when frame_ is 1, so with 60 frames per stop the time covers 59
    // frames. At one frame per stop nothing is measured and no line is printed.
    if (measured <= 0 || secs <= 0.0) return;
    std::printf("benchmark stop %-9s at %4.1f h: %.1f frames per second\n",
                plan[static_cast<std::size_t>(stop_)].place.c_str(),
                static_cast<double>(plan[static_cast<std::size_t>(stop_)].hour), measured / secs);
}

void WorldTour::Update() {
    // True before the first stop and whenever a stop has used up its frames; with framesPerStop at
    // 0 the tour stays at its first stop.
    const bool next = stop_ < 0 || (framesPerStop > 0 && frame_ >= framesPerStop);
    if (next && stop_ + 1 < static_cast<int>(plan.size())) {
        // Has to run before stop_ and frame_ change, as it reads both. On the first update stop_
        // is still -1 and it prints nothing.
        Report();
        ++stop_;
        frame_ = 0;
        GoTo(plan[static_cast<std::size_t>(stop_)]);
    } else if (next && framesPerStop > 0 && frame_ == framesPerStop) {
        // The last stop has no successor to trigger its report. frame_ keeps growing afterwards,
        // so the equality holds for one update only and the line is printed once.
        Report();
    }
    if (frame_ == 1) stopStarted_ = engine::Time::realtimeSinceStartup();
    ++frame_;
}

}  // namespace Mossgrove::World
