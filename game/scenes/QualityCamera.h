#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Mossgrove::Settings {
struct QualityLevel;
}

namespace Mossgrove::Scenes {

// Applies the chosen quality level to the camera on its object: how far it sees, how far animals
// and props are drawn, and the fog that hides the end of the view.
class QualityCamera : public engine::Behaviour {
public:
    float farPerDrawDistance = 1.7f;  // the camera's far plane per metre of the level's draw distance
    float animalCullShare = 0.6f;     // animals and food vanish this share of the way to the far plane
    float fogAtFar = 1.6f;            // exponential-squared fog reaches exp(-fogAtFar²) at the far plane

    QualityCamera() = default;
    QualityCamera(const QualityCamera& o)
        : Behaviour(o),
          farPerDrawDistance(o.farPerDrawDistance),
          animalCullShare(o.animalCullShare),
          fogAtFar(o.fogAtFar) {}

    void OnEnable() override;
    void OnDisable() override;
    void Apply(const Settings::QualityLevel& level);

private:
    engine::Event<const Settings::QualityLevel&>::Token token_ = 0;
};

}  // namespace Mossgrove::Scenes
