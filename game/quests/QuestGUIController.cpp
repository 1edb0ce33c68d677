/*
 * Drives the quest windows on behalf of the quest controller. A proposal stops time, fills the
 * window and rewires its two buttons, whose handlers give the controller the answer, close the
 * window and start time again. While the quest runs the mission line repeats the level's info; the
 * calls that end it hide that line and then either pass to the win menu or finish the quest at the
 * controller. References are checked before use, so a scene may leave a window out, and without a
 * time controller the time scale is set directly.
 */
#include "game/quests/QuestGUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ad/AdBreakScreen.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateFinish.h"
#include "game/flow/GameTimeController.h"
#include "game/levels/Level.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestLoseGUIController.h"

namespace Mossgrove::Data::Levels {

QuestGUIController::QuestGUIController(const QuestGUIController& o)
    : Behaviour(o),
      missionText(o.missionText),
      timeController(o.timeController),
      questProposalWindow(o.questProposalWindow),
      questText(o.questText),
      acceptButton(o.acceptButton),
      cancelButton(o.cancelButton),
      giverAvatar(o.giverAvatar),
      loseGUIController(o.loseGUIController),
      winMenu(o.winMenu) {}

void QuestGUIController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(missionText);
    map.Remap(timeController);
    map.Remap(questProposalWindow);
    map.Remap(questText);
    map.Remap(acceptButton);
    map.Remap(cancelButton);
    map.Remap(giverAvatar);
    map.Remap(loseGUIController);
    map.Remap(winMenu);
}

void QuestGUIController::Start() {
    ShowMission(false);
}

void QuestGUIController::Update() {
    if (!ProposalOpen()) return;
    const Game::GameState* game = Game::GameState::instance.get();
    const Ad::AdBreakScreen* adBreak = game ? game->adBreak.get() : nullptr;
    // With no game state or no break screen there is nothing to wait for, and the buttons stay
    // usable.
    const bool answerable = !adBreak || !adBreak->running();
    for (engine::Button* b : {acceptButton.get(), cancelButton.get()})
        if (b) b->interactable = answerable;
}

void QuestGUIController::ShowMission(bool show) {
    if (engine::Text* t = missionText.get()) t->gameObject()->SetActive(show);
}

bool QuestGUIController::MissionShown() const {
    const engine::Text* t = missionText.get();
    return t && t->gameObject()->activeSelf();
}

bool QuestGUIController::ProposalOpen() const {
    const engine::GameObject* w = questProposalWindow.get();
    return w && w->activeSelf();
}

void QuestGUIController::Pause() {
    if (Game::GameTimeController* t = timeController.get())
        t->Pause();
    else
        engine::Time::timeScale = 0.f;
}

void QuestGUIController::Resume() {
    if (Game::GameTimeController* t = timeController.get())
        t->Resume();
    else
        engine::Time::timeScale = 1.f;
}

void QuestGUIController::ProposeToCompleteQuest(QuestController& questController, Level& quest,
                                                engine::Camera* avatarCamera) {
    Pause();
    if (engine::GameObject* w = questProposalWindow.get()) w->SetActive(true);
    if (engine::Text* t = questText.get()) t->text = engine::Localization::GetTextByKey(quest.description);
    if (engine::RawImage* avatar = giverAvatar.get()) avatar->texture = SetupAvatar(avatarCamera);

    // The controller and the level outlive the window's open time; the references are dropped
    // with the next proposal's listeners.
    engine::Ref<QuestController> controller(&questController);
    Level* level = &quest;
    if (engine::Button* b = acceptButton.get()) {
        // The buttons serve one proposal after another: without this, a click would also answer
        // for the levels proposed earlier.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this, controller, level] {
            // If the controller is gone only the answer is skipped; the window still closes and
            // time still resumes, so the game is not left standing.
            if (QuestController* c = controller.get()) StartQuest(*c, *level);
            if (engine::GameObject* w = questProposalWindow.get()) w->SetActive(false);
            Resume();
        });
    }
    if (engine::Button* b = cancelButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this, controller, level] {
            if (QuestController* c = controller.get()) c->DeclineQuest(*level);
            if (engine::GameObject* w = questProposalWindow.get()) w->SetActive(false);
            Resume();
        });
    }
    // Comes after the pause on purpose: the break puts back the time scale it found, so it has to
    // find the game already stopped for the proposal to stay paused afterwards.
    ShowAd();
}

void QuestGUIController::StartQuest(QuestController& questController, Level& quest) {
    // The controller goes first because it refreshes the mission text on the way, so the line
    // appears with this quest's info and not the last one's.
    questController.StartQuest(quest);
    ShowMission(true);
}

void QuestGUIController::RefreshQuestInfo(const Level& currentQuest) {
    if (engine::Text* t = missionText.get()) t->text = currentQuest.GetLevelInfo();
}

void QuestGUIController::Win(QuestController& questController, Level* currentQuest) {
    ShowMission(false);
    Game::GameStateFinish* win = winMenu.get();
    // The menu gets the controller along with the level, and FinishQuest is not called here in
    // that case. Without a menu or a quest there is nothing to show, so the quest is finished at
    // once.
    if (win && currentQuest)
        win->Win(questController, *currentQuest);
    else
        questController.FinishQuest();
}

void QuestGUIController::Lose(QuestController& questController, Level* currentQuest) {
    (void)currentQuest;
    ShowMission(false);
    questController.FinishQuest();
}

void QuestGUIController::LoseMessage(QuestController& questController, Level* currentQuest) {
    // The message is taken before FinishQuest makes the level stop listening. With no quest the
    // window still opens, just without a message.
    if (QuestLoseGUIController* lose = loseGUIController.get())
        lose->Show(currentQuest ? currentQuest->GetLoseMessage() : std::string());
    ShowMission(false);
    questController.FinishQuest();
}

std::shared_ptr<engine::Texture2D> QuestGUIController::SetupAvatar(engine::Camera* camera) {
    auto texture = std::make_shared<engine::Texture2D>(AVATAR_SIZE, AVATAR_SIZE, false);
    if (camera) {
        // The camera is on for this single draw and is left off afterwards, whatever its state was
        // before.
        camera->SetEnabled(true);
        auto target = std::make_shared<engine::RenderTexture>(AVATAR_SIZE, AVATAR_SIZE, 24);
        camera->targetTexture = target;
        camera->Render();
        const auto previous = engine::RenderTexture::active;
        // The pixels are read from the active target, so this one is made active for the copy and
        // the former one is put back after it.
        engine::RenderTexture::active = target;
        texture->ReadPixels(engine::RectInt{0, 0, AVATAR_SIZE, AVATAR_SIZE}, 0, 0);
        // The camera lets go of the target before the target is released.
        camera->targetTexture.reset();
        engine::RenderTexture::active = previous;
        target->Release();
        camera->SetEnabled(false);
    }
    // Reached without a camera too: the caller then gets a texture with no portrait drawn into it,
    // not null.
    texture->Apply(false);
    return texture;
}

void QuestGUIController::ShowAd() {
    if (Game::GameState* game = Game::GameState::instance.get()) game->ShowInterstitialMobileAd();
}

}  // namespace Mossgrove::Data::Levels
