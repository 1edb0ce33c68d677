#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

enum class AmbientMode { Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

// Light and air of the open scene. Scenes set these when they are built; Reset() puts back the
// defaults (tests, a fresh scene).
struct RenderSettings {
    static inline AmbientMode ambientMode = AmbientMode::Trilight;
    static inline Color ambientSkyColor{0.52f, 0.6f, 0.7f, 1.f};  // from above (the only one in Flat mode)
    static inline Color ambientEquatorColor{0.42f, 0.44f, 0.44f, 1.f};
    static inline Color ambientGroundColor{0.26f, 0.24f, 0.2f, 1.f};  // from below
    static inline float ambientIntensity = 1.f;

    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.62f, 0.72f, 0.8f, 1.f};
    static inline float fogDensity = 0.01f;      // for the exponential modes
    static inline float fogStartDistance = 0.f;  // for Linear, world units from the camera
    static inline float fogEndDistance = 300.f;

    // A material with the "Skybox" shader, drawn by cameras that clear to the sky; null: the
    // camera's background colour.
    static inline MaterialPtr skybox;
    static inline Ref<Light> sun;

    static void Reset();
};

}  // namespace engine
