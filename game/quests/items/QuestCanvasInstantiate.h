#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Mossgrove::Quests {

// The "place" button of a placing quest, shown while the player stands in its zone. Each press
// puts a copy of the template (and of one random template) on the ground beside the player's
// animal and counts an item.
class QuestCanvasInstantiate : public engine::Behaviour {
public:
    static constexpr float RAY_HEIGHT = 1.8f;
    static constexpr float RAY_LENGTH = 20.f;

    std::string soundOnInstantiate;
    int mask = -1;  // layers the ray finds the ground on
    std::string itemName;
    std::string localizationText;  // key of the button's caption
    engine::Ref<engine::GameObject> instantiateObj;
    std::vector<engine::Ref<engine::GameObject>> instantiateRandomObj;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Transform> player;  // the game state's player, on the first frame

    QuestCanvasInstantiate() = default;
    QuestCanvasInstantiate(const QuestCanvasInstantiate&) = default;

    void ActivateCanvas(bool activate);
    // What a press does.
    void Place();

    void Start() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::GameObject* PlaceCopy(const engine::GameObject* original, const engine::Vector3& at);
};

}  // namespace Mossgrove::Quests
