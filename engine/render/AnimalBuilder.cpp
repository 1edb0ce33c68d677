/*
 * Turns a set of looks into a scene object: a tree of bone objects, a skinned body bound to them
 * and a poser on the root. MakeParts does the mesh and texture work, and its result can be passed
 * to several Build calls, while the skeleton is made anew for each animal. The looks given to
 * Build should have the measures the parts were made from, because the meshes' bind poses come
 * from those.
 */
#include "engine/render/AnimalBuilder.h"

#include "engine/render/AnimalMesh.h"
#include "engine/render/AnimalPoser.h"
#include "engine/render/SkinTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

AnimalBuilder::Parts AnimalBuilder::MakeParts(const AnimalLooks& looks) {
    Parts p;
    p.mesh = AnimalMesh::Build(looks, AnimalDetail::Full);
    p.nearMesh = AnimalMesh::Build(looks, AnimalDetail::Near);
    p.farMesh = AnimalMesh::Build(looks, AnimalDetail::Far);
    p.distantMesh = AnimalMesh::Build(looks, AnimalDetail::Distant);
    // About where each mesh's facets shrink below a few pixels on a 720-line screen.
    p.nearDistance = 12.f * looks.size;
    // For a size of 1.6 the three switches fall at 19.2, 48 and 96.
    p.farDistance = 30.f * looks.size;
    p.distantDistance = 60.f * looks.size;
    p.material = std::make_shared<Material>("Standard");
    p.material->name = looks.species + " coat";
    p.material->SetMainTexture(SkinTexture::Generate(looks.coat));
    return p;
}

GameObject* AnimalBuilder::Build(const AnimalLooks& looks, const std::string& name) {
    return Build(looks, MakeParts(looks), name);
}

GameObject* AnimalBuilder::Build(const AnimalLooks& looks, const Parts& parts, const std::string& name) {
    GameObject* root = GameObject::Create(name.empty() ? looks.species : name);
    const AnimalSkeleton sk = AnimalSkeleton::Build(looks);
    std::vector<Transform*> bones;
    for (const auto& b : sk.bones) {
        GameObject* go = GameObject::Create(b.name);
        // Relies on every parent coming before its children in sk.bones, so its transform is
        // already in the list.
        Transform* parent = b.parent < 0 ? root->transform() : bones[static_cast<std::size_t>(b.parent)];
        go->transform()->SetParent(parent, false);
        const Vector3 parentPos =
            b.parent < 0 ? Vector3(0.f) : sk.bones[static_cast<std::size_t>(b.parent)].position;
        // Skeleton positions are relative to the animal's origin; a child needs its offset from
        // the parent.
        go->transform()->SetLocalPosition(b.position - parentPos);
        bones.push_back(go->transform());
    }
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(root->transform(), false);
    auto* smr = body->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(parts.mesh);
    if (parts.nearMesh) smr->lods.push_back({parts.nearMesh, parts.nearDistance});
    if (parts.farMesh) smr->lods.push_back({parts.farMesh, parts.farDistance});
    if (parts.distantMesh) smr->lods.push_back({parts.distantMesh, parts.distantDistance});
    smr->SetSharedMaterial(parts.material);
    // Same order as the mesh's bind poses and bone indices.
    for (Transform* t : bones) smr->bones.emplace_back(t);
    smr->rootBone = bones[static_cast<std::size_t>(AnimalBone::CG)];
    auto* poser = root->AddComponent<AnimalPoser>();
    // With the default measures: (0.42 + 0.2 * 0.6) * 1 * 1.9 = 1.026.
    poser->strideLength = (looks.legLength + looks.bodyRadius * 0.6f) * looks.size * 1.9f;
    return root;
}

}  // namespace engine
