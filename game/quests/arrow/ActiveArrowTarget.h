#pragma once
#include "engine/core/Behaviour.h"
#include "game/quests/arrow/IArrowTarget.h"

namespace Mossgrove::Quests {

// A target that counts while its object is live in the scene: switching the object off (picked up,
// knocked away) is how it stops counting, so setting it by hand does nothing.
class ActiveArrowTarget : public engine::Behaviour, public IArrowTarget {
public:
    ActiveArrowTarget() = default;
    ActiveArrowTarget(const ActiveArrowTarget& o) : Behaviour(o), distanceDrawArrow(o.distanceDrawArrow) {}

    float distanceDrawArrow = 7.f;  // metres

    engine::Transform* GetTransform() override;
    bool IsActive() const override;
    void SetIsActive(bool) override {}
    float DistDrawArrow() const override { return distanceDrawArrow; }
};

}  // namespace Mossgrove::Quests
