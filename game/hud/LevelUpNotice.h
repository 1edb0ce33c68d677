#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

// When the player's level rises: a big "Level up!" banner with the new level pops up in the
// middle of the screen, the level-up sound plays, and the banner fades after a few seconds of
// real time (a window opened meanwhile does not hold it up). A level given by a loaded save is
// no rise and shows nothing.
class LevelUpNotice : public engine::Behaviour {
public:
    static constexpr const char* LEVEL_UP_SND = "levelUp";

    engine::Ref<engine::GameObject> banner;  // shown while the notice is up
    engine::Ref<engine::CanvasGroup> fader;  // on the banner: its alpha fades it
    engine::Ref<engine::Text> title;         // "Level up!"
    engine::Ref<engine::Text> detail;        // "Level 3"
    float showSeconds = 3.f;                 // real seconds on screen, the fade included
    float fadeSeconds = 0.8f;
    float popSeconds = 0.25f;  // grows in from popScale to full size
    float popScale = 0.4f;
    std::shared_ptr<Skills::CharacterSkills> playerSkill;  // fetched on first use

    LevelUpNotice() = default;
    LevelUpNotice(const LevelUpNotice& o);

    // Shows the banner for `level` and plays the sound (also what a level rise calls).
    void Show(int level);
    bool IsShowing() const { return showing_; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    // The banner (hidden) under `parent`, a HUD root, with the notice on it.
    static LevelUpNotice* Create(engine::Transform* parent);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnLevelChanged(int level);
    void Subscribe();
    void Unsubscribe();
    void Animate();

    std::shared_ptr<Skills::CharacterSkills> subscribed_;
    int knownLevel_ = 0;
    float shownAt_ = 0.f;  // unscaled time
    bool showing_ = false;
};

}  // namespace Mossgrove::Game
