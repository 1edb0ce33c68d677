/*
 * Runs a race from the start line to its result. Start places the player, holds the input,
 * prepares checkpoints and contestants and begins the countdown. After that the checkpoints call
 * PlayerEnter and the bots call ContestantArrived, and whichever side completes the course first
 * sets over_, which turns later calls into no-ops. The countdown display and the release of the
 * input run on separate timers, so a missing text does not stop the race.
 */
#include "game/quests/race/RaceQuest.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/locomotion/AnimalInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ThirdPersonCamera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/quests/race/RaceContestant.h"
#include "game/quests/race/RacePoint.h"
#include "game/sound/SoundController.h"
#include "game/trace/TraceRecorder.h"

namespace Mossgrove::Quests {

void RaceQuest::RemapReferences(const engine::CloneMap& map) {
    map.Remap(countdownText);
    map.Remap(playerStartPos);
    for (auto& p : points) map.Remap(p);
    for (auto& p : contestantPos) map.Remap(p);
    for (auto& c : contestants) map.Remap(c);
}

void RaceQuest::Start() {
    Game::GameState* game = Game::GameState::instance.get();
    Game::Player* player = game ? game->player.get() : nullptr;
    if (player) {
        if (engine::Transform* start = playerStartPos.get()) {
            player->transform()->SetPositionAndRotation(start->position(), start->rotation());
            // Goes after the placement, because the camera takes its yaw from the animal's new
            // rotation.
            LookDownTheCourse(*player->transform());
        }
        if (auto* input = player->GetComponent<engine::AnimalInput>()) {
            input->SetEnabled(false);
            // Remembered so that ReleaseInput enables this same component, even if the game state
            // has another player by then.
            heldInput_.Reset(input);
            StartCoroutine(GiveBackInput());
        }
    }

    bool listed = false;
    // A list holding nothing but empty references counts as unset too, and is replaced by the
    // checkpoints found among the children.
    for (const auto& p : points) listed = listed || p;
    if (!listed) {
        points.clear();
        for (RacePoint* p : GetComponentsInChildren<RacePoint>()) points.emplace_back(p);
    }
    // Has to follow the search above, which finds live descendants only.
    for (const auto& p : points)
        if (RacePoint* point = p.get()) point->gameObject()->SetActive(false);
    if (!points.empty())
        if (RacePoint* first = points[0].get()) first->gameObject()->SetActive(true);
    currentPlayerPointIndex = 0;

    for (std::size_t i = 0; i < contestants.size(); ++i) {
        RaceContestant* c = contestants[i].get();
        if (!c) continue;
        // The contestant copies points here, so the list must be final by now; one without a start
        // spot gets null and stays where it stands.
        c->Initialize(*this, i < contestantPos.size() ? contestantPos[i].get() : nullptr);
    }
    for (const auto& p : points)
        if (RacePoint* point = p.get()) point->Initialize(*this);

    if (Sound::SoundController* sound = Sound::SoundController::Instance())
        sound->Play("countdown", 1.f, 1.f);
    if (engine::Text* text = countdownText.get()) text->gameObject()->SetActive(true);
    Count(0);
}

// 3, 2, 1 and the start word, each popping up from nothing; the steering comes back at 3 s,
// while the start word shows.
void RaceQuest::Count(int step) {
    engine::Text* text = countdownText.get();
    if (!text) return;
    if (step > 3) {
        text->gameObject()->SetActive(false);
        return;
    }
    // Steps 0, 1 and 2 show 3, 2 and 1, and step 3 shows the start word.
    text->text = step < 3 ? std::to_string(3 - step) : engine::Localization::GetTextByKey("startRace");
    engine::Transform* rect = text->transform();
    rect->SetLocalScale(engine::Vector3(0.f));
    // The callback holds a Ref instead of this, so if the race is gone when the tween ends, the
    // chain simply stops.
    engine::Ref<RaceQuest> self(this);
    auto tween = engine::Tween::Scale(rect, engine::Vector3(1.f), COUNT_SCALE_TIME);
    // Step 0 grows at once for 0.8 s; each later step waits 0.2 s first, so they are full size at
    // about 1.8, 2.8 and 3.8 s, and the start word begins to grow at 3 s.
    if (step > 0) tween->SetDelay(COUNT_DELAY);
    tween->OnComplete([self, step] {
        if (RaceQuest* race = self.get()) race->Count(step + 1);
    });
}

// Put on the start line, the player would otherwise see whatever the view faced before: the giver.
void RaceQuest::LookDownTheCourse(engine::Transform& animal) {
    engine::Camera* cam = engine::Camera::main();
    auto* follow = cam ? cam->GetComponent<engine::ThirdPersonCamera>() : nullptr;
    // A camera that is following something else keeps its view.
    if (!follow || follow->target.get() != &animal) return;
    follow->yaw = animal.eulerAngles().y;
    follow->Snap();
}

engine::Routine RaceQuest::GiveBackInput() {
    co_await engine::Seconds(START_DELAY);
    ReleaseInput();
}

void RaceQuest::ReleaseInput() {
    if (engine::AnimalInput* input = heldInput_.get()) input->SetEnabled(true);
    // Both the coroutine and OnDestroy end up here; clearing the reference makes the second call
    // do nothing, so it cannot enable an input that something else has disabled since.
    heldInput_.Reset();
}

void RaceQuest::OnDestroy() {
    ReleaseInput();
}

// Progress follows currentPlayerPointIndex and not the argument, since only the checkpoint at that
// index is awake to report an entry.
void RaceQuest::PlayerEnter(RacePoint& racePoint) {
    (void)racePoint;
    // A contestant got there first: the quest-lost window is up and the race goes with it.
    if (over_) return;
    if (currentPlayerPointIndex < 0 || currentPlayerPointIndex >= static_cast<std::int32_t>(points.size()))
        return;
    if (RacePoint* passed = points[static_cast<std::size_t>(currentPlayerPointIndex)].get())
        passed->gameObject()->SetActive(false);
    ++currentPlayerPointIndex;
    // The index has already advanced, so it counts checkpoints passed: the first of five is
    // written as 1 of 5.
    Trace::TraceRecorder::Write("race", {{"checkpoint", std::to_string(currentPlayerPointIndex)},
                                         {"of", std::to_string(points.size())}});
    if (currentPlayerPointIndex < static_cast<std::int32_t>(points.size())) {
        if (RacePoint* next = points[static_cast<std::size_t>(currentPlayerPointIndex)].get())
            next->gameObject()->SetActive(true);
        return;
    }
    // Set before LevelFinished, so whatever that call sets off already finds the race decided.
    over_ = true;
    Trace::TraceRecorder::Write("race", {{"result", "won"}});
    if (Game::GameState* game = Game::GameState::instance.get()) game->LevelFinished();
}

void RaceQuest::ContestantArrived(RaceContestant& raceContestant) {
    // Drops a bot that arrives after the player's win or after another bot.
    if (over_) return;
    over_ = true;
    Trace::TraceRecorder::Write("race", {{"result", "lost"}, {"winner", raceContestant.gameObject()->name}});
    if (Game::GameState* game = Game::GameState::instance.get()) game->LoseQuest();
}

}  // namespace Mossgrove::Quests
