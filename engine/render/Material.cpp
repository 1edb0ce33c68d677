/*
 * Keeps a material's shader name and its named floats, colours and textures. Choosing a shader
 * also sets the render queue and fills in the defaults that shader needs, while lookups of unset
 * properties return fallbacks instead of failing.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shaderName) {
    SetShader(shaderName.empty() ? "Standard" : shaderName);
}

// Overwrites renderQueue, so a custom queue must be set afterwards. Defaults fill only missing
// properties: a material switched from Water to Skybox keeps its Water _HorizonColor.
void Material::SetShader(const std::string& shaderName) {
    shader_ = shaderName;
    const bool blended = shader_ == "Water" || shader_ == "Particles";
    renderQueue = blended ? TRANSPARENT_QUEUE : GEOMETRY_QUEUE;
    if (shader_ == "Water") {
        if (!HasColor("_Color")) SetColor("_Color", Color(0.08f, 0.32f, 0.42f, 0.82f));
        if (!HasColor("_HorizonColor")) SetColor("_HorizonColor", Color(0.55f, 0.75f, 0.85f, 1.f));
        if (!HasFloat("_WaveHeight")) SetFloat("_WaveHeight", 0.08f);
        if (!HasFloat("_WaveSpeed")) SetFloat("_WaveSpeed", 1.f);
    } else if (shader_ == "Skybox") {
        if (!HasColor("_SkyTint")) SetColor("_SkyTint", Color(0.32f, 0.55f, 0.88f));
        if (!HasColor("_HorizonColor")) SetColor("_HorizonColor", Color(0.78f, 0.86f, 0.93f));
        if (!HasColor("_GroundColor")) SetColor("_GroundColor", Color(0.37f, 0.35f, 0.33f));
        if (!HasFloat("_AtmosphereThickness")) SetFloat("_AtmosphereThickness", 1.f);
        if (!HasFloat("_Exposure")) SetFloat("_Exposure", 1.f);
        if (!HasFloat("_SunSize")) SetFloat("_SunSize", 0.04f);
    }
}

// An unset float reads as 0, the same as a stored 0; HasFloat tells them apart.
float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    // White leaves an untinted material unchanged when multiplied in; other unset colours read as
    // transparent black.
    return property == "_Color" ? Color::white() : Color(0, 0, 0, 0);
}

TexturePtr Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return floats_.count(property) || colors_.count(property) || textures_.count(property);
}

// Copies the whole material, shader and queue included, and keeps only this one's name.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    std::string keep = name;
    *this = other;
    name = keep;
}

}  // namespace engine
