#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
namespace Mossgrove::Data {
class SaveData;
}
namespace Mossgrove::Game {
class GameTimeController;
class GUITextFadeOut;
}  // namespace Mossgrove::Game

namespace Mossgrove::Family {

class FamilyChangeSkinMenu;
class FamilyController;

// The family screen: a pausing panel with a row per character record, the player's own among
// them, through which the player renames, feeds, spends skill points, makes babies and dresses
// the family. Every action rebuilds all rows.
class FamilyInfoController : public engine::Behaviour {
public:
    static constexpr float OPEN_SCALE = 0.85f;
    static constexpr float OPEN_SECONDS = 0.5f;
    static constexpr int MAX_BABIES = 4;

    engine::Ref<engine::RectTransform> rectFamily;
    engine::Ref<Game::GUITextFadeOut> textMessage;
    engine::Ref<FamilyController> familyController;
    engine::Ref<engine::GameObject> familyElementTemplate;  // a hidden row with its FamilyElement
    engine::Ref<engine::GameObject> familyScreen;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<Game::GameTimeController> time;
    engine::Ref<FamilyChangeSkinMenu> changeSkinMenu;
    engine::Ref<engine::Button> closeChangeSkinMenu;
    engine::Ref<engine::GameObject> familyChangeSkinObj;
    std::vector<std::string> feedMessages{"feedMessage1", "feedMessage2", "feedMessage3", "feedMessage4",
                                          "feedMessage5"};
    static inline engine::Ref<Data::SaveData> saveData;
    std::shared_ptr<Skills::SkillData> data;
    std::vector<engine::Ref<engine::GameObject>> familyElements;

    // The player's portrait, where the player's looks render one; unset or empty, the row takes
    // its own picture of the player.
    static inline std::function<engine::TextureRef()> playerPortrait;

    FamilyInfoController() = default;
    FamilyInfoController(const FamilyInfoController& o);

    void Open();
    void Close();
    void CloseSkinMenu();
    bool IsOpen() const;
    // Rebuilds the rows; nothing while the screen is hidden.
    void FillContainerWithData();
    void MakeBaby();
    void ChangeSkinFor(std::shared_ptr<Skills::CharacterSkills> character);
    void ErrorMakingBaby(int childCount, int playerLvl);
    void FeedMessage(const Skills::CharacterSkills& character);
    void Save();
    // The row's picture: the character's face as it stands in the world, taken once per opening
    // of the screen (and again after a skin change); the coat of its skin when it is not about.
    engine::TextureRef PortraitOf(const std::shared_ptr<Skills::CharacterSkills>& character);

    // The message key refusing a baby with that many babies at that player level; none when one
    // may be made.
    static std::optional<std::string> BabyRefusal(int childCount, int playerLvl);

    void Start() override;
    // A window closed over the screen (a level-up from feeding the player) resumes the game:
    // while the screen is up it stays stopped.
    void Update() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Wire(bool on);
    bool wired_ = false;
    bool pausedByScreen_ = false;  // opened over a running game
    std::map<const Skills::CharacterSkills*, engine::TextureRef> portraits_;
};

}  // namespace Mossgrove::Family
