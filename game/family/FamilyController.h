#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
}
namespace Mossgrove::Data {
class SaveData;
}
namespace Mossgrove::Game {
class GUITextFadeOut;
}

namespace Mossgrove::Family {

class Consort;
class FamilySpawner;

// Founds the family: the mate's record when the player makes a family with a candidate, the
// babies' records, and their names.
class FamilyController : public engine::Behaviour {
public:
    static constexpr int NAME_COUNT = 20;
    // Draws before a name gets a number: the texts of two keys may be the same word.
    static constexpr int NAME_TRIES = 200;

    engine::Ref<FamilySpawner> familySpawner;
    engine::Ref<Game::GUITextFadeOut> message;
    engine::Ref<engine::Button> makeFamily;  // hidden until the player stands at a candidate
    std::vector<std::string> femaleNames = Keys("female");
    std::vector<std::string> maleNames = Keys("male");
    engine::Ref<Consort> probableConsort;
    std::shared_ptr<Skills::SkillData> skillData;
    engine::Ref<Data::SaveData> saveData;

    FamilyController() = default;
    FamilyController(const FamilyController& o)
        : Behaviour(o),
          familySpawner(o.familySpawner),
          message(o.message),
          makeFamily(o.makeFamily),
          femaleNames(o.femaleNames),
          maleNames(o.maleNames) {}

    // Shows or hides the make-family button; a given candidate becomes the probable mate.
    void ActivateButtonMakeFamily(bool v, Consort* consort);
    // The new mate's record, or null when there is a mate already.
    std::shared_ptr<Skills::CharacterSkills> AddConsort();
    // The make-family button.
    void MakeFamily();
    std::shared_ptr<Skills::CharacterSkills> MakeBaby();
    // The text of a name key of that sex that nobody in the family bears yet.
    std::string FindName(Skills::SkillData::Gender gender) const;

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static std::vector<std::string> Keys(const std::string& prefix);
    bool NameTaken(const std::string& name) const;
    void FindParts();
    void Save();
};

}  // namespace Mossgrove::Family
