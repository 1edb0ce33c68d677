/*
 * Keeps the sliders, the stored weights and the preview mesh in step through one shared index:
 * entry i means the same trait in all three. Start loads the stored weights into the sliders and
 * the mesh and then registers the handlers. From then on a moved slider goes through Changed,
 * which writes the weight to the data and passes it to the mesh.
 */
#include "game/customization/CustomizationPhenotype.h"

#include <cmath>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"

namespace Mossgrove::Menu::Customization {

// data_ is left out on purpose of this list: a copy has none until its own Start fetches it and
// registers handlers.
CustomizationPhenotype::CustomizationPhenotype(const CustomizationPhenotype& o)
    : Behaviour(o),
      eyesSlider(o.eyesSlider),
      head1Slider(o.head1Slider),
      head2Slider(o.head2Slider),
      head3Slider(o.head3Slider),
      earsSlider(o.earsSlider),
      bellyThinSlider(o.bellyThinSlider),
      bellyFatSlider(o.bellyFatSlider),
      neckThickSlider(o.neckThickSlider),
      neckThinSlider(o.neckThinSlider),
      armsThickSlider(o.armsThickSlider),
      armsThinSlider(o.armsThinSlider),
      legsThickSlider(o.legsThickSlider),
      legsThinSlider(o.legsThinSlider),
      tailSlider(o.tailSlider),
      customizationSMR(o.customizationSMR) {}

std::array<engine::Ref<engine::Slider>*, Phenotype::COUNT> CustomizationPhenotype::Sliders() {
    // The order must follow BlendShapes, since the position here is used as the blend-shape index:
    // armsThinSlider sits at 10, as ArmsThin does.
    return {&eyesSlider,      &head1Slider,     &head2Slider,     &head3Slider,    &earsSlider,
            &bellyThinSlider, &bellyFatSlider,  &neckThickSlider, &neckThinSlider, &armsThickSlider,
            &armsThinSlider,  &legsThickSlider, &legsThinSlider,  &tailSlider};
}

void CustomizationPhenotype::Start() {
    if (Data::GameData* registry = Data::GameData::Instance()) data_ = registry->customiztionData;
    if (!data_) return;
    // Before the handlers: setting the sliders must not write back.
    SetPhenotype(data_->phenotype);
    // The sliders were set without notifying, so the mesh must be given its weights separately.
    SetAllBlendShapes(data_->phenotype);
    const auto sliders = Sliders();
    // A missing slider is skipped. The handler holds a Ref and tests it on each call, as the
    // slider may outlive this component.
    for (std::size_t i = 0; i < sliders.size(); ++i)
        if (engine::Slider* s = sliders[i]->get())
            s->onValueChanged.AddListener([self = engine::Ref<CustomizationPhenotype>(this), i](float v) {
                if (CustomizationPhenotype* p = self.get()) p->Changed(i, v);
            });
}

void CustomizationPhenotype::Changed(std::size_t blendShape, float value) {
    if (!data_) return;
    // Fractions are cut towards zero: 37.9 is stored as 37, and the mesh gets the same 37, so the
    // preview shows what is kept.
    const auto whole = static_cast<std::int32_t>(std::trunc(value));
    data_->phenotype[blendShape] = whole;
    SetBlendShape(static_cast<BlendShapes>(blendShape), static_cast<float>(whole));
}

void CustomizationPhenotype::SetPhenotype(const Phenotype& phenotype) {
    const auto sliders = Sliders();
    for (std::size_t i = 0; i < sliders.size(); ++i)
        if (engine::Slider* s = sliders[i]->get()) s->SetValueWithoutNotify(static_cast<float>(phenotype[i]));
}

void CustomizationPhenotype::SetAllBlendShapes(const Phenotype& phenotype) {
    for (std::size_t i = 0; i < Phenotype::COUNT; ++i)
        SetBlendShape(static_cast<BlendShapes>(i), static_cast<float>(phenotype[i]));
}

void CustomizationPhenotype::SetBlendShape(BlendShapes blendShape, float value) {
    if (engine::SkinnedMeshRenderer* smr = customizationSMR.get())
        smr->SetBlendShapeWeight(static_cast<int>(blendShape), value);
}

void CustomizationPhenotype::RemapReferences(const engine::CloneMap& map) {
    // Sliders() gives pointers to the fields, so the fields themselves are remapped and not
    // copies.
    for (engine::Ref<engine::Slider>* s : Sliders()) map.Remap(*s);
    map.Remap(customizationSMR);
}

}  // namespace Mossgrove::Menu::Customization
