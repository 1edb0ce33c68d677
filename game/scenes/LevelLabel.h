#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Mossgrove::Scenes {

// Shows the player's level next to the experience bar ("Level 3"), following level-ups and a
// replaced skills list.
class LevelLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    LevelLabel() = default;
    LevelLabel(const LevelLabel& o) : Behaviour(o), text(o.text) {}

    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(text); }

private:
    int shown_ = -1;
};

}  // namespace Mossgrove::Scenes
