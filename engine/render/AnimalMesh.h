#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AnimalLooks.h"
#include "engine/render/Mesh.h"

namespace engine {

// The bones of the procedural animal, in the mesh's bone order.
enum class AnimalBone {
    CG,
    Pelvis,
    Spine,
    Spine1,
    Spine2,
    Neck,
    Head,
    Jaw,
    Tongue,
    EarL,
    EarR,
    UpperArmL,
    ForearmL,
    UpperArmR,
    ForearmR,
    ThighL,
    CalfL,
    ThighR,
    CalfR,
    Tail,
    Tail1,
    Tail2,
    Count
};

enum class AnimalDetail { Distant, Far, Near, Full };

// Where the joints sit at rest, in the animal's own space (+Z ahead, +Y up, feet at y = 0).
// Every bone rests unrotated, so its bindpose is a plain translation.
struct AnimalSkeleton {
    struct Bone {
        std::string name;
        int parent;  // -1: the animal's root
        Vector3 position;
    };
    std::vector<Bone> bones;
    static AnimalSkeleton Build(const AnimalLooks& looks);
    const Bone& operator[](AnimalBone b) const { return bones[static_cast<std::size_t>(b)]; }
};

// The animal's body as one skinned mesh: torso, neck, head with snout, jaw, tongue, eyes and
// ears, four two-part legs with feet, and a tail, with fourteen morph targets in the order of
// BLEND_SHAPE_NAMES. Coat parts carry white vertex colours (the skin texture shows); eyes, nose,
// feet and mouth are painted in vertex colours with alpha 0.
struct AnimalMesh {
    static constexpr int BLEND_SHAPE_COUNT = 14;
    static const std::array<const char*, BLEND_SHAPE_COUNT> BLEND_SHAPE_NAMES;
    // Coarser copies have the same bones and targets: Near about a quarter of the triangles,
    // Far about a tenth (and no eyes, nose, tongue or feet), Distant fewer still (no jaw).
    static MeshPtr Build(const AnimalLooks& looks, AnimalDetail detail = AnimalDetail::Full);
};

}  // namespace engine
