/*
 * Runs the one-time questions of a first launch, holding the game paused until the player has
 * given a name and a sex. Start decides whether the menu is needed and StartMenu opens it a frame
 * later. From then on every edit of the name and every sex click goes straight into playerInfo, so
 * Confirm only has to check what is already there. A refusal leaves the menu open, while success
 * goes to Complete, which undoes the pause, saves and hands over to the tutorial.
 */
#include "game/customization/CustomizationSexAndName.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/tutorial/Tutorial.h"

namespace Mossgrove::Menu::Customization {

using Gender = Skills::SkillData::Gender;

// Copies the scene references only. The data pointers and sexChosen keep their defaults, because
// Start and StartMenu fill them for each instance.
CustomizationSexAndName::CustomizationSexAndName(const CustomizationSexAndName& o)
    : Behaviour(o),
      cameraAvatar(o.cameraAvatar),
      tutorial(o.tutorial),
      time(o.time),
      customizationMenu(o.customizationMenu),
      input(o.input),
      male(o.male),
      female(o.female),
      startGame(o.startGame),
      textMessage(o.textMessage),
      playerAnimator(o.playerAnimator) {}

void CustomizationSexAndName::Start() {
    Data::GameData* registry = Data::GameData::Instance();
    if (!registry) return;
    dataCustomization = registry->customiztionData;
    skillData = registry->skillData;
    if (skillData) playerInfo = skillData->GetPlayerStats();
    // A missing customization record counts like a later launch: no menu appears and nothing is
    // paused.
    if (!dataCustomization || !dataCustomization->firstLaunch) return;
    if (Game::Tutorial::firstStepsEnabled) {
        StartCoroutine(StartMenu());
    } else {
        // Without the menu the first launch ends with this scene, as though it had been answered.
        dataCustomization->firstLaunch = false;
    }
}

engine::Routine CustomizationSexAndName::StartMenu() {
    co_await engine::NextFrame();
    // The pause below would freeze an animator that follows game time, so the animal is moved to
    // unscaled time until Complete puts it back on the physics step.
    if (engine::Animator* a = playerAnimator.get())
        a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    if (Game::GameTimeController* t = time.get()) t->Pause();
    if (engine::InputField* field = input.get()) {
        field->caretBlinkRate = 0.5f;
        field->characterLimit = NAME_LIMIT;
    }
    if (engine::GameObject* menu = customizationMenu.get()) menu->SetActive(true);
    if (engine::Camera* cam = cameraAvatar.get()) cam->SetEnabled(true);
    sexChosen = false;
    if (engine::InputField* field = input.get()) {
        // The listener is added before the field is emptied, and SetName is still called directly,
        // so the record is cleared whether or not SetText raises onValueChanged.
        field->onValueChanged.AddListener(this, &CustomizationSexAndName::NameChanged);
        // An empty field, and the record with it: a name typed into a filled field would be
        // added to the one already there, and the name the game checks is the one shown.
        field->SetText("");
        if (playerInfo) playerInfo->SetName("");
        field->ActivateInputField();
    }
    if (engine::Button* b = male.get()) b->onClick.AddListener(this, &CustomizationSexAndName::ChooseMale);
    if (engine::Button* b = female.get())
        b->onClick.AddListener(this, &CustomizationSexAndName::ChooseFemale);
    if (engine::Button* b = startGame.get()) b->onClick.AddListener(this, &CustomizationSexAndName::Confirm);
}

void CustomizationSexAndName::NameChanged(std::string text) {
    if (playerInfo) playerInfo->SetName(std::move(text));
}

// Without playerInfo the answer is false, so Confirm keeps refusing rather than finishing with no
// name stored.
bool CustomizationSexAndName::ValidateShortName() const {
    if (!playerInfo) return false;
    const std::string name = playerInfo->Name();
    // UTF-16 units: one per code point, two for those beyond the basic plane (4-byte UTF-8).
    int units = 0;
    // Continuation bytes (10xxxxxx) are skipped, so only lead bytes count. "é" is C3 A9 and gives
    // 1 unit, which is too short alone; an emoji starting with F0 gives 2 and passes by itself.
    for (unsigned char c : name) {
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units > 1;
}

void CustomizationSexAndName::ChooseMale() {
    Choose(Gender::Male);
}

void CustomizationSexAndName::ChooseFemale() {
    Choose(Gender::Female);
}

// The choice is stored at once and may be changed until Confirm. The chosen button is drawn at
// full opacity and the other at half, so both must be marked on each click.
void CustomizationSexAndName::Choose(Gender gender) {
    sexChosen = true;
    if (playerInfo) playerInfo->gender = gender;
    auto mark = [](engine::Button* b, float alpha) {
        if (!b) return;
        if (auto* image = b->GetComponent<engine::Image>()) image->color.a = alpha;
    };
    mark(male.get(), gender == Gender::Male ? 1.f : 0.5f);
    mark(female.get(), gender == Gender::Female ? 1.f : 0.5f);
}

bool CustomizationSexAndName::IsOpen() const {
    const engine::GameObject* menu = customizationMenu.get();
    return menu && menu->activeSelf();
}

// The refusal text doubles as the verdict. No name and no sex joins two messages, one missing
// answer gives its own message, and only an empty text reaches Complete.
void CustomizationSexAndName::Confirm() {
    const bool named = ValidateShortName();
    std::string refusal;
    if (!named) refusal = engine::Localization::GetTextByKey("charNameTooShort");
    if (!named && !sexChosen) refusal += engine::Localization::GetTextByKey("alsoNeedToChooseSex");
    if (named && !sexChosen) refusal = engine::Localization::GetTextByKey("chooseMaleFemale");
    if (!refusal.empty()) {
        if (Game::GUITextFadeOut* m = textMessage.get()) m->WriteRealtime(refusal);
        return;
    }
    Complete();
}

void CustomizationSexAndName::Complete() {
    if (Game::GameTimeController* t = time.get()) t->Resume();
    if (engine::Animator* a = playerAnimator.get())
        a->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
    if (engine::GameObject* menu = customizationMenu.get()) menu->SetActive(false);
    // Cleared before the save below, so that what is saved no longer asks for the first-run menu.
    if (dataCustomization) dataCustomization->firstLaunch = false;
    if (engine::Camera* cam = cameraAvatar.get()) cam->SetEnabled(false);
    if (Data::GameData* registry = Data::GameData::Instance())
        if (Data::SaveData* save = registry->saveData.get()) save->Save();
    // The tutorial comes last, once the game runs again and the menu is gone.
    if (Game::Tutorial* t = tutorial.get()) t->StartTutorial();
}

// Points a clone's references at the clone's own objects. A new Ref member has to be added both
// here and in the copy constructor.
void CustomizationSexAndName::RemapReferences(const engine::CloneMap& map) {
    map.Remap(cameraAvatar);
    map.Remap(tutorial);
    map.Remap(time);
    map.Remap(customizationMenu);
    map.Remap(input);
    map.Remap(male);
    map.Remap(female);
    map.Remap(startGame);
    map.Remap(textMessage);
    map.Remap(playerAnimator);
}

}  // namespace Mossgrove::Menu::Customization
