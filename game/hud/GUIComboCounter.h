#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Mossgrove::Game {

class GameState;

// Turns score awards into level score. Awards that follow each other within comboCooldown seconds
// of game time multiply by a growing combo count (1, 2, 3, ...), shown on comboHitDisplay, which
// fades out over a second and hides when the cool-down has passed.
class GUIComboCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> totalScores;
    engine::Ref<engine::Text> comboText;
    engine::Ref<engine::Text> comboTextStatic;
    engine::Ref<engine::GameObject> comboHitDisplay;
    engine::Ref<engine::Image> comboHitImage;
    float comboCooldown = 3.f;  // seconds

    float lastTimeBotDied = 0.f;  // game time of the last award
    int comboCount = 0;
    bool newScoreAdding = false;
    engine::Color totalScoresStartColor;

    static constexpr float FADE_STEP = 0.05f;  // seconds per fade step, alpha down by as much

    GUIComboCounter() = default;
    GUIComboCounter(const GUIComboCounter& o);

    int ComboCount() const { return comboCount; }

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnScoresChanged(int award);
    void RefreshScoreText();
    void SetComboAlpha(float alpha);
    engine::Routine FadeInComboInfo();

    engine::Ref<GameState> subscribed_;
    engine::RoutineHandle fade_;
};

}  // namespace Mossgrove::Game
