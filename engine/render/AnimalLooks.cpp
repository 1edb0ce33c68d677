/*
 * Holds ready-made measures and coats for seven kinds of animal. A preset starts from the struct's
 * own defaults with a plain orange coat, and each branch overwrites just some of the measures, so
 * a change to a default in the struct shows up in every preset that does not set it. Measures are
 * given at size 1, and size multiplies the finished animal.
 */
#include "engine/render/AnimalLooks.h"

namespace engine {

const std::vector<std::string>& AnimalLooks::PresetNames() {
    // Keep each name here matched by a branch in Preset: a name without one yields a fox.
    static const std::vector<std::string> names = {"fox", "wolf", "deer", "bear", "boar", "cat", "rabbit"};
    return names;
}

// Matching is exact, so "Wolf" or an empty name falls through to the last branch and returns a
// fox.
AnimalLooks AnimalLooks::Preset(const std::string& species) {
    AnimalLooks a;  // the fox
    a.species = species;
    a.coat.pattern = CoatPattern::Plain;
    a.coat.baseColor = {0.86f, 0.42f, 0.14f};
    a.coat.bellyColor = {0.96f, 0.93f, 0.88f};
    if (species == "wolf") {
        a.size = 1.15f;
        a.bodyLength = 1.0f;
        a.bodyRadius = 0.22f;
        a.legLength = 0.48f;
        a.legRadius = 0.06f;
        a.snoutLength = 0.2f;
        a.earLength = 0.12f;
        a.tailLength = 0.45f;
        a.tailRadius = 0.06f;
        a.tailLift = -15.f;
        // Filled by position, in CoatDesc's field order: pattern, base, second and belly colour,
        // belly amount, back darkening, pattern scale, seed, pixels per side. Reordering those
        // fields would change the meaning of every coat set this way.
        a.coat = {CoatPattern::Patches,
                  {0.55f, 0.55f, 0.56f},
                  {0.3f, 0.29f, 0.3f},
                  {0.86f, 0.85f, 0.82f},
                  1.f,
                  0.35f,
                  1.2f,
                  7,
                  128};
    } else if (species == "deer") {
        a.size = 1.25f;
        a.bodyLength = 1.0f;
        a.bodyRadius = 0.21f;
        a.bodyWidth = 0.8f;
        // The torso's centre line stands at (0.7 + 0.21) * 1.25, about 1.14 units, the highest of
        // the presets.
        a.legLength = 0.7f;
        a.legRadius = 0.045f;
        a.neckLength = 0.42f;
        a.neckRadius = 0.085f;
        a.neckAngle = 55.f;
        a.headRadius = 0.11f;
        a.snoutLength = 0.16f;
        a.earLength = 0.15f;
        a.earWidth = 0.07f;
        a.tailLength = 0.14f;
        a.tailRadius = 0.05f;
        a.tailLift = 30.f;
        a.coat = {CoatPattern::Spots,
                  {0.66f, 0.43f, 0.24f},
                  {0.96f, 0.93f, 0.86f},
                  {0.93f, 0.88f, 0.78f},
                  1.f,
                  0.2f,
                  0.7f,
                  11,
                  128};
    } else if (species == "bear") {
        a.size = 1.6f;
        a.bodyLength = 1.0f;
        a.bodyRadius = 0.3f;
        // 1 makes the torso as wide as it is high; the default is 0.9.
        a.bodyWidth = 1.0f;
        a.legLength = 0.34f;
        a.legRadius = 0.1f;
        a.neckLength = 0.16f;
        a.neckRadius = 0.16f;
        a.neckAngle = 15.f;
        a.headRadius = 0.17f;
        a.snoutLength = 0.12f;
        a.snoutRadius = 0.07f;
        a.earLength = 0.07f;
        a.earWidth = 0.06f;
        a.tailLength = 0.1f;
        a.tailRadius = 0.06f;
        a.coat = {CoatPattern::Plain,
                  {0.36f, 0.23f, 0.13f},
                  {0.2f, 0.12f, 0.06f},
                  {0.5f, 0.36f, 0.24f},
                  0.6f,
                  0.3f,
                  1.f,
                  3,
                  128};
    } else if (species == "boar") {
        a.size = 1.05f;
        a.bodyLength = 0.95f;
        a.bodyRadius = 0.25f;
        a.bodyWidth = 0.85f;
        a.legLength = 0.26f;
        a.legRadius = 0.06f;
        a.neckLength = 0.12f;
        a.neckRadius = 0.17f;
        a.neckAngle = 5.f;
        a.headRadius = 0.15f;
        a.snoutLength = 0.22f;
        a.snoutRadius = 0.07f;
        a.earLength = 0.09f;
        a.tailLength = 0.16f;
        a.tailRadius = 0.025f;
        // Negative, so the tail hangs: its tip lies 0.16 * sin 30 = 0.08 below its root at size 1.
        a.tailLift = -30.f;
        a.noseColor = {0.55f, 0.35f, 0.33f};
        a.coat = {CoatPattern::Stripes,
                  {0.36f, 0.28f, 0.22f},
                  {0.2f, 0.15f, 0.12f},
                  {0.5f, 0.42f, 0.35f},
                  0.5f,
                  0.3f,
                  1.4f,
                  5,
                  128};
    } else if (species == "cat") {
        a.size = 1.2f;
        a.bodyLength = 1.0f;
        a.bodyRadius = 0.19f;
        a.bodyWidth = 0.85f;
        a.legLength = 0.42f;
        a.legRadius = 0.06f;
        a.neckLength = 0.2f;
        a.neckAngle = 30.f;
        a.headRadius = 0.14f;
        a.snoutLength = 0.08f;
        a.snoutRadius = 0.07f;
        a.eyeRadius = 0.032f;
        a.earLength = 0.09f;
        a.earWidth = 0.06f;
        // At size 1.2 this gives a tail 0.84 units long.
        a.tailLength = 0.7f;
        a.tailRadius = 0.04f;
        a.tailLift = 20.f;
        a.coat = {CoatPattern::Stripes,
                  {0.93f, 0.55f, 0.15f},
                  {0.1f, 0.07f, 0.05f},
                  {0.97f, 0.95f, 0.9f},
                  1.f,
                  0.15f,
                  0.8f,
                  9,
                  128};
    } else if (species == "rabbit") {
        a.size = 0.6f;
        a.bodyLength = 0.7f;
        a.bodyRadius = 0.22f;
        a.legLength = 0.2f;
        a.legRadius = 0.06f;
        a.neckLength = 0.1f;
        a.neckRadius = 0.13f;
        a.neckAngle = 50.f;
        a.headRadius = 0.15f;
        a.snoutLength = 0.07f;
        a.snoutRadius = 0.07f;
        a.eyeRadius = 0.035f;
        // Twice the head radius; at size 0.6 the ears extend 0.18 units from their roots.
        a.earLength = 0.3f;
        a.earWidth = 0.06f;
        a.tailLength = 0.08f;
        a.tailRadius = 0.07f;
        a.tailLift = 40.f;
        a.noseColor = {0.8f, 0.5f, 0.52f};
        a.footColor = {0.85f, 0.82f, 0.78f};
        a.coat = {CoatPattern::Patches,
                  {0.93f, 0.92f, 0.9f},
                  {0.42f, 0.32f, 0.25f},
                  {0.98f, 0.98f, 0.97f},
                  0.6f,
                  0.1f,
                  1.6f,
                  13,
                  128};
    } else {
        // The argument was copied into species at the top; it is replaced here so that an unknown
        // name does not end up naming a fox's mesh and material.
        a.species = "fox";
    }
    return a;
}

}  // namespace engine
