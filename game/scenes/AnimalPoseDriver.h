#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AnimalPoser;
}  // namespace engine

namespace Mossgrove::Scenes {

// Poses a bot's procedural animal (its model, a child of the bot) from what moves the bot: the
// ground speed and the turning from how the model moved this frame, biting and lying dead from
// the bot animator's state tags "Attack" and "Death". The bot's animator sits on the parent and
// speaks in bot parameters, so the poser's own reading of an animator is switched off.
class AnimalPoseDriver : public engine::Behaviour {
public:
    AnimalPoseDriver() = default;
    AnimalPoseDriver(const AnimalPoseDriver& o) : Behaviour(o) {}

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::AnimalPoser> poser_;
    engine::Ref<engine::Animator> animator_;
    engine::Vector3 lastPosition_{0.f};
    float lastYaw_ = 0.f;
    float speed_ = 0.f;
    bool placed_ = false;
};

}  // namespace Mossgrove::Scenes
