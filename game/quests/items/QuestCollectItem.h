#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Game {
class PopupController;
}

namespace Mossgrove::Quests {

// A quest item picked up by walking into it: it reports ItemCollected with its name, shows a popup
// and goes away at once, so it counts once.
class QuestCollectItem : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    std::string popupString = "+1";
    bool localized = false;  // popupString is a localization key
    std::string itemName;
    std::string soundOnCollect;
    engine::Color popupColor = engine::Color::white();
    engine::Ref<Game::PopupController> popupController;  // the scene's, on the first frame

    QuestCollectItem() = default;
    QuestCollectItem(const QuestCollectItem&) = default;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Mossgrove::Quests
