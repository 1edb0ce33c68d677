#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// The built-in shaders a material can name.
//   "Standard": lit by the sun and the ambient light, fogged; colour × "_MainTex" × vertex colour,
//               where a vertex colour's alpha says how much of the texture shows (eyes and noses
//               painted in vertex colours keep their colour under any coat).
//   "Unlit":    colour × "_MainTex" × vertex colour, no light.
//   "Water":    transparent, waving surface; "_Color" in the deep, "_HorizonColor" at grazing
//               angles, "_WaveHeight", "_WaveSpeed" (world units, per second).
//   "Skybox":   procedural sky for RenderSettings::skybox: "_SkyTint" above, "_HorizonColor",
//               "_GroundColor" below, "_AtmosphereThickness" (1 = clear day, 0 = black),
//               "_Exposure", "_SunSize".
//   "Particles": unlit, alpha-blended soft discs.
class Material {
public:
    static constexpr int GEOMETRY_QUEUE = 2000;
    static constexpr int TRANSPARENT_QUEUE = 3000;

    std::string name;

    explicit Material(std::string shaderName = "Standard");
    Material(const Material&) = default;  // a new material copied from another

    const std::string& shader() const { return shader_; }
    void SetShader(const std::string& shaderName);
    // Drawn in ascending order; TRANSPARENT_QUEUE and above are blended, far to near.
    int renderQueue = GEOMETRY_QUEUE;
    // Props the view looks through (trees): where one stands between the camera and what the
    // camera keeps in sight (Camera::seeThroughFocus), it is dithered away round that spot.
    bool seeThrough = false;

    // "_Color"
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    // "_MainTex"
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;  // 0 when unset
    void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;  // "_Color" defaults to white, others to black
    void SetTexture(const std::string& property, TexturePtr texture) {
        textures_[property] = std::move(texture);
    }
    TexturePtr GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }

    // Copies every property of another material (keeps this one's name).
    void CopyPropertiesFromMaterial(const Material& other);

private:
    std::string shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, TexturePtr> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
