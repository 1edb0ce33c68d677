#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AnimalInput;
class Text;
class Transform;
}  // namespace engine

namespace Mossgrove::Quests {

class RaceContestant;
class RacePoint;

// A race placed into the world by its level: it puts the player on the start line, holds the
// player's steering through a 3-2-1 countdown and lets the player and the contestants run the same
// ordered checkpoints. The player sees only the next checkpoint; passing the last one first wins
// the level, a contestant passing its last one first loses it with the level's lose message.
class RaceQuest : public engine::Behaviour {
public:
    static constexpr float START_DELAY = 3.f;  // seconds the player's steering is held
    static constexpr float COUNT_SCALE_TIME = 0.8f;
    static constexpr float COUNT_DELAY = 0.2f;

    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Transform> playerStartPos;
    // In course order; empty: the checkpoints among the race object's live descendants.
    std::vector<engine::Ref<RacePoint>> points;
    std::vector<engine::Ref<engine::Transform>> contestantPos;  // by contestant index
    std::vector<engine::Ref<RaceContestant>> contestants;
    std::int32_t currentPlayerPointIndex = 0;

    RaceQuest() = default;
    RaceQuest(const RaceQuest&) = default;

    void PlayerEnter(RacePoint& racePoint);
    void ContestantArrived(RaceContestant& raceContestant);
    // Won, lost, or still running.
    bool over() const { return over_; }

    void Start() override;
    // The race can end (the player's death) inside the countdown: the steering held for it comes back.
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine GiveBackInput();
    void Count(int step);
    void ReleaseInput();
    static void LookDownTheCourse(engine::Transform& animal);

    engine::Ref<engine::AnimalInput> heldInput_;
    bool over_ = false;
};

}  // namespace Mossgrove::Quests
