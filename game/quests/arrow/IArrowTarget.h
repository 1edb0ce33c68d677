#pragma once

namespace engine {
class Transform;
}

namespace Mossgrove::Quests {

// Something a quest wants the player to reach: an item to pick up, a checkpoint, a footprint group.
// The quest arrow points at the nearest active one; keep an engine::Ref<IArrowTarget> to hold on.
class IArrowTarget {
public:
    virtual ~IArrowTarget() = default;

    // The target's node; the arrow measures to and turns toward its world position.
    virtual engine::Transform* GetTransform() = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    // The arrow shows only while it is farther than this from the target, in metres.
    virtual float DistDrawArrow() const = 0;
};

}  // namespace Mossgrove::Quests
