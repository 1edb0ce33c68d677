#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Mossgrove::Game {

class ItemController;

// A pickup lying in the world. The player's animal walking into its trigger collects it once:
// several of the animal's colliders entering in the same frame still count as one pickup, and the
// item goes back to its controller's pool. A pool hand-out makes it collectable again.
class InterractibleItem : public engine::Behaviour {
public:
    static constexpr const char* TAG = "Player";

    engine::Ref<ItemController> itemController;  // set on placement
    bool used = false;
    float spinDegreesPerSecond = 0.f;  // turns about the vertical so it catches the eye

    InterractibleItem() = default;
    InterractibleItem(const InterractibleItem& o)
        : Behaviour(o), itemController(o.itemController), spinDegreesPerSecond(o.spinDegreesPerSecond) {}

    // What collecting the item does.
    virtual void Interract() = 0;

    void OnEnable() override { used = false; }
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
