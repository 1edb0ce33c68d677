#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Mossgrove::Data::Home {

class Improvement;
class ImprovementController;

// One improvement spot of the home: a fence stands there until its improvement is bought, the
// improvement itself after. Standing on it shows the buy panel or, once bought, its bonus.
class ImprovementObject : public engine::Behaviour {
public:
    std::string improvementName;
    engine::Ref<engine::GameObject> fenceModel;
    engine::Ref<engine::GameObject> improvementModel;
    engine::Ref<ImprovementController> controller;  // on the parent, found on the first frame
    Improvement* improvement = nullptr;             // the record named improvementName, if any

    ImprovementObject() = default;
    ImprovementObject(const ImprovementObject& o)
        : Behaviour(o),
          improvementName(o.improvementName),
          fenceModel(o.fenceModel),
          improvementModel(o.improvementModel) {}

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // The improvement shows instead of the fence.
    void Bought();

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(fenceModel);
        map.Remap(improvementModel);
        map.Remap(controller);
    }
};

}  // namespace Mossgrove::Data::Home
