#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Mossgrove::Game {
class GameTimeController;
}

namespace Mossgrove::Data::Levels {

// The window of a quest lost with a message (a lost race): the game pauses, the message shows and
// the continue button grows in after half a second of real time.
class QuestLoseGUIController : public engine::Behaviour {
public:
    static constexpr float CONTINUE_DELAY = 0.5f;
    static constexpr float CONTINUE_GROW = 1.f;

    engine::Ref<Game::GameTimeController> gameTime;
    engine::Ref<engine::GameObject> loseGUIwindow;
    engine::Ref<engine::Text> loseText;
    engine::Ref<engine::Button> continueButton;

    QuestLoseGUIController() = default;
    QuestLoseGUIController(const QuestLoseGUIController& o);

    void Show(const std::string& v);
    void Continue();
    bool IsOpen() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float shownAt_ = 0.f;
    bool growing_ = false;
};

}  // namespace Mossgrove::Data::Levels
