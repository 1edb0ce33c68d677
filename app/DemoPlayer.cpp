/*
 * Each frame, turns the input axes into a move of the animal over the demo world and describes
 * that move to its AnimalPoser.
 */
#include "app/DemoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/AnimalPoser.h"

namespace mossgrove {

using namespace engine;

void DemoPlayer::Update() {
    auto* poser = GetComponent<AnimalPoser>();
    // Does nothing until world has been set and the object has a poser.
    if (!world || !poser) return;
    const float dt = Time::deltaTime;
    const float forward = Input::GetAxis("Vertical");
    const float turn = Input::GetAxis("Horizontal");
    const bool run = Input::GetButton("Sprint");
    Transform* t = transform();
    t->SetEulerAngles({0.f, t->eulerAngles().y + turn * turnSpeed * dt, 0.f});
    const float speed = forward * (run ? runSpeed : walkSpeed);
    Vector3 p = t->position() + t->forward() * speed * dt;
    if (Input::GetButtonDown("Jump") && jumpClock_ <= 0.f) jumpClock_ = 0.7f;
    jumpClock_ = std::max(0.f, jumpClock_ - dt);
    const bool swimming = world->IsWater(p.x, p.z);
    // The clock runs from 0.7 down to 0. Halfway, at 0.35, the sine is 1 and the hop is 0.9 high;
    // at both ends it is 0, so take-off and landing are smooth.
    const float hop = jumpClock_ > 0.f ? std::sin(jumpClock_ / 0.7f * Mathf::PI) * 0.9f : 0.f;
    p.y = (swimming ? world->waterLevel - 0.35f : world->ground->SampleHeight(p.x, p.z)) + hop;
    t->SetPosition(p);
    poser->pose.speed = std::fabs(speed);
    poser->pose.turn = turn;
    poser->pose.swimming = swimming;
    poser->pose.jumping = jumpClock_ > 0.f;
    poser->pose.attacking = Input::GetButton("Fire1");
}

}  // namespace mossgrove
