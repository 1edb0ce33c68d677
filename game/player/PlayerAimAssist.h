#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimalController;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

class IDamagable;

// A gentle aim for a person's bites: as the player's animal starts an attack, it turns towards the
// nearest living animal within a cone in front of it and within reach, so a bite aimed roughly at
// an enemy lands. Close in, where a biting animal stands at the player's flank, the cone opens to
// the whole front half. The stored setting "aimAssist" (0 off, 1 on, on by default) switches it off; it
// is read at every bite, so a change in the settings window counts at once.
class PlayerAimAssist : public engine::Behaviour {
public:
    static constexpr const char* PREFS_KEY = "aimAssist";

    float coneAngle = 60.f;                        // degrees, the whole width of the cone
    float reach = 2.5f;                            // m from the animal's origin to the target's
    float closeReach = 1.6f;                       // m: nearer than this the cone is closeConeAngle wide
    float closeConeAngle = 180.f;                  // degrees
    engine::Ref<engine::AnimalController> animal;  // the one on the same object when not set

    PlayerAimAssist() = default;
    PlayerAimAssist(const PlayerAimAssist&) = default;

    static bool Enabled();
    // The target a bite now would turn to, or null.
    IDamagable* FindTarget() const;
    // Hooked to the controller's AttackStarted.
    void OnAttackStarted();

    void Awake() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(animal); }
};

}  // namespace Mossgrove::Game
