#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/tutorial/TutorialStep.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
namespace Mossgrove::Data {
class ContentNode;
}

namespace Mossgrove::Game {

class GameMessage;

// The first steps through the game: a fixed sequence of messages, each waiting for the player to
// do what it asks. With the on-screen controls on it teaches the stick and the bite and jump
// buttons (twelve steps); otherwise the eleven steps of the keyboard and mouse. Done once: the
// customization data's showTutorial goes false and the game is saved.
class Tutorial : public engine::Behaviour {
public:
    engine::Ref<GameMessage> message;
    engine::Ref<engine::Transform> joystickDragGesture;  // the stick's knob
    engine::Ref<engine::Button> nextStepButton, nextStepButton2;
    engine::Ref<engine::Button> familyButton, familyCloseButton;
    std::vector<TutorialStep> tutorialSteps;     // with the on-screen controls; at least 12
    std::vector<TutorialStep> tutorialWebSteps;  // keyboard and mouse; at least 11
    int stepNum = 0;
    bool clicked = false;

    static constexpr int TOUCH_STEPS = 12, CLICK_STEPS = 11;
    static constexpr float JOYSTICK_PATH = 25.f;  // canvas units the knob travels, back and forth counting
    static constexpr const char* STEPS_FILE = "tutorial.json";

    // Scenes built for other features' tests run without the first-run menu and the tutorial.
    static inline bool firstStepsEnabled = true;

    // After a step started: the sequence ("touch" or "click"), the step and its message key.
    static inline engine::Event<std::string, int, std::string> StepStarted;

    Tutorial() = default;
    Tutorial(const Tutorial& o)
        : Behaviour(o),
          message(o.message),
          joystickDragGesture(o.joystickDragGesture),
          nextStepButton(o.nextStepButton),
          nextStepButton2(o.nextStepButton2),
          familyButton(o.familyButton),
          familyCloseButton(o.familyCloseButton),
          tutorialSteps(o.tutorialSteps),
          tutorialWebSteps(o.tutorialWebSteps) {}

    // A later start with the tutorial still to do begins it on its own.
    void Start() override;
    // The sequence that fits the controls: the touch one with the on-screen controls on,
    // the click-only one otherwise. Called by the first-run menu.
    void StartTutorial();
    engine::Routine TouchTutorial();
    engine::Routine StartWEBtutorial();
    bool IsRunning() const { return running_; }
    bool touchSequence() const { return touch_; }

    // The steps of `field` ("touch" or "click") of the tutorial file; `find` names the interface
    // elements a step may show, hide, pulse or lift (null for an unknown name).
    static std::vector<TutorialStep> StepsFromContent(
        const Data::ContentNode& root, const std::string& field,
        const std::function<engine::GameObject*(const std::string&)>& find);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Begin(std::vector<TutorialStep>& steps, int index);
    void NextStep();
    engine::Routine ClickWait();
    engine::Routine WaitClosed();
    void AddClickListener(engine::Button* button);
    void Finish(std::vector<TutorialStep>& steps);
    bool running_ = false;
    bool touch_ = false;
};

}  // namespace Mossgrove::Game
