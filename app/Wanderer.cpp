/*
 * Each frame turns the animal a limited step towards a goal picked at random around home, moves it
 * along its new heading and sets its height from the water level or the ground. Start must run
 * first, as it seeds the generator and picks the first goal. Reaching a goal picks the next one at
 * once, so a pause only delays the walk.
 */
#include "app/Wanderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimalPoser.h"

namespace mossgrove {

using namespace engine;

float Wanderer::Next() {
    rng_ ^= rng_ << 13;
    // Nonzero state stays nonzero through these shifts; the top 24 bits fit a float exactly,
    // giving 0 up to but not including 1.
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void Wanderer::PickGoal() {
    // The square root spreads goals evenly over the disc; without it they would crowd round home.
    const float a = Next() * 2.f * Mathf::PI, r = std::sqrt(Next()) * radius;
    goal_ = home + Vector3(std::cos(a) * r, 0.f, std::sin(a) * r);
}

void Wanderer::Start() {
    rng_ = seed * 747796405u + 2891336453u;
    // Zero would stay zero in Next() forever.
    if (rng_ == 0) rng_ = 1;
    PickGoal();
}

void Wanderer::Update() {
    if (!world) return;
    auto* poser = GetComponent<AnimalPoser>();
    const float dt = Time::deltaTime;
    Transform* t = transform();
    Vector3 p = t->position();
    Vector3 to = goal_ - p;
    to.y = 0.f;
    float moving = 0.f;
    if (wait_ > 0.f) {
        wait_ -= dt;
    } else if (glm::length(to) < 0.8f) {
        if (Next() < pauseChance) wait_ = 1.f + 3.f * Next();
        PickGoal();
    } else {
        const float want = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
        const float yaw = t->eulerAngles().y;
        const float delta = Mathf::DeltaAngle(yaw, want);
        const float step = Mathf::Clamp(delta, -turnSpeed * dt, turnSpeed * dt);
        t->SetEulerAngles({0.f, yaw + step, 0.f});
        moving = std::fabs(delta) < 60.f ? speed : speed * 0.3f;
        p += t->forward() * moving * dt;
        if (poser) poser->pose.turn = Mathf::Clamp(delta / 45.f, -1.f, 1.f);
    }
    const bool swimming = world->IsWater(p.x, p.z);
    p.y = swimming ? world->waterLevel - 0.35f * t->localScale().y : world->ground->SampleHeight(p.x, p.z);
    t->SetPosition(p);
    if (poser) {
        poser->pose.speed = moving;
        poser->pose.swimming = swimming;
        // Pauses last 1 to 4 seconds, so a 3 second one shows eating for about its first 1.5.
        poser->pose.eating = moving == 0.f && !swimming && wait_ > 1.5f;
    }
}

}  // namespace mossgrove
