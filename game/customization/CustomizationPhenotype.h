#pragma once
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/customization/Phenotype.h"

namespace engine {
class Slider;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Mossgrove::Menu::Customization {

class CustomizationData;

// Fourteen sliders that shape the player's animal: each edits one whole-number weight of the
// customization data's phenotype and shows it live on the preview model.
class CustomizationPhenotype : public engine::Behaviour {
public:
    // The blend shapes of the animal's body, in the mesh's order.
    enum class BlendShapes {
        Eyes = 0,
        Head1 = 1,
        Head2 = 2,
        Head3 = 3,
        Ears = 4,
        BellyThin = 5,
        BellyFat = 6,
        NeckThick = 7,
        NeckThin = 8,
        ArmsThick = 9,
        ArmsThin = 10,
        LegsThick = 11,
        LegsThin = 12,
        Tail = 13,
    };

    engine::Ref<engine::Slider> eyesSlider, head1Slider, head2Slider, head3Slider, earsSlider,
        bellyThinSlider, bellyFatSlider, neckThickSlider, neckThinSlider, armsThickSlider, armsThinSlider,
        legsThickSlider, legsThinSlider, tailSlider;
    engine::Ref<engine::SkinnedMeshRenderer> customizationSMR;

    CustomizationPhenotype() = default;
    CustomizationPhenotype(const CustomizationPhenotype& o);

    void Start() override;

    void SetPhenotype(const Phenotype& phenotype);
    void SetAllBlendShapes(const Phenotype& phenotype);
    void SetBlendShape(BlendShapes blendShape, float value);
    // The sliders in blend-shape order.
    std::array<engine::Ref<engine::Slider>*, Phenotype::COUNT> Sliders();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Changed(std::size_t blendShape, float value);
    std::shared_ptr<CustomizationData> data_;  // its phenotype is the one edited and saved
};

}  // namespace Mossgrove::Menu::Customization
