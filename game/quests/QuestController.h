#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Mossgrove::Data::Levels {

class Level;
class LevelData;
class QuestGiver;
class QuestGUIController;

// Hands out the quests of the scene's givers, one at a time. A proposal pauses the game; an
// accepted level listens to the game state until its Win, the player's death (Dead) or a lost
// race (Lose) ends it. While a quest runs the other givers are gone and proposals are refused;
// when it ends only the givers out of the player's sight (over 30 units away) come back, so none
// pops up under the player's nose.
class QuestController : public engine::Behaviour {
public:
    static constexpr float GIVER_RESHOW_DISTANCE = 30.f;

    engine::Ref<QuestGUIController> questGUI;
    std::shared_ptr<LevelData> levels;  // the registry's, on the first frame unless set
    std::vector<engine::Ref<QuestGiver>> questGivers;
    engine::Ref<QuestGiver> currentQuestGiver;
    std::vector<engine::Ref<engine::GameObject>> instantiatedQuestObjects;
    Level* currentQuest = nullptr;
    // Whose distance decides which givers come back; the game state's player on the first frame.
    engine::Ref<engine::Transform> player;

    // The quest arrow's two ends: pointed at the quest's objects when a quest with objects starts,
    // hidden when it ends. Unset, there is no arrow.
    std::function<void(std::vector<engine::Ref<engine::GameObject>>)> arrowEnable;
    std::function<void()> arrowDisable;
    // Makes the live copy of a level template by name (null: that template is skipped).
    std::function<engine::GameObject*(const std::string&)> instantiateTemplate;
    // pick(count): which of the least handed-out levels to offer; a uniform draw when unset.
    std::function<int(int)> pick;

    // Every step of every quest: "offered", "accepted", "declined", "won", "lost".
    static inline engine::Event<const Level&, const std::string&> Reported;

    QuestController() = default;
    QuestController(const QuestController& o);

    void PlayerNearQuestGiver(QuestGiver& giver);
    Level* ChooseLevel();
    void StartQuest(Level& quest);
    void DeclineQuest(Level& quest);
    void FinishQuest();

    void WinQuest();
    void LoseQuest();
    void LoseQuestWithMessage();
    void CurrentQuest_InfoChanged();

    void Start() override;
    void OnDestroy() override;

    static std::string TypeName(const Level& level);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void DisabelAllQuestGiversExcept(QuestGiver* keep);
    void EnableAllQuestGiversFarFromPlayer();
    void Report(const Level& level, const std::string& result);
    bool started_ = false;
};

}  // namespace Mossgrove::Data::Levels
