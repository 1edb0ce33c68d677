#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/skills/SkillData.h"

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class Image;
class InputField;
}  // namespace engine
namespace Mossgrove::Game {
class GameTimeController;
class GUITextFadeOut;
class Tutorial;
}  // namespace Mossgrove::Game

namespace Mossgrove::Menu::Customization {

class CustomizationData;

// The first-run menu: on the very first start it stops the game and asks for the animal's name
// and sex; with both given it saves, lets the game run and starts the tutorial. No way out
// without them.
class CustomizationSexAndName : public engine::Behaviour {
public:
    static constexpr int NAME_LIMIT = 25;  // characters

    engine::Ref<engine::Camera> cameraAvatar;
    engine::Ref<Game::Tutorial> tutorial;
    engine::Ref<Game::GameTimeController> time;
    engine::Ref<engine::GameObject> customizationMenu;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> male, female;
    engine::Ref<engine::Button> startGame;
    engine::Ref<Game::GUITextFadeOut> textMessage;
    engine::Ref<engine::Animator> playerAnimator;
    std::shared_ptr<CustomizationData> dataCustomization;
    std::shared_ptr<Skills::SkillData> skillData;
    std::shared_ptr<Skills::SkillData::CharacterSkills> playerInfo;
    bool sexChosen = false;

    CustomizationSexAndName() = default;
    CustomizationSexAndName(const CustomizationSexAndName& o);

    void Start() override;
    engine::Routine StartMenu();
    bool ValidateSex() const { return sexChosen; }
    // At least two UTF-16 units, as the name is counted where it is shown.
    bool ValidateShortName() const;
    bool IsOpen() const;

    void ChooseMale();
    void ChooseFemale();
    void Confirm();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Choose(Skills::SkillData::Gender gender);
    void NameChanged(std::string text);
    void Complete();
};

}  // namespace Mossgrove::Menu::Customization
