#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AnimalLooks.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Assembles a procedural animal:
//   <name>                      root, with an AnimalPoser
//     Body                      SkinnedMeshRenderer (fourteen blend shapes, coat on "_MainTex")
//     CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw/Tongue, plus ears, legs and tail bones
// Animals of one species can share one mesh (the shape of each is its blend-shape weights) and
// one material; skins differ by material.
struct AnimalBuilder {
    struct Parts {
        MeshPtr mesh;
        MeshPtr nearMesh, farMesh, distantMesh;  // coarser copies for the distance
        float nearDistance = 0.f, farDistance = 0.f, distantDistance = 0.f;
        MaterialPtr material;
    };
    // Meshes and a coat material for these looks (the coat from looks.coat).
    static Parts MakeParts(const AnimalLooks& looks);
    static GameObject* Build(const AnimalLooks& looks, const std::string& name = "");
    static GameObject* Build(const AnimalLooks& looks, const Parts& parts, const std::string& name = "");
};

}  // namespace engine
