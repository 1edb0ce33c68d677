/*
 * Fills one family row from a character record and turns its clicks into changes of that record.
 * Setup writes the labels, wires the buttons that apply and subscribes to the record's level
 * changes; OnDisable ends the subscription. Changes to points, food, babies or level end in the
 * controller's FillContainerWithData, which destroys all rows, this one included, and builds new
 * ones. Handlers therefore keep what they still need in locals before they ask for a rebuild.
 */
#include "game/family/FamilyElement.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/family/CustomizationMate.h"
#include "game/family/FamilyInfoController.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/player/Player.h"
#include "game/upgrades/UpgradeController.h"

namespace Mossgrove::Family {

using Skills::CharacterSkills;
using Skills::SkillData;

// Takes over the widget references only. Record, controller and the listening flag start fresh, so
// a cloned row is not taken for one that is already subscribed.
FamilyElement::FamilyElement(const FamilyElement& o)
    : Behaviour(o),
      nameInput(o.nameInput),
      avatar(o.avatar),
      maleSymbol(o.maleSymbol),
      femaleSymbol(o.femaleSymbol),
      nameText(o.nameText),
      availableSkillPtsText(o.availableSkillPtsText),
      attackSkillPtsText(o.attackSkillPtsText),
      energySkillPtsText(o.energySkillPtsText),
      lifeSkillPtsText(o.lifeSkillPtsText),
      currentLevelText(o.currentLevelText),
      xpToGetNextLvlText(o.xpToGetNextLvlText),
      makeBabyBtn(o.makeBabyBtn),
      feedBtn(o.feedBtn),
      addAttackSkillBtn(o.addAttackSkillBtn),
      addEnergySkillBtn(o.addEnergySkillBtn),
      addLifeSkillBtn(o.addLifeSkillBtn),
      changeSkinBtn(o.changeSkinBtn) {}

// Each reference copied above has to be remapped here as well, or a cloned row would write into
// the template's widgets.
void FamilyElement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(nameInput);
    map.Remap(avatar);
    map.Remap(maleSymbol);
    map.Remap(femaleSymbol);
    map.Remap(nameText);
    map.Remap(availableSkillPtsText);
    map.Remap(attackSkillPtsText);
    map.Remap(energySkillPtsText);
    map.Remap(lifeSkillPtsText);
    map.Remap(currentLevelText);
    map.Remap(xpToGetNextLvlText);
    map.Remap(makeBabyBtn);
    map.Remap(feedBtn);
    map.Remap(addAttackSkillBtn);
    map.Remap(addEnergySkillBtn);
    map.Remap(addLifeSkillBtn);
    map.Remap(changeSkinBtn);
}

namespace {

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->text = s;
}

// Clickable and wired only when `on`; a row is built once, so nothing is wired twice.
template <class Row>
void Offer(const engine::Ref<engine::Button>& b, bool on, Row* row, void (Row::*f)()) {
    engine::Button* button = b.get();
    if (!button) return;
    button->interactable = on;
    if (on) button->onClick.AddListener(row, f);
}

// Hides the whole button, whereas Offer leaves it visible and only makes it unclickable.
void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get()) button->gameObject()->SetActive(on);
}

// Null when there is no game data, so callers test the result before use.
Data::MoneyData* Money() {
    Data::GameData* data = Data::GameData::Instance();
    return data ? data->moneyData.get() : nullptr;
}

}  // namespace

bool FamilyElement::IsPlayer() const {
    return character && character->charType == SkillData::CharType::Player;
}

void FamilyElement::Setup(FamilyInfoController* screen, std::shared_ptr<CharacterSkills> record) {
    controller.Reset(screen);
    character = std::move(record);
    if (!character) return;
    // Without a screen there is no family data either, and the baby count and player level below
    // fall back to 0 and 1.
    const std::shared_ptr<SkillData> data = screen ? screen->data : nullptr;

    // 1. Name.
    if (engine::InputField* input = nameInput.get()) {
        // Filled without a notification, so putting the current name in the field does not count
        // as an edit.
        input->SetTextWithoutNotify(character->Name());
        input->onEndEdit.AddListener(this, &FamilyElement::OnNameEdited);
    }
    SetText(nameText, character->Name());

    // 2. Portrait.
    if (engine::RawImage* image = avatar.get()) {
        // The screen keeps portraits between rebuilds; without a screen the picture is painted
        // straight from the skin number.
        image->texture =
            screen ? screen->PortraitOf(character) : CustomizationMate::SkinPicture(character->avatarNum);
    }

    // 3. Sex.
    if (engine::GameObject* m = maleSymbol.get()) m->SetActive(character->gender == SkillData::Gender::Male);
    if (engine::GameObject* f = femaleSymbol.get())
        f->SetActive(character->gender == SkillData::Gender::Female);

    // 4. Skill points.
    SetText(availableSkillPtsText, std::to_string(character->SkillPointsAvailable()));
    SetText(attackSkillPtsText, std::to_string(character->AttackSkillPoints()));
    SetText(energySkillPtsText, std::to_string(character->EnergySkillPoints()));
    SetText(lifeSkillPtsText, std::to_string(character->LifeSkillPoints()));
    // One pool of free points decides over all three add buttons.
    const bool points = character->SkillPointsAvailable() > 0;
    Offer(addAttackSkillBtn, points, this, &FamilyElement::AddAttack);
    Offer(addEnergySkillBtn, points, this, &FamilyElement::AddEnergy);
    Offer(addLifeSkillBtn, points, this, &FamilyElement::AddLife);

    // 5. Level, experience and food.
    SetText(currentLevelText, std::to_string(character->Level()));
    SetText(xpToGetNextLvlText,
            std::to_string(character->CurrentXp()) + "/" + std::to_string(character->NeedXpForLevelUp()));
    const Data::MoneyData* money = Money();
    // Food is looked at only while the row is built. Feed rebuilds the rows after paying, so using
    // up the last portion leaves the new buttons unclickable.
    Offer(feedBtn, money && money->Food() > 0, this, &FamilyElement::Feed);

    // 6. Babies, asked on the mate's row with the numbers of now.
    babiesAtSetup_ = data ? static_cast<int>(data->GetCharsOfType(SkillData::CharType::Baby).size()) : 0;
    const auto player = data ? data->GetPlayerStats() : nullptr;
    playerLevelAtSetup_ = player ? player->Level() : 1;
    const bool mate = character->charType == SkillData::CharType::Consort;
    // With exactly MAX_BABIES babies the button still shows, and a click then brings up the reason
    // for the refusal. Above that number it is hidden.
    Show(makeBabyBtn, mate && babiesAtSetup_ <= FamilyInfoController::MAX_BABIES);
    if (mate) Offer(makeBabyBtn, true, this, &FamilyElement::MakeBabyClicked);

    // 7. Skin.
    Show(changeSkinBtn, !IsPlayer());
    if (!IsPlayer()) Offer(changeSkinBtn, true, this, &FamilyElement::ChangeSkinClicked);

    // The flag keeps the row from subscribing twice and tells OnDisable whether there is anything
    // to undo.
    if (!listening_) {
        character->LevelChanged.Add(this, &FamilyElement::OnLevelChanged);
        listening_ = true;
    }
}

void FamilyElement::OnDisable() {
    // The record outlives the row. Without this removal, a later level change would call a row
    // that has been destroyed.
    if (listening_ && character) character->LevelChanged.Remove(this, &FamilyElement::OnLevelChanged);
    listening_ = false;
}

void FamilyElement::OnLevelChanged(int level) {
    (void)level;
    // The rebuild switches off and destroys this very row, so nothing of it is touched after the
    // call.
    if (FamilyInfoController* c = controller.get()) c->FillContainerWithData();
}

void FamilyElement::OnNameEdited(std::string s) {
    if (!character) return;
    FamilyInfoController* screen = controller.get();
    // Length counts characters, not bytes: "é" takes two bytes in UTF-8 but is one character, and
    // so too short.
    const bool tooShort = engine::utf8::Length(s) <= 1;
    bool identical = false;
    // The row's own record is skipped, so confirming an unchanged name is not a duplicate. Without
    // screen data this check is left out.
    if (screen && screen->data)
        for (const auto& c : *screen->data->characters)
            if (c && c != character && c->Name() == s) identical = true;
    if (!tooShort && !identical) {
        // The label keeps the name the row was built with until the next rebuild.
        character->SetName(std::move(s));
        return;
    }
    std::string text;
    // Both reasons can apply at once, when another member bears the same one-letter name; the two
    // texts are then joined.
    if (tooShort) text += engine::Localization::GetTextByKey("charNameTooShort");
    if (identical) text += engine::Localization::GetTextByKey("charIdenticalName");
    // A refused name is replaced in the field by the one the record still has.
    if (engine::InputField* input = nameInput.get()) input->SetTextWithoutNotify(character->Name());
    if (screen)
        if (Game::GUITextFadeOut* m = screen->textMessage.get()) m->WriteRealtime(text);
}

void FamilyElement::AddSkill(SkillData::Skill skill) {
    // The points are checked again on the record itself, since the button's state dates from when
    // the row was built.
    if (!character || character->SkillPointsAvailable() <= 0) return;
    character->AddSkillPoint(skill);
    FamilyInfoController* screen = controller.get();
    if (screen) {
        // The point is already spent, so the new rows show the lower count. The rebuild ends this
        // row, hence the local screen for the save that follows.
        screen->FillContainerWithData();
        screen->Save();
    }
    Menu::Upgrades::UpgradeController::ForceUpgrade();
}

void FamilyElement::AddAttack() {
    AddSkill(SkillData::Skill::Attack);
}
void FamilyElement::AddEnergy() {
    AddSkill(SkillData::Skill::Energy);
}
void FamilyElement::AddLife() {
    AddSkill(SkillData::Skill::Life);
}

void FamilyElement::Feed() {
    if (!character) return;
    // Keep what the rebuild below would otherwise take with this row.
    const std::shared_ptr<CharacterSkills> fed = character;
    engine::Ref<FamilyInfoController> screenRef = controller;
    // The player gains 2 experience and 10 health, any other member 10 experience. The kind is
    // asked before AddXp, while this row is still sure to be current.
    if (IsPlayer()) {
        Game::GameState* game = Game::GameState::instance.get();
        if (Game::Player* p = game ? game->player.get() : nullptr)
            p->SetHealth(p->Health() + PLAYER_FEED_HEALTH);
        fed->AddXp(PLAYER_FEED_XP);
    } else {
        fed->AddXp(MEMBER_FEED_XP);
    }
    // Paid before the rebuild, so that the new feed buttons see the food that is left.
    if (Data::MoneyData* money = Money()) money->SetFood(money->Food() - 1);
    FamilyInfoController* screen = screenRef.get();
    if (screen) screen->FillContainerWithData();
    // Looks at the level after the feeding: a baby now at level 3 triggers BabyGrowsUp before the
    // save below.
    if (fed->charType == SkillData::CharType::Baby && fed->Level() == BABY_GROWS_LEVEL)
        if (Game::GameState* game = Game::GameState::instance.get()) game->BabyGrowsUp();
    if (screen) {
        screen->FeedMessage(*fed);
        screen->Save();
    }
}

void FamilyElement::MakeBabyClicked() {
    FamilyInfoController* screen = controller.get();
    if (!screen) return;
    // Decides with the numbers from Setup and passes the same ones on, so the message fits the
    // refusal. With no babies and the player at level 2, level 3 is asked for.
    if (FamilyInfoController::BabyRefusal(babiesAtSetup_, playerLevelAtSetup_)) {
        screen->ErrorMakingBaby(babiesAtSetup_, playerLevelAtSetup_);
        return;
    }
    screen->MakeBaby();
    // MakeBaby itself does not refresh the screen. The rebuild adds the baby's row and gives the
    // mate's new row the raised count.
    screen->FillContainerWithData();
}

void FamilyElement::ChangeSkinClicked() {
    if (FamilyInfoController* screen = controller.get()) screen->ChangeSkinFor(character);
}

}  // namespace Mossgrove::Family
