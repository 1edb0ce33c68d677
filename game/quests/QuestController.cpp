/*
 * Runs one quest at a time, from offer to clean-up. A giver near the player leads to a drawn level
 * and a proposal in the quest windows; an accepted one comes back through StartQuest, which sets
 * currentQuest, and that pointer refuses further offers until FinishQuest clears it. The game
 * state's Win, Dead and Lose events end the quest, through the quest windows when there are any
 * and straight through FinishQuest otherwise. The steps on the way also go through Report, to the
 * trace and to the Reported event.
 */
#include "game/quests/QuestController.h"

#include <cctype>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/data/GameData.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/player/Player.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestGiver.h"
#include "game/trace/TraceRecorder.h"

namespace Mossgrove::Data::Levels {

// The running quest, its objects and the giver list are left out, so a copy begins idle and looks
// up its givers in its own Start.
QuestController::QuestController(const QuestController& o)
    : Behaviour(o),
      questGUI(o.questGUI),
      levels(o.levels),
      player(o.player),
      arrowEnable(o.arrowEnable),
      arrowDisable(o.arrowDisable),
      instantiateTemplate(o.instantiateTemplate),
      pick(o.pick) {}

void QuestController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(questGUI);
    map.Remap(player);
}

std::string QuestController::TypeName(const Level& level) {
    if (!level.type.empty()) return level.type;
    // A level made in code has no content type: the class name stands in.
    std::string name = typeid(level).name();
    // The text from the last "Level" on is kept: a mangled name ending in 9LevelRaceE becomes
    // LevelRaceE here, and LevelRace once the loop below has dropped the trailing E.
    const auto at = name.rfind("Level");
    if (at != std::string::npos) name = name.substr(at);
    while (!name.empty() && (name.back() == 'E' || std::isdigit(static_cast<unsigned char>(name.back()))))
        name.pop_back();
    return name;
}

void QuestController::Report(const Level& level, const std::string& result) {
    // The description is the key the proposal window translates, so the trace holds the same name
    // in every language.
    Trace::TraceRecorder::Write("quest",
                                {{"name", level.description}, {"type", TypeName(level)}, {"result", result}});
    Reported.Invoke(level, result);
}

void QuestController::Start() {
    started_ = true;
    instantiatedQuestObjects.clear();
    if (!levels)
        if (GameData* data = GameData::Instance()) levels = data->levelData;
    // A list filled in beforehand is kept; the scene is searched only when it is empty.
    if (questGivers.empty())
        for (QuestGiver* g : engine::FindObjectsOfType<QuestGiver>()) questGivers.emplace_back(g);
    if (Game::GameState* game = Game::GameState::instance.get()) {
        if (!player)
            if (Game::Player* p = game->player.get()) player.Reset(p->transform());
        // A giver without a controller of its own takes this one from the game state in its Start.
        game->questController.Reset(this);
        game->Win.Add(this, &QuestController::WinQuest);
        game->Dead.Add(this, &QuestController::LoseQuest);
        game->Lose.Add(this, &QuestController::LoseQuestWithMessage);
    }
}

void QuestController::OnDestroy() {
    if (!started_) return;
    if (Game::GameState* game = Game::GameState::instance.get()) {
        game->Win.Remove(this, &QuestController::WinQuest);
        game->Dead.Remove(this, &QuestController::LoseQuest);
        game->Lose.Remove(this, &QuestController::LoseQuestWithMessage);
    }
    // The level assets outlive the scene: a quest still running must let go of it.
    if (currentQuest) {
        currentQuest->InfoChanged.Remove(this, &QuestController::CurrentQuest_InfoChanged);
        currentQuest->Unlisten();
        currentQuest = nullptr;
    }
}

Level* QuestController::ChooseLevel() {
    if (!levels) return nullptr;
    if (pick) return levels->ChooseLevel(pick);
    return levels->ChooseLevel([](int count) { return engine::Random::Range(0, count); });
}

void QuestController::PlayerNearQuestGiver(QuestGiver& giver) {
    if (currentQuest) return;
    Level* level = ChooseLevel();
    if (!level) return;
    // Remembered before the proposal opens, because StartQuest needs it to tell this giver from
    // the others.
    currentQuestGiver.Reset(&giver);
    Report(*level, "offered");
    if (QuestGUIController* gui = questGUI.get())
        gui->ProposeToCompleteQuest(*this, *level, giver.giverCamera.get());
}

void QuestController::DeclineQuest(Level& quest) {
    Report(quest, "declined");
}

void QuestController::StartQuest(Level& quest) {
    if (currentQuest) return;
    Game::GameState* game = Game::GameState::instance.get();
    currentQuest = &quest;
    Report(quest, "accepted");
    if (game) quest.Listen(*game);
    quest.InfoChanged.Add(this, &QuestController::CurrentQuest_InfoChanged);
    // Called once by hand: the listener was added after Listen, so the mission text is filled
    // without waiting for the first change.
    CurrentQuest_InfoChanged();
    DisabelAllQuestGiversExcept(currentQuestGiver.get());

    instantiatedQuestObjects.clear();
    for (const std::string& name : quest.levelTemplates) {
        engine::GameObject* copy = instantiateTemplate ? instantiateTemplate(name) : nullptr;
        if (!copy) {
            engine::Debug::LogWarning("Quest: no template named '" + name + "'");
            continue;
        }
        instantiatedQuestObjects.emplace_back(copy);
    }
    if (!instantiatedQuestObjects.empty() && arrowEnable) arrowEnable(instantiatedQuestObjects);
}

// Also works with no quest running: the objects, the arrow and the givers are still put back. The
// quest is cleared before the givers return, since PlayerNearQuestGiver turns offers away while it
// is set.
void QuestController::FinishQuest() {
    if (currentQuest) currentQuest->InfoChanged.Remove(this, &QuestController::CurrentQuest_InfoChanged);
    for (const engine::Ref<engine::GameObject>& o : instantiatedQuestObjects)
        if (engine::GameObject* go = o.get()) engine::Destroy(go);
    instantiatedQuestObjects.clear();
    if (arrowDisable) arrowDisable();
    if (currentQuest) currentQuest->Unlisten();
    currentQuest = nullptr;
    EnableAllQuestGiversFarFromPlayer();
}

// The event can arrive with no quest running; then nothing is reported and the quest windows are
// handed null, which they accept.
void QuestController::WinQuest() {
    if (currentQuest) Report(*currentQuest, "won");
    if (QuestGUIController* gui = questGUI.get())
        gui->Win(*this, currentQuest);
    else
        FinishQuest();
}

void QuestController::LoseQuest() {
    if (currentQuest) Report(*currentQuest, "lost");
    if (QuestGUIController* gui = questGUI.get())
        gui->Lose(*this, currentQuest);
    else
        FinishQuest();
}

void QuestController::LoseQuestWithMessage() {
    if (currentQuest) Report(*currentQuest, "lost");
    if (QuestGUIController* gui = questGUI.get())
        gui->LoseMessage(*this, currentQuest);
    else
        FinishQuest();
}

void QuestController::CurrentQuest_InfoChanged() {
    if (!currentQuest) return;
    if (QuestGUIController* gui = questGUI.get()) gui->RefreshQuestInfo(*currentQuest);
}

void QuestController::DisabelAllQuestGiversExcept(QuestGiver* keep) {
    for (const engine::Ref<QuestGiver>& g : questGivers) {
        QuestGiver* giver = g.get();
        if (!giver) continue;
        // The quest's own giver stays visible and loses just its trigger, marker and glows; the
        // others have their whole object switched off.
        if (giver == keep)
            giver->SetActive(false);
        else
            giver->gameObject()->SetActive(false);
    }
}

void QuestController::EnableAllQuestGiversFarFromPlayer() {
    const engine::Transform* from = player.get();
    for (const engine::Ref<QuestGiver>& g : questGivers) {
        QuestGiver* giver = g.get();
        if (!giver) continue;
        // The distance must be greater than the limit: a giver at 25 or exactly 30 units stays
        // hidden, one at 31 returns. Without a player to measure from, all count as far.
        const bool far = !from || engine::Vec3::Distance(giver->transform()->position(), from->position()) >
                                      GIVER_RESHOW_DISTANCE;
        if (far) giver->gameObject()->SetActive(true);
    }
    // Near givers get their status back too, though a hidden object stays hidden until a later
    // quest ends with the player far enough away. The quest's own giver was never hidden, so this
    // pass makes it free again at any distance.
    for (const engine::Ref<QuestGiver>& g : questGivers)
        if (QuestGiver* giver = g.get()) giver->SetActive(true);
}

}  // namespace Mossgrove::Data::Levels
