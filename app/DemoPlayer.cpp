#include "app/DemoPlayer.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimalPoser.h"

namespace mossgrove {

using namespace engine;

void DemoPlayer::Update() {
    auto* poser = GetComponent<AnimalPoser>();
    if (!world || !poser) return;
    const Uint8* keys = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardState(nullptr) : nullptr;
    auto down = [&](SDL_Scancode s) { return keys && keys[s]; };
    const float dt = Time::deltaTime;
    const float forward = (down(SDL_SCANCODE_W) || down(SDL_SCANCODE_UP) ? 1.f : 0.f) -
                          (down(SDL_SCANCODE_S) || down(SDL_SCANCODE_DOWN) ? 1.f : 0.f);
    const float turn = (down(SDL_SCANCODE_D) || down(SDL_SCANCODE_RIGHT) ? 1.f : 0.f) -
                       (down(SDL_SCANCODE_A) || down(SDL_SCANCODE_LEFT) ? 1.f : 0.f);
    const bool run = down(SDL_SCANCODE_LSHIFT) || down(SDL_SCANCODE_RSHIFT);
    Transform* t = transform();
    t->SetEulerAngles({0.f, t->eulerAngles().y + turn * turnSpeed * dt, 0.f});
    const float speed = forward * (run ? runSpeed : walkSpeed);
    Vector3 p = t->position() + t->forward() * speed * dt;
    if (down(SDL_SCANCODE_SPACE) && jumpClock_ <= 0.f) jumpClock_ = 0.7f;
    jumpClock_ = std::max(0.f, jumpClock_ - dt);
    const bool swimming = world->IsWater(p.x, p.z);
    const float hop = jumpClock_ > 0.f ? std::sin(jumpClock_ / 0.7f * Mathf::PI) * 0.9f : 0.f;
    p.y = (swimming ? world->waterLevel - 0.35f : world->ground->SampleHeight(p.x, p.z)) + hop;
    t->SetPosition(p);
    poser->pose.speed = std::fabs(speed);
    poser->pose.turn = turn;
    poser->pose.swimming = swimming;
    poser->pose.jumping = jumpClock_ > 0.f;
    poser->pose.attacking = down(SDL_SCANCODE_F);
}

}  // namespace mossgrove
