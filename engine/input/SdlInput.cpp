/*
 * Dispatches SDL events by type and hands their converted codes, coordinates and axis values to
 * the Input feeds. Mouse events are scaled by the sizes of the window they name and flipped
 * vertically; while the pointer is captured its position is replaced by the middle of the window.
 * Open controllers sit in one shared list, which hot-plug events grow and shrink and CloseGamepads
 * empties. OpenGamepads only starts the SDL subsystem: pads are opened when their device-added
 * events come through Handle, so events have to be pumped after it. The Input functions at the end
 * forward here.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// The list owns its controllers: a pad enters when it is opened and is closed either on removal or
// in CloseGamepads. Being a function static, it is built on first use.
std::vector<SDL_GameController*>& Pads() {
    static std::vector<SDL_GameController*> pads;
    return pads;
}

// Mouse events come in window points; the screen (and the interface) works in drawable pixels,
// which differ on high-density displays.
struct PointScale {
    // Pixels per window point; 1 when the window cannot be measured.
    float x = 1.f, y = 1.f;
    // Height used to flip y, in the same pixels the scale leads to.
    int heightPx = 0;
};

// An unknown window gives scale 1 and the fallback height. A window of 800x600 points with
// 1600x1200 pixels gives x = y = 2 and heightPx = 1200.
PointScale WindowScale(Uint32 windowId) {
    PointScale s;
    s.heightPx = SdlInput::fallbackScreenHeight;
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return s;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    // All four sizes must be positive: a zero window size would divide by zero, and a zero pixel
    // size would squeeze every position into one point.
    if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
        s.x = static_cast<float>(pw) / static_cast<float>(ww);
        s.y = static_cast<float>(ph) / static_cast<float>(wh);
        s.heightPx = ph;
    }
    return s;
}

// SDL's y grows downward from the top row; ours grows upward from the bottom row.
Vector2 ToScreen(int x, int y, const PointScale& s) {
    // The - 1 makes rows count from 0, so SDL's row 0 becomes heightPx - 1. With heightPx 1200 and
    // scale 2, y = 10 becomes 1199 - 20 = 1179.
    return {static_cast<float>(x) * s.x, static_cast<float>(s.heightPx - 1) - static_cast<float>(y) * s.y};
}

// A held pointer is hidden and only its motion counts: it stays in the middle of the window, where
// no button is, so a click bites instead of pressing whatever the pointer last crossed.
Vector2 HeldPointer(Uint32 windowId, const PointScale& s) {
    // If the window is not found both sizes stay 0, and the result is the top-left corner, (0,
    // heightPx - 1).
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    return ToScreen(w / 2, h / 2, s);
}

// SDL numbers the middle button 2 and the right one 3, while here right is 1 and middle is 2, so
// subtracting one would swap them. Buttons not listed give -1.
int MouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Walks both enums from 0 up to Count, so their values must stay contiguous with Count last. The
// feeds carry no pad number, so this resets the state that all connected pads share.
void ReleasePad() {
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        Input::FeedGamepadButton(static_cast<GamepadButton>(b), false);
    for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
        Input::FeedGamepadAxis(static_cast<GamepadAxis>(a), 0.f);
}
}  // namespace

// Runs of neighbouring scancodes are mapped by their offset from the first, the rest one by one.
// The offsets hold only while KeyCode keeps the same runs in the same order: C lies 2 after A in
// SDL, so it must be K::A + 2.
KeyCode SdlInput::FromScancode(int sc) {
    using K = KeyCode;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<K>(static_cast<int>(K::A) + sc - SDL_SCANCODE_A);
    // SDL puts 0 after 9, on the main row and on the keypad alike, so both zeros are left to the
    // switch.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<K>(static_cast<int>(K::Alpha1) + sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<K>(static_cast<int>(K::F1) + sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<K>(static_cast<int>(K::Keypad1) + sc - SDL_SCANCODE_KP_1);
    switch (sc) {
        case SDL_SCANCODE_0:
            return K::Alpha0;
        case SDL_SCANCODE_KP_0:
            return K::Keypad0;
        case SDL_SCANCODE_RETURN:
            return K::Return;
        case SDL_SCANCODE_ESCAPE:
            return K::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return K::Backspace;
        case SDL_SCANCODE_TAB:
            return K::Tab;
        case SDL_SCANCODE_SPACE:
            return K::Space;
        case SDL_SCANCODE_MINUS:
            return K::Minus;
        case SDL_SCANCODE_EQUALS:
            return K::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return K::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return K::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return K::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return K::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return K::Quote;
        case SDL_SCANCODE_GRAVE:
            return K::BackQuote;
        case SDL_SCANCODE_COMMA:
            return K::Comma;
        case SDL_SCANCODE_PERIOD:
            return K::Period;
        case SDL_SCANCODE_SLASH:
            return K::Slash;
        case SDL_SCANCODE_CAPSLOCK:
            return K::CapsLock;
        case SDL_SCANCODE_PRINTSCREEN:
            return K::Print;
        case SDL_SCANCODE_SCROLLLOCK:
            return K::ScrollLock;
        case SDL_SCANCODE_PAUSE:
            return K::Pause;
        case SDL_SCANCODE_INSERT:
            return K::Insert;
        case SDL_SCANCODE_HOME:
            return K::Home;
        case SDL_SCANCODE_PAGEUP:
            return K::PageUp;
        case SDL_SCANCODE_DELETE:
            return K::Delete;
        case SDL_SCANCODE_END:
            return K::End;
        case SDL_SCANCODE_PAGEDOWN:
            return K::PageDown;
        case SDL_SCANCODE_RIGHT:
            return K::RightArrow;
        case SDL_SCANCODE_LEFT:
            return K::LeftArrow;
        case SDL_SCANCODE_DOWN:
            return K::DownArrow;
        case SDL_SCANCODE_UP:
            return K::UpArrow;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return K::Numlock;
        case SDL_SCANCODE_KP_DIVIDE:
            return K::KeypadDivide;
        case SDL_SCANCODE_KP_MULTIPLY:
            return K::KeypadMultiply;
        case SDL_SCANCODE_KP_MINUS:
            return K::KeypadMinus;
        case SDL_SCANCODE_KP_PLUS:
            return K::KeypadPlus;
        case SDL_SCANCODE_KP_ENTER:
            return K::KeypadEnter;
        case SDL_SCANCODE_KP_PERIOD:
            return K::KeypadPeriod;
        case SDL_SCANCODE_APPLICATION:
            return K::Menu;
        case SDL_SCANCODE_LCTRL:
            return K::LeftControl;
        case SDL_SCANCODE_LSHIFT:
            return K::LeftShift;
        case SDL_SCANCODE_LALT:
            return K::LeftAlt;
        case SDL_SCANCODE_LGUI:
            return K::LeftMeta;
        case SDL_SCANCODE_RCTRL:
            return K::RightControl;
        case SDL_SCANCODE_RSHIFT:
            return K::RightShift;
        case SDL_SCANCODE_RALT:
            return K::RightAlt;
        case SDL_SCANCODE_RGUI:
            return K::RightMeta;
        default:
            return K::None;
    }
}

// Event types without a case are ignored, so the caller can pass on whatever it pumps.
void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode k = FromScancode(e.key.keysym.scancode);
            // Auto-repeat never reaches FeedKey, so holding a key feeds a single press.
            if (e.key.repeat) {
                // Held keys repeat only as text editing; the key itself stays down.
                if (e.type == SDL_KEYDOWN && k == KeyCode::Backspace) Input::FeedText("\b");
                break;
            }
            Input::FeedKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        // Typed text comes apart from the key events because SDL has already applied the layout
        // and modifiers; it is UTF-8 and may hold several characters.
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            break;
        case SDL_MOUSEMOTION: {
            const PointScale s = WindowScale(e.motion.windowID);
            const Vector2 p =
                captured_ ? HeldPointer(e.motion.windowID, s) : ToScreen(e.motion.x, e.motion.y, s);
            // The motion is fed even when the position is pinned. It takes the same scale as
            // positions and a negated y: yrel = 5 at scale 2 becomes -10, downward.
            Input::FeedMouseMotion(p.x, p.y, static_cast<float>(e.motion.xrel) * s.x,
                                   -static_cast<float>(e.motion.yrel) * s.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The press happens where the pointer is, even if no motion event came before it; a
            // jump in position here is not motion.
            const PointScale s = WindowScale(e.button.windowID);
            const Vector2 p =
                captured_ ? HeldPointer(e.button.windowID, s) : ToScreen(e.button.x, e.button.y, s);
            // Fed before the button, so that the press is registered at this position and not at
            // the previous one.
            Input::FeedMouseMotion(p.x, p.y, 0.f, 0.f);
            Input::FeedMouseButton(MouseIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With a flipped ("natural") wheel SDL reports the opposite sign; the factor undoes
            // that, so both settings scroll alike.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            // The precise values keep the fractional steps of touchpads and fine wheels. The
            // vertical amount goes first.
            Input::FeedScroll(flip * e.wheel.preciseY, flip * e.wheel.preciseX);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis number is cast straight to GamepadAxis, so the enum must follow SDL's
            // order; numbers beyond it are dropped.
            if (e.caxis.axis >= static_cast<Uint8>(GamepadAxis::Count)) break;
            const auto axis = static_cast<GamepadAxis>(e.caxis.axis);
            // The raw range is -32768 to 32767, so the lowest value divides to slightly less than
            // -1 and needs the clamp.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
            // SDL's stick y is positive downward; negated, up is positive. The other axes keep
            // their sign.
            if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
            Input::FeedGamepadAxis(axis, v);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons are cast the same way, so GamepadButton must also follow SDL's numbering.
            if (e.cbutton.button < static_cast<Uint8>(GamepadButton::Count))
                Input::FeedGamepadButton(static_cast<GamepadButton>(e.cbutton.button),
                                         e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
                // In an added event "which" is a device index, in a removed event it is an
                // instance id; the two are not interchangeable.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    Pads().push_back(pad);
                    Debug::Log(fmt::format("Input: gamepad '{}' connected", SDL_GameControllerName(pad)));
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto& pads = Pads();
            // Finds only controllers that are open, so a pad that was never opened gives null and
            // there is nothing to close.
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
            if (pad) {
                // Taken off the list before closing, so that CloseGamepads cannot close the same
                // pointer again.
                std::erase(pads, pad);
                SDL_GameControllerClose(pad);
            }
            // Whatever the unplugged pad held must not stay held.
            ReleasePad();
            break;
        }
        case SDL_WINDOWEVENT:
            // Without focus the release events go to another window, so whatever is down would
            // seem held on return.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Input::ReleaseAll();
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                fallbackScreenHeight = e.window.data2;
            break;
        default:
            break;
    }
}

// A failure is only logged and returned, so the game can go on without pads. Pads already plugged
// in are announced by SDL with added events once the subsystem starts.
bool SdlInput::OpenGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("Input: gamepads unavailable: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Pads are closed while their subsystem still runs. Clearing the list makes a second call harmless
// to pads already closed.
void SdlInput::CloseGamepads() {
    for (SDL_GameController* pad : Pads()) SDL_GameControllerClose(pad);
    Pads().clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetPointerCaptured(bool captured) {
    if (captured == captured_) return;
    // Recorded before the video check, so Handle centres the pointer even when no video is
    // running.
    captured_ = captured;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0)
        Debug::LogWarning(std::string("Input: the pointer cannot be held: ") + SDL_GetError());
}

void Input::SetPointerCaptured(bool captured) {
    SdlInput::SetPointerCaptured(captured);
}
bool Input::pointerCaptured() {
    return SdlInput::pointerCaptured();
}
void Input::HandleSdlEvent(const SDL_Event& event) {
    SdlInput::Handle(event);
}
bool Input::OpenSdlGamepads() {
    return SdlInput::OpenGamepads();
}
void Input::CloseSdlGamepads() {
    SdlInput::CloseGamepads();
}

}  // namespace engine
