#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace Mossgrove::Game {

// The world's day and night looks, held for the scene: nothing switches between them at run time.
class DayTimeController : public engine::Behaviour {
public:
    engine::MaterialPtr nightSkyMaterial;
    engine::Ref<engine::Light> light;
    engine::Ref<engine::MeshRenderer> waterRenderer;
    engine::MaterialPtr dayWaterMaterial;
    engine::MaterialPtr nightWaterMaterial;

    DayTimeController() = default;
    DayTimeController(const DayTimeController&) = default;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
