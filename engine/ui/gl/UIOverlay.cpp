/*
 * Connects an SDL window to the interface, drawing in one direction and input in the other.
 * Install registers a draw callback with the render system and a listener on the window; the
 * listener only queues events. OnFrameBegin empties that queue, thins out motions and passes the
 * rest to Dispatch, which converts positions and keys and calls the event system. Uninstall
 * removes both registrations before the renderer is torn down.
 */
#include "engine/ui/gl/UIOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/gl/UIRenderer.h"

namespace engine {

// Constructor and destructor are defined here because the header only forward-declares UIRenderer,
// and unique_ptr needs the complete type to delete it.
UIOverlay::UIOverlay() : renderer_(std::make_unique<UIRenderer>()) {}
UIOverlay::~UIOverlay() = default;

bool UIOverlay::Install(Window& window, std::string* error) {
    UIOverlay& self = Engine::Current().GetSubsystem<UIOverlay>();
    // The check comes before anything is registered, so a refused call leaves the existing
    // registrations and their ids untouched. It refuses the same window as well as another one.
    if (self.installed_) {
        if (error) *error = "the interface is already on a window";
        return false;
    }
    RenderSystem& rs = Engine::Current().GetSubsystem<RenderSystem>();
    // The renderer starts on the first overlay draw instead of here. If Init fails, nothing is
    // drawn and the next draw tries again. The callback holds a reference to this subsystem, so it
    // must be removed before the subsystem goes.
    self.overlayId_ = rs.AddOverlay([&self](int w, int h) {
        if (!self.renderer_->initialized() && !self.renderer_->Init()) return;
        self.renderer_->Render(w, h);
    });
    // Events arrive while the window pumps, between frames: keep them for the frame start.
    self.listenerId_ = window.AddEventListener([&self](const SDL_Event& e) {
        // These are the types Dispatch has a case for. A new kind of event needs a case in both
        // switches, or it is dropped here.
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            case SDL_TEXTINPUT:
            case SDL_KEYDOWN:
                self.pending_.push_back(e);
                break;
            default:
                break;
        }
    });
    self.installed_ = true;
    return true;
}

void UIOverlay::Uninstall() {
    if (!installed_) return;
    // Cleared first, so a second call returns at once and the stored ids are removed only once.
    installed_ = false;
    if (auto* rs = Engine::Current().FindSubsystem<RenderSystem>()) rs->RemoveOverlay(overlayId_);
    if (Window* w = Window::current()) w->RemoveEventListener(listenerId_);
    // GL objects can only go while the window's context lives.
    if (Window::current())
        renderer_->Shutdown();
    else
        renderer_->Abandon();
}

void UIOverlay::OnShutdown() {
    Uninstall();
}

// Skips the listener's type filter; Dispatch ignores types it has no case for. The event waits for
// the next OnFrameBegin, even when Install was never called.
void UIOverlay::Inject(const SDL_Event& e) {
    Engine::Current().GetSubsystem<UIOverlay>().pending_.push_back(e);
}

void UIOverlay::OnFrameBegin(float) {
    if (pending_.empty()) return;
    Window* w = Window::current();
    int dw = w ? w->width() : Screen::width, dh = w ? w->height() : Screen::height;
    float scale = 1.f;
    if (w) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w->sdlWindow(), &ww, &wh);
        // Mouse positions come in window points, so a 1280-point window drawn 2560 pixels wide
        // gives a scale of 2. A zero width keeps the scale at 1 and avoids dividing by zero.
        if (ww > 0) scale = static_cast<float>(dw) / static_cast<float>(ww);
    }
    // The queue is moved out before dispatching, so an event injected by a handler lands in
    // pending_ for the next frame and cannot disturb the loop below.
    auto events = std::move(pending_);
    pending_.clear();
    // A run of motions of one pointer collapses into its last: each hit test lays out the
    // screen, and the widgets only need where the pointer is now (drags still get the whole way).
    auto sameMotion = [](const SDL_Event& a, const SDL_Event& b) {
        if (a.type == SDL_MOUSEMOTION && b.type == SDL_MOUSEMOTION) return a.motion.which == b.motion.which;
        if (a.type == SDL_FINGERMOTION && b.type == SDL_FINGERMOTION)
            return a.tfinger.fingerId == b.tfinger.fingerId;
        return false;
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Only neighbours are compared, so order is kept around presses: move A, move B, down,
        // move C dispatches B, down and C.
        if (i + 1 < events.size() && sameMotion(events[i], events[i + 1])) continue;
        Dispatch(events[i], dw, dh, scale);
    }
    // Phones show their keyboard only while a field wants text.
    if (w && EventSystem::current().wantsTextInput() && !SDL_IsTextInputActive()) SDL_StartTextInput();
}

// Mouse positions are scaled and flipped: with scale 2 and dh 1440, the point (100, 50) becomes
// (200, 1340). Fingers bypass the scale, because SDL reports them as fractions of the window.
void UIOverlay::Dispatch(const SDL_Event& e, int dw, int dh, float scale) {
    using Button = PointerEventData::InputButton;
    // Window points (y down) to screen pixels (y up).
    auto toScreen = [&](float x, float y) { return Vector2(x * scale, static_cast<float>(dh) - y * scale); };
    // Buttons other than right and middle count as left.
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_RIGHT ? Button::Right : b == SDL_BUTTON_MIDDLE ? Button::Middle : Button::Left;
    };
    // On an 800 x 600 drawable, a touch at (0.25, 0.25) becomes (200, 450).
    auto finger = [&](const SDL_TouchFingerEvent& f) {
        return Vector2(f.x * static_cast<float>(dw), (1.f - f.y) * static_cast<float>(dh));
    };
    // SDL's finger ids are 64-bit; keeping the low 30 bits gives a non-negative int. Down, move
    // and up use the same mapping, so one touch keeps one pointer id.
    auto fingerId = [](SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); };
    // Scrolling is sent to the last mouse position seen, so it has to outlive the call. It is
    // shared by all callers and stays at the bottom-left corner until a mouse event sets it.
    static Vector2 lastMouse{0.f, 0.f};
    switch (e.type) {
        // Touches also arrive as emulated mouse events; the finger events handle them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            lastMouse = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            EventSystem::PointerDown(lastMouse, PointerEventData::kMousePointerId, button(e.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            lastMouse = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            EventSystem::PointerUp(lastMouse, PointerEventData::kMousePointerId, button(e.button.button));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            lastMouse = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            EventSystem::PointerMove(lastMouse);
            break;
        case SDL_MOUSEWHEEL:
            EventSystem::Scroll(lastMouse, {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
            EventSystem::PointerDown(finger(e.tfinger), fingerId(e.tfinger.fingerId));
            break;
        case SDL_FINGERUP:
            EventSystem::PointerUp(finger(e.tfinger), fingerId(e.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            EventSystem::PointerMove(finger(e.tfinger), fingerId(e.tfinger.fingerId));
            break;
        case SDL_TEXTINPUT:
            EventSystem::TextInput(e.text.text);
            break;
        case SDL_KEYDOWN: {
            bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0, ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            UIKey k;
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    k = UIKey::Backspace;
                    break;
                case SDLK_DELETE:
                    k = UIKey::Delete;
                    break;
                case SDLK_LEFT:
                    k = UIKey::Left;
                    break;
                case SDLK_RIGHT:
                    k = UIKey::Right;
                    break;
                case SDLK_HOME:
                    k = UIKey::Home;
                    break;
                case SDLK_END:
                    k = UIKey::End;
                    break;
                case SDLK_RETURN:
                    k = UIKey::Return;
                    break;
                case SDLK_KP_ENTER:
                    k = UIKey::KeypadEnter;
                    break;
                case SDLK_ESCAPE:
                    k = UIKey::Escape;
                    break;
                case SDLK_TAB:
                    k = UIKey::Tab;
                    break;
                default:
                    // Other keys send nothing from here; typed characters arrive separately as
                    // SDL_TEXTINPUT.
                    return;
            }
            EventSystem::Key(k, shift, ctrl);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
