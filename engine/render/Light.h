#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };

// The sun: shines along its transform's +Z. The renderer uses RenderSettings::sun, or else the
// first enabled directional light.
class Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color{1.f, 0.96f, 0.88f, 1.f};
    float intensity = 1.f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
