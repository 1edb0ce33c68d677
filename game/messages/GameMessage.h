#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Mossgrove::Game {
class GameTimeController;
}

namespace Mossgrove::Game {

// A message window that stops the game until the player closes it with either of its two
// buttons. The tutorial shows every step through it.
class GameMessage : public engine::Behaviour {
public:
    engine::Event<> MessageShown;  // after the window closed
    engine::Ref<engine::GameObject> messageObject;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> shortDescriptionText;
    engine::Ref<engine::Button> closeButton, closeButton2;
    engine::Ref<GameTimeController> timeController;

    GameMessage() = default;
    GameMessage(const GameMessage& o)
        : Behaviour(o),
          messageObject(o.messageObject),
          messageText(o.messageText),
          shortDescriptionText(o.shortDescriptionText),
          closeButton(o.closeButton),
          closeButton2(o.closeButton2),
          timeController(o.timeController) {}

    // The texts of the keys (an empty short key gives an empty line), then the window, then the
    // pause.
    void ShowWithPause(const std::string& v, const std::string& shortDescripton);
    void ChangeShortMessagePosition(float height);
    // Drops the listeners code added to the two buttons; the closing stays with them.
    void SetupButtons();
    void InvokeCloseButton();
    bool IsOpen() const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void CloseClicked();
    engine::Routine Close();
    bool closing_ = false;
    bool wired_ = false;
};

}  // namespace Mossgrove::Game
