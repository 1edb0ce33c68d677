#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}
namespace Mossgrove::Game {
class PopupController;
}

namespace Mossgrove::Quests {

// A quest item knocked away by the destroyer on the player's head: the first touch counts it,
// gives it a body and throws it up and away from the head; it disappears 3 s later. Further touches
// while it flies count nothing.
class QuestDestroyItem : public engine::Behaviour {
public:
    static constexpr const char* DESTROYER_TAG = "Destroyer";
    static constexpr float IMPULSE = 20.f;
    static constexpr float VANISH_AFTER = 3.f;  // seconds

    bool showPopup = true;
    std::string itemName;
    std::string soundOnCollect;
    engine::Color popupColor = engine::Color::white();
    engine::Ref<Game::PopupController> popupController;
    bool destroyed = false;

    QuestDestroyItem() = default;
    QuestDestroyItem(const QuestDestroyItem&) = default;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Vanish();
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace Mossgrove::Quests
