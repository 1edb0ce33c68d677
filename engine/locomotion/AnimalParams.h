#pragma once
#include "engine/anim/AnimatorHash.h"

namespace engine {

// Animator parameters and state tags written and read by AnimalController. An animal's
// controller needs only those it uses; missing ones are skipped.
namespace AnimalParams {
inline constexpr int Vertical = AnimatorHash("Vertical");      // float: 0 idle, 1 walk, 2 trot, 3 run
inline constexpr int Horizontal = AnimatorHash("Horizontal");  // float: turn, -1..1
inline constexpr int Stand = AnimatorHash("Stand");            // bool: no movement asked
inline constexpr int Grounded = AnimatorHash("Grounded");      // bool
inline constexpr int Jump = AnimatorHash("Jump");              // bool: rising from a jump
inline constexpr int Fall = AnimatorHash("Fall");              // bool: in the air, going down
inline constexpr int Swim = AnimatorHash("Swim");              // bool
inline constexpr int Action = AnimatorHash("Action");          // bool: perform ActionID
inline constexpr int ActionID = AnimatorHash("ActionID");      // int
inline constexpr int Attack1 = AnimatorHash("Attack1");        // trigger: start attack IDAttack
inline constexpr int IDAttack = AnimatorHash("IDAttack");      // int: 1-based index into attacks
inline constexpr int Death = AnimatorHash("Death");            // bool
inline constexpr int AnimSpeed = AnimatorHash("AnimSpeed");    // float: the gait's animator speed
}  // namespace AnimalParams

// State tags that tell the controller what the animator is doing.
namespace AnimalTags {
inline constexpr const char* Locomotion = "Locomotion";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Fall = "Fall";
inline constexpr const char* Swim = "Swim";
inline constexpr const char* Action = "Action";
inline constexpr const char* Attack = "Attack";
inline constexpr const char* Death = "Death";
}  // namespace AnimalTags

}  // namespace engine
