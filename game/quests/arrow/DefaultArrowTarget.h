#pragma once
#include "engine/core/Behaviour.h"
#include "game/quests/arrow/IArrowTarget.h"

namespace Mossgrove::Quests {

// A target switched on and off by the quest's own objects, whatever its object's state.
class DefaultArrowTarget : public engine::Behaviour, public IArrowTarget {
public:
    DefaultArrowTarget() = default;
    DefaultArrowTarget(const DefaultArrowTarget& o)
        : Behaviour(o), isActive(o.isActive), distanceDrawArrow(o.distanceDrawArrow) {}

    bool isActive = true;
    float distanceDrawArrow = 7.f;  // metres

    engine::Transform* GetTransform() override;
    bool IsActive() const override { return isActive; }
    void SetIsActive(bool value) override { isActive = value; }
    float DistDrawArrow() const override { return distanceDrawArrow; }
};

}  // namespace Mossgrove::Quests
