#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/locomotion/Speeds.h"

namespace engine {

class Animator;
class AttackTrigger;
class CapsuleCollider;
class Collider;
class Rigidbody;
class Transform;

enum class AnimalGait { Walk = 1, Trot = 2, Run = 3 };

// What the animator is playing, read from its current state's tag (AnimalTags).
enum class AnimalAnimState { None, Locomotion, Jump, Fall, Swim, Action, Attack, Death };

// One attack: the animator state that plays it, the attack volume (AttackTrigger index) it
// strikes with, and the part of the state's playback (normalized time) in which that volume
// is on.
struct AnimalAttack {
    std::string state;
    int trigger = 1;
    float activeFrom = 0.2f;
    float activeTo = 0.5f;
};

// Moves, animates and swims an animal. The animal's object has a CapsuleCollider for its body
// (its bottom is the animal's feet; without one the origin is) and usually a Rigidbody; an
// Animator on it (or a child) plays
// the state machine of AnimalAnimatorController (one with the default setup is added when
// there is none).
//
// Movement runs every physics step and is kinematic in character: the controller decides the
// velocity itself (gait speed, its own gravity, ground snapping from a ray cast down against
// groundLayers) and hands it to the body, whose collisions then stop it at walls. The capsule
// hovers `hover` metres over the ground so it never rubs on it. The body's own gravity is
// switched off and its rotation frozen. Without a Rigidbody (or with a kinematic one) the
// Transform is moved directly.
//
// Water: an animal whose feet sink `waterLine` metres below the surface of a WaterVolume (or
// of a trigger collider on the "Water" layer), over ground deeper than that, swims at that
// depth with the swim gait; it walks out where the ground rises to its feet. Jumping, actions
// and attacks need ground.
//
// Disabling the component freezes the animal where it is (its body turns kinematic until it
// is enabled again): no motion, no fall.
class AnimalController : public Behaviour {
public:
    // --- gaits ---
    Speeds walkSpeed{.speed = 1.5f, .rotation = 200.f};
    Speeds trotSpeed{.speed = 3.f, .rotation = 180.f};
    Speeds runSpeed{.speed = 6.f, .rotation = 150.f};
    Speeds swimSpeed{.speed = 2.f, .rotation = 120.f};
    AnimalGait movementGait = AnimalGait::Trot;  // on the ground without sprint

    // --- life and fighting ---
    float life = 100.f;          // at or below 0 the animal dies (for good)
    float attackStrength = 1.f;  // damage of one hit, read by the game's attack volumes
    std::vector<AnimalAttack> attacks = {{"Attack 1", 1}, {"Attack 2", 2}, {"Attack 3", 3}, {"Attack 4", 4}};

    // --- inputs: written every frame by AnimalInput, an AI or game code ---
    bool Shift = false;    // sprint: the run gait
    bool Jump = false;     // while on, the animal jumps whenever it stands on the ground
    bool Attack1 = false;  // attack when it can; switched off when the attack starts
    bool Action = false;   // while on, plays the action ActionID when it can
    int ActionID = -1;
    // Held on while the animal swims; while on, an animal that loses its water without finding
    // ground (a volume's edge, a teleport) goes on swimming at the last surface. Cleared when
    // the animal walks out; clear it after moving a swimmer by hand.
    bool SwimKostil = false;

    // --- physics ---
    int groundLayers = -1;        // layer mask of what the animal stands on
    float gravity = 20.f;         // m/s², the controller's own
    float jumpHeight = 1.2f;      // m
    float maxStepHeight = 0.4f;   // m of ground above the feet it steps onto
    float groundSnap = 0.35f;     // m of ground below the feet it sticks to when walking down
    float hover = 0.05f;          // m between the capsule's bottom and the ground
    float waterLine = 0.5f;       // m of the feet below the surface while swimming
    float maxFallSpeed = 40.f;    // m/s
    float attackAimTurn = 300.f;  // degrees per second towards an attack's aim
    float attackAimTime = 0.45f;  // seconds an aim holds

    AnimalController() = default;
    // A clone finds its own body, capsule, animator and volumes when it wakes.
    AnimalController(const AnimalController&) = default;

    // Movement wish for the coming steps, kept until changed. Move: a world direction (its
    // length, up to 1, is how much of the gait's speed); the animal turns towards it and walks
    // along its facing. SetMovementAxis: x turns (-1 left .. 1 right), z walks forward.
    void Move(const Vector3& worldDirection);
    void SetMovementAxis(const Vector3& axis);
    // No movement wish, no inputs held.
    void Stop();
    // The named inputs "Shift", "Jump", "Attack1", "Action" (others are ignored).
    void SetInput(std::string_view name, bool value);
    bool GetInput(std::string_view name) const;
    // ActionID := id and Action on.
    void SetAction(int id);
    // Turns the animal towards target at attackAimTurn instead of its steering's turn, for
    // attackAimTime seconds (an attack's reach): set by game code as an attack starts, so the bite
    // goes where it was roughly aimed. The walk along the facing goes on. Null clears it.
    void AimAttack(Transform* target);
    Transform* attackAim() const { return aim_.get(); }

    bool grounded() const { return grounded_; }
    bool swimming() const { return swimming_; }
    bool dead() const { return dead_; }
    bool sprinting() const { return sprinting_; }
    Vector3 velocity() const { return velocity_; }
    // The gait moving the animal now (swim, run, or the movement gait).
    const Speeds& currentSpeeds() const;
    AnimalAnimState animState() const;
    bool InJumpState() const;  // rising or falling
    bool InActionState() const;
    bool InAttackState() const;
    Animator* animator() const { return animator_.get(); }
    // Attack volume with this index among the animal's children, or null.
    AttackTrigger* attackTrigger(int index) const;
    // Finds the attack volumes again (after children were added).
    void RefreshAttackTriggers();
    // Physics steps run so far: input readers hold a press until a step has seen it.
    int stepCount() const { return stepCount_; }
    // The water the animal is in now, or null.
    const Collider* water() const { return water_.get(); }

    Event<> Jumped;
    Event<> Landed;
    Event<int> AttackStarted;  // 1-based index into attacks
    Event<> Died;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    struct Ground {
        bool hit = false;
        float height = 0.f;
        Vector3 normal{0.f, 1.f, 0.f};
    };
    struct Water {
        const Collider* collider = nullptr;
        float surface = 0.f;
    };

    float FeetOffset() const;  // height of the capsule's bottom over the origin, world units
    Ground ProbeGround(const Vector3& feet, float below) const;
    Water FindWater(const Vector3& feet) const;
    void UpdateDeath();
    void UpdateWater(const Vector3& feet, const Ground& ground, float dt);
    Vector3 Steer(float dt);
    float VerticalSpeed(const Vector3& feet, const Ground& ground, float dt);
    void UpdateAttack();
    void UpdateAttackVolumes();
    void WriteAnimator();
    void ApplyMotion(const Vector3& v, float dt);
    bool CanAct() const;

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    Ref<Animator> animator_;
    std::vector<Ref<AttackTrigger>> triggers_;
    std::vector<Ref<Collider>> waterTriggers_;  // "Water"-layer triggers the body is touching
    Ref<Collider> water_;
    Ref<Transform> aim_;
    float aimLeft_ = 0.f;  // seconds

    Vector3 moveDirection_{0.f};
    Vector3 movementAxis_{0.f};
    bool useDirection_ = false;

    Vector3 velocity_{0.f};
    int stepCount_ = 0;
    float verticalSpeed_ = 0.f;
    float groundSpeed_ = 0.f;
    float turn_ = 0.f;     // -1..1 this step
    float forward_ = 0.f;  // 0..1 of the gait this step
    float lastSurface_ = 0.f;
    bool grounded_ = true;
    bool swimming_ = false;
    bool dead_ = false;
    bool sprinting_ = false;
    bool rising_ = false;     // in the air after a jump, still going up
    bool frozeBody_ = false;  // OnDisable made the body kinematic
};

}  // namespace engine
