/*
 * Animates small wildlife around the player: butterflies in meadows by day, birds that burst up in
 * forest or upland by day, and fish that leap from nearby water. Create builds the bodies once,
 * hidden, and Update then reuses them, deciding from the player's area and the hour which groups
 * may appear. A creature's time doubles as its state, negative while a butterfly or fish is idle,
 * and the flock shares one such clock. The random choices draw on one generator, so an extra draw
 * anywhere shifts those that follow.
 */
#include "game/world/AmbientLife.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "game/creatures/DayTimeController.h"
#include "game/scenes/WorldMap.h"

namespace Mossgrove::World {

using engine::Color;
using engine::Vector3;

namespace {

constexpr float NEAR = 18.f;  // metres round the player where butterflies and fish show

engine::MeshPtr Shape(const std::vector<std::pair<Vector3, Vector3>>& parts, const Color& c) {
    auto mesh = std::make_shared<engine::Mesh>("Ambient");
    engine::MeshPtr ball = engine::ProceduralMeshes::Sphere(0.5f, 5, 4);
    // The scale applies before the shift, so a part's offset is not stretched by its size.
    for (const auto& [at, size] : parts)
        mesh->Append(*ball, glm::scale(glm::translate(engine::Matrix4x4(1.f), at), size));
    mesh->SetColors(std::vector<Color>(static_cast<std::size_t>(mesh->vertexCount()), c));
    mesh->RecalculateBounds();
    return mesh;
}

// The object starts inactive and stays hidden until its group's update places it and switches it
// on.
engine::Transform* Body(engine::Transform* parent, const char* name, const engine::MeshPtr& mesh,
                        const engine::MaterialPtr& material) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<engine::MeshFilter>(mesh);
    go->AddComponent<engine::MeshRenderer>(material);
    go->SetActive(false);
    return go->transform();
}

}  // namespace

AmbientLife* AmbientLife::Create(engine::Transform* player, Game::DayTimeController* day,
                                 std::shared_ptr<const WorldMap> map) {
    engine::GameObject* root = engine::GameObject::Create("Ambient Life");
    auto* life = root->AddComponent<AmbientLife>();
    life->player.Reset(player);
    life->day.Reset(day);
    life->map = std::move(map);
    // One material serves all the animals, because their colours are stored in the mesh vertices.
    auto material = std::make_shared<engine::Material>("Standard");
    material->name = "Ambient Life";
    const Color wings[4] = {Color(0.98f, 0.85f, 0.2f), Color(0.95f, 0.95f, 1.f), Color(0.95f, 0.5f, 0.15f),
                            Color(0.55f, 0.65f, 0.98f)};
    // The colour is part of the mesh, so each butterfly gets its own, while the birds share one
    // mesh and so do the fish. Index 5 would take wing colour 5 % 4 = 1.
    for (int i = 0; i < BUTTERFLIES; ++i) {
        const engine::MeshPtr mesh = Shape({{Vector3(-0.06f, 0.f, 0.f), Vector3(0.12f, 0.01f, 0.1f)},
                                            {Vector3(0.06f, 0.f, 0.f), Vector3(0.12f, 0.01f, 0.1f)}},
                                           wings[i % 4]);
        life->butterflies_.push_back(
            {engine::Ref<engine::Transform>(Body(root->transform(), "Butterfly", mesh, material))});
    }
    const engine::MeshPtr bird = Shape({{Vector3(0.f), Vector3(0.12f, 0.1f, 0.3f)},
                                        {Vector3(-0.22f, 0.02f, 0.f), Vector3(0.36f, 0.02f, 0.14f)},
                                        {Vector3(0.22f, 0.02f, 0.f), Vector3(0.36f, 0.02f, 0.14f)}},
                                       Color(0.16f, 0.15f, 0.14f));
    for (int i = 0; i < BIRDS; ++i)
        life->birds_.push_back(
            {engine::Ref<engine::Transform>(Body(root->transform(), "Bird", bird, material))});
    const engine::MeshPtr fish = Shape({{Vector3(0.f), Vector3(0.1f, 0.12f, 0.42f)},
                                        {Vector3(0.f, 0.f, -0.24f), Vector3(0.02f, 0.14f, 0.1f)}},
                                       Color(0.62f, 0.68f, 0.72f));
    for (int i = 0; i < FISH; ++i)
        life->fish_.push_back(
            {engine::Ref<engine::Transform>(Body(root->transform(), "Fish", fish, material))});
    return life;
}

// One xorshift step per draw. The state must not be zero: zero maps to itself, and every later
// draw would return 0.
float AmbientLife::Unit() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // With a 32-bit state the top 24 bits remain, which a float holds exactly, so the result runs
    // from 0 to just under 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

int AmbientLife::VisibleButterflies() const {
    int n = 0;
    for (const Mote& m : butterflies_)
        if (m.body && m.body->gameObject()->activeSelf()) ++n;
    return n;
}

bool AmbientLife::FishJumping() const {
    for (const Mote& m : fish_)
        if (m.time >= 0.f) return true;
    return false;
}

void AmbientLife::Update() {
    engine::Transform* p = player.get();
    if (!p || !map) return;
    const float dt = engine::Time::deltaTime;
    const Vector3 at = p->position();
    const Area area = map->AreaAt(at.x, at.z);
    const Game::DayTimeController* d = day.get();
    // Without a day controller it counts as day.
    const bool daylight = !d || Game::DayTimeController::Daylight(d->hour) > 0.5f;
    Butterflies(dt, at, daylight && area == Area::Meadow);
    Flock(dt, at, daylight && (area == Area::Forest || area == Area::Upland));
    // Fish depend on neither the hour nor the area, only on finding deep enough water.
    Fish(dt, at);
}

void AmbientLife::Butterflies(float dt, const Vector3& at, bool show) {
    for (std::size_t i = 0; i < butterflies_.size(); ++i) {
        Mote& m = butterflies_[i];
        engine::Transform* b = m.body.get();
        if (!b) continue;
        if (!show) {
            if (b->gameObject()->activeSelf()) b->gameObject()->SetActive(false);
            // A negative time makes the next showing pick a new patch near wherever the player is
            // by then.
            m.time = -1.f;
            continue;
        }
        // A butterfly stays round its flower patch; one left far behind settles near the player.
        if (m.time < 0.f || glm::length(Vector3(m.home.x - at.x, 0.f, m.home.z - at.z)) > NEAR) {
            // The radius runs from 4 to just under 16, inside the limit of 18, so a fresh patch is
            // not given up at once.
            const float a = Unit() * 6.2832f, r = 4.f + Unit() * (NEAR - 6.f);
            m.home = Vector3(at.x + std::cos(a) * r, 0.f, at.z + std::sin(a) * r);
            m.phase = Unit() * 6.2832f;
            m.time = 0.f;
            b->gameObject()->SetActive(true);
        }
        m.time += dt;
        const float t = m.time * 0.7f + m.phase;
        // The sines run at different rates, so the path wanders instead of closing into a plain
        // circle.
        const Vector3 p(m.home.x + std::cos(t) * 1.5f + std::sin(t * 2.3f) * 0.5f, 0.f,
                        m.home.z + std::sin(t * 1.3f) * 1.5f);
        const float ground = map->HeightAt(p.x, p.z);
        // The bob keeps the butterfly between 0.35 and 1.05 above the ground directly below it.
        b->SetPosition(Vector3(p.x, ground + 0.7f + 0.35f * std::sin(t * 3.1f), p.z));
        b->SetEulerAngles({0.f, t * 57.3f, 0.f});
        // Wings beat by folding: the body narrows and opens.
        const float beat = 0.25f + 0.75f * std::fabs(std::sin(m.time * 14.f + m.phase));
        b->SetLocalScale(Vector3(beat, 1.f, 1.f));
    }
}

// The flag matters only for take-off: a flight under way runs to its end even if the player leaves
// the trees or night falls.
void AmbientLife::Flock(float dt, const Vector3& at, bool wooded) {
    if (flockTime_ < 0.f) {
        // The wait runs down everywhere, so a flock may burst up as soon as the player enters the
        // woods.
        flockWait_ -= dt;
        if (!wooded || flockWait_ > 0.f) return;
        // A few birds burst up from the trees ahead of the player and fly off together.
        const float a = Unit() * 6.2832f;
        flockFrom_ = at + Vector3(std::cos(a), 0.f, std::sin(a)) * (8.f + Unit() * 8.f);
        flockFrom_.y = map->HeightAt(flockFrom_.x, flockFrom_.z) + 3.f;
        // The flight direction differs from the bearing player-to-flock by at most half a radian,
        // about 29 degrees, so the birds fly away from the player.
        const float away = a + (Unit() - 0.5f);
        flockDir_ = Vector3(std::cos(away), 0.f, std::sin(away));
        flockTime_ = 0.f;
        for (std::size_t i = 0; i < birds_.size(); ++i) {
            birds_[i].phase = Unit() * 6.2832f;
            // For birds, home is an offset from the flock's starting point, up to 1.5 to each side
            // and 1.5 upwards, not a world position as it is for butterflies.
            birds_[i].home = Vector3(Unit() - 0.5f, Unit() * 0.5f, Unit() - 0.5f) * 3.f;
            if (engine::Transform* b = birds_[i].body.get()) b->gameObject()->SetActive(true);
        }
    }
    flockTime_ += dt;
    const float t = flockTime_;
    // With x before z, a yaw of 0 faces +Z, the long axis of the bird's body; a direction of (1,
    // 0, 0) gives 90 degrees.
    const float yaw = std::atan2(flockDir_.x, flockDir_.z) * 57.2958f;
    for (Mote& m : birds_) {
        engine::Transform* b = m.body.get();
        if (!b) continue;
        // At 7 seconds a bird is 63 further on and about 24.5 - 7.35 = 17 higher, give or take the
        // 0.4 sway, and still climbing.
        const Vector3 p = flockFrom_ + m.home + flockDir_ * (t * 9.f) +
                          Vector3(0.f, t * 3.5f - 0.15f * t * t + 0.4f * std::sin(t * 3.f + m.phase), 0.f);
        b->SetPosition(p);
        b->SetEulerAngles({-12.f, yaw, 0.f});
        b->SetLocalScale(Vector3(0.3f + 0.7f * std::fabs(std::sin(t * 11.f + m.phase)), 1.f, 1.f));
    }
    if (t > 7.f) {
        flockTime_ = -1.f;
        // The next flock comes after 10 to 22 seconds at the earliest.
        flockWait_ = 10.f + Unit() * 12.f;
        for (Mote& m : birds_)
            if (engine::Transform* b = m.body.get()) b->gameObject()->SetActive(false);
    }
}

void AmbientLife::Fish(float dt, const Vector3& at) {
    // All fish share this wait. Starting one resets it, so the other idle fish in the same pass
    // are held back and leaps begin one at a time.
    fishWait_ -= dt;
    for (Mote& m : fish_) {
        engine::Transform* f = m.body.get();
        if (!f) continue;
        if (m.time < 0.f) {
            if (fishWait_ > 0.f) continue;
            // A spot of open water near the player, if there is one.
            bool found = false;
            // Twelve random spots, 5 to 23 from the player, are tried, which bounds the cost where
            // there is no water.
            for (int k = 0; k < 12 && !found; ++k) {
                const float a = Unit() * 6.2832f, r = 5.f + Unit() * NEAR;
                const Vector3 s(at.x + std::cos(a) * r, 0.f, at.z + std::sin(a) * r);
                // The bed must lie more than 0.8 below the surface, which rules out dry land and
                // shallows.
                if (map->HeightAt(s.x, s.z) < map->settings().waterLevel - 0.8f) {
                    const float dir = Unit() * 6.2832f;
                    m.from = Vector3(s.x, map->settings().waterLevel - 0.2f, s.z);
                    m.to = m.from + Vector3(std::cos(dir), 0.f, std::sin(dir)) * 1.6f;
                    found = true;
                }
            }
            // Reset even when no water was found, so that a failed search is not repeated every
            // frame.
            fishWait_ = 2.5f + Unit() * 5.f;
            if (!found) continue;
            m.time = 0.f;
            f->gameObject()->SetActive(true);
        }
        m.time += dt;
        // A leap lasts 0.9 seconds, and u is the share of it that has passed.
        const float u = m.time / 0.9f;
        if (u >= 1.f) {
            m.time = -1.f;
            f->gameObject()->SetActive(false);
            continue;
        }
        // 4u(1 - u) is 0 at both ends and 1 at u = 0.5, so the fish peaks 0.9 above its start,
        // which is 0.7 above the water.
        const Vector3 p = m.from + (m.to - m.from) * u + Vector3(0.f, 4.f * u * (1.f - u) * 0.9f, 0.f);
        f->SetPosition(p);
        const float yaw = std::atan2(m.to.x - m.from.x, m.to.z - m.from.z) * 57.2958f;
        // Pitch goes from -50 degrees at the start through level at the top to 50 at the end, so
        // the body follows the arc.
        f->SetEulerAngles({(u - 0.5f) * 100.f, yaw, 0.f});
    }
}

}  // namespace Mossgrove::World
