#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Mossgrove::Game {
class GameTimeController;
}

namespace Mossgrove::Skills {

// The window that greets a new level: it saves, pauses the game and shows the player's name with
// the level reached and the experience the next one needs, while three stars fly in one after
// another and the close button grows in last. Everything runs on real time, as the game is
// paused. The close button answers from the first second on, before it is even seen, so a quick
// player is not held up by the stars. Over the quest-won window the jingle and the advertisement
// are left to that window, which already gave them.
class LevelUpMenu : public engine::Behaviour {
public:
    static constexpr const char* WIN_SND = "win";
    static constexpr const char* LEVEL_UP_SND = "levelUp";
    static constexpr float CLOSE_AFTER = 1.f;  // real seconds before the close button answers
    static constexpr float AD_AFTER = 3.f;
    static constexpr float STAR_DELAYS[3] = {1.2f, 2.0f, 2.8f};
    static constexpr float STAR_SECONDS = 0.8f;
    static constexpr float STAR_START_SCALE = 3.f;
    static constexpr float CLOSE_DELAY = 3.1f;  // when the close button starts growing in
    static constexpr float CLOSE_GROW = 1.f;

    engine::Ref<engine::GameObject> winmenu;  // the quest-won window, when the scene has one
    engine::Ref<Game::GameTimeController> gameTime;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::RectTransform> closeRectTr;
    engine::Ref<engine::Text> levelUpMessage;
    engine::Ref<engine::Text> nextLevelTextValue;
    engine::Ref<engine::GameObject> lvlUpMenu;
    engine::Ref<engine::Image> star1;
    engine::Ref<engine::Image> star2;
    engine::Ref<engine::Image> star3;

    bool canClose = false;
    std::shared_ptr<SkillData::CharacterSkills> character;  // the player's record, on the first frame

    LevelUpMenu() = default;
    LevelUpMenu(const LevelUpMenu& o);

    // What a level rise runs: save, sound, pause, the animations from the start.
    void Open();
    // Ignored during the first second.
    void Close();
    bool IsOpen() const;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The window (hidden) on `canvas`, a screen canvas above the HUD, with the menu beside it.
    static LevelUpMenu* Create(engine::Transform* canvas, Game::GameTimeController* time);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnLevelChanged(int level);
    void Animate();

    std::shared_ptr<SkillData::CharacterSkills> subscribed_;
    int knownLevel_ = 0;
    float openedAt_ = 0.f;  // unscaled time
    bool animating_ = false;
    bool adPending_ = false;
};

}  // namespace Mossgrove::Skills
