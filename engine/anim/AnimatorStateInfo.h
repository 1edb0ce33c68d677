#pragma once
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

struct AnimatorState;

// What a layer is playing. normalizedTime counts loops: 2.5 is the middle of the third pass
// (it goes on growing past 1 on a state that does not loop).
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.f;
    float length = 0.f;  // seconds
    float speed = 1.f;
    float speedMultiplier = 1.f;
    bool loop = false;

    // The state's name or its "Layer.State" path.
    bool IsName(std::string_view name) const {
        int h = AnimatorHash(name);
        return shortNameHash != 0 && (h == shortNameHash || h == fullPathHash);
    }
    bool IsTag(std::string_view tag) const { return shortNameHash != 0 && AnimatorHash(tag) == tagHash; }
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.f;  // progress of the cross-fade, 0..1
    float duration = 0.f;        // seconds
};

// A layer's pose for the renderer: the state playing, its time within one pass (0..1, wrapped
// on loops, held at 1 at the end of a one-shot), and during a cross-fade the state faded to
// with its weight `blend`. The state pointers are valid for the current call only.
struct AnimatorPose {
    const AnimatorState* state = nullptr;
    float time = 0.f;
    const AnimatorState* next = nullptr;
    float nextTime = 0.f;
    float blend = 0.f;
    float layerWeight = 1.f;
};

}  // namespace engine
