#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RawImage;
class Text;
class Texture2D;
}  // namespace engine
namespace Mossgrove::Game {
class GameStateFinish;
class GameTimeController;
}  // namespace Mossgrove::Game

namespace Mossgrove::Data::Levels {

class Level;
class QuestController;
class QuestLoseGUIController;

// The quest's windows: the proposal with the giver's portrait (the game stands still while it is
// open), the mission line on the HUD while the quest runs, and the hand-over to the quest-won and
// quest-lost windows when it ends.
class QuestGUIController : public engine::Behaviour {
public:
    static constexpr int AVATAR_SIZE = 256;

    engine::Ref<engine::Text> missionText;
    engine::Ref<Game::GameTimeController> timeController;
    engine::Ref<engine::GameObject> questProposalWindow;
    engine::Ref<engine::Text> questText;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::RawImage> giverAvatar;
    engine::Ref<QuestLoseGUIController> loseGUIController;
    engine::Ref<Game::GameStateFinish> winMenu;

    QuestGUIController() = default;
    QuestGUIController(const QuestGUIController& o);

    void ProposeToCompleteQuest(QuestController& questController, Level& quest, engine::Camera* avatarCamera);
    void StartQuest(QuestController& questController, Level& quest);
    void RefreshQuestInfo(const Level& currentQuest);
    void Win(QuestController& questController, Level* currentQuest);
    void Lose(QuestController& questController, Level* currentQuest);
    void LoseMessage(QuestController& questController, Level* currentQuest);
    // The giver's camera drawn once into a 256×256 target and copied out: a new image per call.
    static std::shared_ptr<engine::Texture2D> SetupAvatar(engine::Camera* camera);
    void ShowAd();

    bool ProposalOpen() const;
    bool MissionShown() const;

    void Start() override;
    // The answer buttons wait out the warning before an interstitial: that break puts back the
    // time scale it found, and closing the window under it would leave the game frozen.
    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowMission(bool show);
    void Pause();
    void Resume();
};

}  // namespace Mossgrove::Data::Levels
