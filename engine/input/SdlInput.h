#pragma once
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

// Turns SDL events into Input feeds. Knows nothing of the window: the app hands over each
// event it pumps (Input::HandleSdlEvent). Keys go by scancode (position on the keyboard); mouse
// positions become drawable pixels from the bottom-left corner.
class SdlInput {
public:
    static void Handle(const SDL_Event& e);
    static KeyCode FromScancode(int scancode);
    static bool OpenGamepads();
    static void CloseGamepads();
    // SDL's relative mouse mode, set only when it changes and only with video running.
    static void SetPointerCaptured(bool captured);
    static bool pointerCaptured() { return captured_; }
    // Window height used to turn SDL's top-left mouse coordinates into bottom-left ones when the
    // event's window cannot be asked (headless tests); updated by window resize events.
    static inline int fallbackScreenHeight = 0;

private:
    static inline bool captured_ = false;
};

}  // namespace engine
