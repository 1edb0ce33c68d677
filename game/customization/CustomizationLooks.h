#pragma once
// Turns catalogue entries into what the renderer draws: a skin's coat texture, a hat's model, a
// sign's effect mesh and the materials they name. Shared by the player, the shop's preview and
// (through the skin's coat) the family members.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/AnimalLooks.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "game/customization/DressLook.h"

namespace Mossgrove::Menu::Customization {

class CustomizationData;
class Skin;

struct CustomizationLooks {
    // The coat the skin's texture is painted from.
    static engine::CoatDesc Coat(const Skin& skin);
    // The coat of skin `index`; an index outside the catalogue (one that shrank) gives skin 0.
    static engine::CoatDesc Coat(const CustomizationData& data, int index);
    // The skin's body texture, painted once per skin name and shared afterwards.
    static engine::Texture2DPtr SkinTexture(const Skin& skin);

    // A new material from the catalogue's description (its band painted into "_MainTex").
    static engine::MaterialPtr MakeMaterial(const DressLook::Material& look);
    // The model's parts under a new object "name" placed at the parent's origin, on `layer`.
    static engine::GameObject* BuildModel(const DressLook::Model& model, engine::Transform* parent,
                                          int layer);
    // The sign's effect: a thin ring about +Y of radius 1 (shared).
    static engine::MeshPtr RingMesh();

    // The first descendant (or root itself) of that name.
    static engine::Transform* FindBone(engine::Transform* root, std::string_view name);
    static void SetLayer(engine::GameObject* go, int layer);
};

}  // namespace Mossgrove::Menu::Customization
