/*
 * Declares a row that is cloned from a template, set up once for one record and thrown away at the
 * next rebuild. The widget references come from the template through the copy constructor and
 * RemapReferences, while the record and controller arrive with Setup. The public handlers are the
 * targets of the listeners Setup adds, and they act on that record and controller.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class RawImage;
class Text;
}  // namespace engine

namespace Mossgrove::Family {

class FamilyInfoController;

// One row of the family screen: name, portrait, sex, skill points with their three add buttons,
// level and experience, feeding, making a baby (on the mate's row) and the skin menu.
class FamilyElement : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::RawImage> avatar;
    engine::Ref<engine::GameObject> maleSymbol;
    engine::Ref<engine::GameObject> femaleSymbol;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> availableSkillPtsText;
    engine::Ref<engine::Text> attackSkillPtsText;
    engine::Ref<engine::Text> energySkillPtsText;
    engine::Ref<engine::Text> lifeSkillPtsText;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> xpToGetNextLvlText;
    engine::Ref<engine::Button> makeBabyBtn;
    engine::Ref<engine::Button> feedBtn;
    engine::Ref<engine::Button> addAttackSkillBtn;
    engine::Ref<engine::Button> addEnergySkillBtn;
    engine::Ref<engine::Button> addLifeSkillBtn;
    engine::Ref<engine::Button> changeSkinBtn;
    // Shared with the family's character list, so changes made through the row reach the saved
    // data. Null until Setup.
    std::shared_ptr<Skills::CharacterSkills> character;
    engine::Ref<FamilyInfoController> controller;

    // Feeding the player restores health and gives little experience; feeding anyone else gives
    // experience only.
    static constexpr float PLAYER_FEED_HEALTH = 10.f;
    static constexpr int PLAYER_FEED_XP = 2;
    static constexpr int MEMBER_FEED_XP = 10;
    // Level at which a fed baby is reported as grown up.
    static constexpr int BABY_GROWS_LEVEL = 3;

    FamilyElement() = default;
    FamilyElement(const FamilyElement& o);

    void Setup(FamilyInfoController* controller, std::shared_ptr<Skills::CharacterSkills> character);

    void OnNameEdited(std::string s);
    void Feed();
    void AddAttack();
    void AddEnergy();
    void AddLife();
    void MakeBabyClicked();
    void ChangeSkinClicked();

    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void AddSkill(Skills::SkillData::Skill skill);
    void OnLevelChanged(int level);
    bool IsPlayer() const;
    // Both numbers are taken during Setup and stay as they were until the row is replaced; the
    // baby button decides by them.
    int babiesAtSetup_ = 0;
    int playerLevelAtSetup_ = 1;
    // True while OnLevelChanged is subscribed to the record.
    bool listening_ = false;
};

}  // namespace Mossgrove::Family
