#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

struct WindowDesc {
    std::string title = "Mossgrove";
    int width = 1280;  // pixels
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;  // benchmarks and tests draw without showing anything
};

// The SDL window with its OpenGL 3.3 core context. One per run; the executable owns it.
// Each frame PumpEvents hands every SDL event to the listeners (input, interface) before the
// engine's frame starts, so listeners should buffer what they see and apply it in their own
// OnFrameBegin.
class Window {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Opens the window, or returns null and says why in *error (no display, no GL 3.3).
    static std::unique_ptr<Window> Open(const WindowDesc& desc, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending event: keeps Screen up to date with the window's real size (also
    // when no event announces a change), toggles fullscreen on F11, notes a close request and
    // focus changes (Application), then passes the event on.
    void PumpEvents();
    void SwapBuffers();
    int AddEventListener(Listener listener);
    void RemoveEventListener(int id);
    // Recording and replay: the filter sees every pumped event first and drops it by returning
    // false (a replay drops the live input); Deliver handles an event as if it had been pumped.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { filter_ = std::move(filter); }
    void Deliver(const SDL_Event& e);

    bool closeRequested() const { return closeRequested_; }
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void SetVSync(bool on);
    // Drawable size in pixels (differs from the window size on high-density displays).
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }

    // For the interface layer's backends.
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

    // The open window, or null (headless).
    static Window* current() { return current_; }

private:
    Window() = default;
    void UpdateSize();

    static inline Window* current_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::function<bool(const SDL_Event&)> filter_;
    int nextListener_ = 1;
    int width_ = 0, height_ = 0;
    bool closeRequested_ = false;
    static constexpr int SIZE_CHECK_FRAMES = 30;
    int sizeCheckIn_ = 0;  // frames until the size is read again
    bool fullscreen_ = false;
    std::string glVersion_, glRenderer_;
};

}  // namespace engine
