#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Mossgrove::Data::Levels {

class QuestController;

// A figure in the world that offers a quest when the player's animal walks into its trigger. It
// turns to face the animal; a marker and two glows show it is free. After a proposal it ignores
// the trigger for a second of game time, so a window closed while the animal still stands there
// does not open again at once.
class QuestGiver : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr float COOLDOWN = 1.f;  // game seconds

    engine::Ref<engine::Camera> giverCamera;
    engine::Ref<engine::Collider> questGiverTrigger;
    engine::Ref<engine::GameObject> billBoard;
    engine::Ref<engine::ParticleSystem> glowFxParticles;
    engine::Ref<engine::ParticleSystem> glowFxParticles2;
    engine::Ref<engine::Transform> giverGuyTransform;
    engine::Ref<QuestController> questController;
    bool takeQuestCooldownEnabled = false;

    QuestGiver() = default;
    QuestGiver(const QuestGiver& o);

    bool Active() const { return active_; }
    void SetActive(bool value) {
        active_ = value;
        ChangeActiveStatus(value);
    }
    void ChangeActiveStatus(bool status);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool active_ = false;
    float cooldownLeft_ = 0.f;
};

}  // namespace Mossgrove::Data::Levels
