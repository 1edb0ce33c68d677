#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/quests/arrow/IArrowTarget.h"

namespace Mossgrove::Quests {

class RaceQuest;

// A checkpoint of a race, with a trigger volume on its object. Only the player's next checkpoint
// is live, so only it reacts to the player and only it can be the arrow's target.
class RacePoint : public engine::Behaviour, public IArrowTarget {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr float DIST_DRAW_ARROW = 5.f;

    engine::Ref<RaceQuest> raceQuest;

    RacePoint() = default;
    RacePoint(const RacePoint&) = default;

    void Initialize(RaceQuest& quest) { raceQuest.Reset(&quest); }

    engine::Transform* GetTransform() override;
    bool IsActive() const override;
    void SetIsActive(bool) override {}
    float DistDrawArrow() const override { return DIST_DRAW_ARROW; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(raceQuest); }
};

}  // namespace Mossgrove::Quests
