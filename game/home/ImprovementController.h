#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace Mossgrove::Game {
class GUITextFadeOut;
}

namespace Mossgrove::Data::Home {

class Improvement;
class ImprovementObject;

// The home's buy panel and its tutorial message. The spots (children of this object) report the
// player standing on them; an unbought improvement is offered for its price, a bought one shows
// its bonus on the message line. A purchase applies the bonus to the player at once and saves.
class ImprovementController : public engine::Behaviour {
public:
    static constexpr float TUTOR_DELAY = 1.f;         // game seconds before the message shows
    static constexpr float TUTOR_CLOSE_AFTER = 1.5f;  // before the close button answers

    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::GameObject> buyPanel;  // shown and hidden with the button (its own object if unset)
    engine::Ref<engine::Text> improvementNameText;
    engine::Ref<engine::Text> improvementStatsText;
    engine::Ref<engine::Text> improvementPriceText;
    engine::Ref<Mossgrove::Game::GUITextFadeOut> message;
    engine::Ref<engine::GameObject> homeTutorMessage;
    engine::Ref<engine::Text> homeTutorText;
    engine::Ref<engine::Button> closeTutorButton;
    bool blockTutor = false;

    ImprovementController() = default;
    ImprovementController(const ImprovementController& o);

    void ShowImprovement(Improvement& improvement, ImprovementObject& improvementObj);
    void HideImprovement(Improvement& improvement);
    // The buy button: pays, marks it bought, applies the bonus, saves. False (with the message)
    // when the coins do not cover the price, or when nothing is offered.
    bool Purchase();
    // The improvement the panel offers now, or null.
    Improvement* Offered() const { return offered_; }

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowBuyButton(bool show);
    // The panel shows when an offer wants it and the first visit's message is not up (it would
    // sit under the message, a second thing to read at once).
    void SyncBuyPanel();
    void CloseTutor();
    engine::Routine ShowTutor();
    engine::Routine UnblockTutor();

    Improvement* offered_ = nullptr;
    engine::Ref<ImprovementObject> offeredObject_;
    bool tutorListening_ = false;
    bool panelWanted_ = false;
};

}  // namespace Mossgrove::Data::Home
