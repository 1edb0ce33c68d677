#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Mossgrove::Game {

// A message line on the interface that fades out: in game time (gone after about 4 s, frozen while
// paused) or in real time (4 s fully visible, then about 5 s of fading, also while paused). A new
// message restarts the fade at full opacity.
class GUITextFadeOut : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textUI;
    engine::Ref<engine::GameObject> objectToFade;  // shown and hidden with the text

    GUITextFadeOut() = default;
    GUITextFadeOut(const GUITextFadeOut& o) : Behaviour(o), textUI(o.textUI), objectToFade(o.objectToFade) {}

    void Write(const std::string& text);
    void WriteRealtime(const std::string& text);
    // Hides the message at once.
    void Reset();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Show(const std::string& text);
    void SetAlpha(float alpha);
    engine::Routine FadeOut();
    engine::Routine FadeOutRealtime();
    engine::RoutineHandle fade_;
};

}  // namespace Mossgrove::Game
