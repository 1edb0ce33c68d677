#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace Mossgrove::Levels {
class SceneLoader;
}

namespace Mossgrove::Game {

class Character;
class Destructible;

// The training ground's own rules: the game runs at full speed there (a run left paused
// elsewhere must not freeze it), Escape or the menu button goes back to the menu, and the tally
// of props knocked over follows the props. A unit that somehow leaves the meadow and falls
// below FALL_LIMIT is put back at `respawn`.
class TrainingGround : public engine::Behaviour {
public:
    static constexpr const char* MENU_SCENE = "menu";
    static constexpr float FALL_LIMIT = -20.f;  // units

    engine::Ref<Character> unit;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<Levels::SceneLoader> loader;
    engine::Ref<engine::Text> propsText;  // "3 / 14"
    std::vector<engine::Ref<Destructible>> props;
    engine::Vector3 respawn{0.f};

    TrainingGround() = default;
    TrainingGround(const TrainingGround&) = default;

    // Props knocked over at least once.
    int Knocked() const;
    void Leave();

    void Start() override;
    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int shown_ = -1;
    bool leaving_ = false;
};

}  // namespace Mossgrove::Game
