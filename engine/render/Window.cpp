#include "engine/render/Window.h"

#include <SDL_syswm.h>

#include <algorithm>

#ifdef MOSSGROVE_HAS_X11
#include <X11/Xlib.h>
#endif

#include "engine/platform/Application.h"
#include "engine/render/GL.h"
#include "engine/render/Screen.h"

namespace engine {

static void* GetProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

namespace {
// The size the display server gives the window, where SDL's own record may be only what was
// asked for (a fullscreen switch that no window manager carried out). False: trust SDL.
bool ServerWindowSize(SDL_Window* window, int* width, int* height) {
#ifdef MOSSGROVE_HAS_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes a;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 &&
            a.height > 0) {
            *width = a.width;
            *height = a.height;
            return true;
        }
    }
#else
    (void)window, (void)width, (void)height;
#endif
    return false;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowDesc& desc, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    if (current_) return fail("a window is already open");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display available (") + SDL_GetError() + ")");
    // Without a display SDL falls back to drivers that show nothing. Only take one when it
    // was asked for by name (SDL_VIDEODRIVER=offscreen renders without a display server).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display available (DISPLAY and WAYLAND_DISPLAY are not set)");
    }

    std::unique_ptr<Window> w(new Window());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  desc.width, desc.height, flags);
    if (!w->window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::string("could not open a window (") + SDL_GetError() + ")");
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        std::string why = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    const char* missing = nullptr;
    if (!gl::Load(&GetProc, &missing)) {
        w.reset();
        return fail(std::string("OpenGL 3.3 function missing: ") + (missing ? missing : "?"));
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        w.reset();
        return fail("OpenGL " + std::to_string(major) + "." + std::to_string(minor) + " is older than 3.3");
    }
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    w->glVersion_ = str(GL_VERSION);
    w->glRenderer_ = str(GL_RENDERER);
    w->fullscreen_ = desc.fullscreen;
    w->SetVSync(desc.vsync);
    w->UpdateSize();
    current_ = w.get();
    return w;
}

Window::~Window() {
    if (current_ == this) current_ = nullptr;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    int asked[2] = {0, 0}, real[2] = {0, 0};
    SDL_GetWindowSize(window_, &asked[0], &asked[1]);
    if (ServerWindowSize(window_, &real[0], &real[1]) && asked[0] > 0 && asked[1] > 0 &&
        (real[0] != asked[0] || real[1] != asked[1])) {
        // Keep the drawable's pixels per window unit (high-density displays).
        width_ = real[0] * width_ / asked[0];
        height_ = real[1] * height_ / asked[1];
    }
    // The window manager can leave fullscreen on its own (a desktop switch).
    fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    Screen::width = std::max(width_, 1);
    Screen::height = std::max(height_, 1);
    Screen::fullScreen = fullscreen_;
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (filter_ && !filter_(e)) continue;
        Deliver(e);
    }
    // Fullscreen switches, maximizing and display moves do not all send a size event, and some
    // send it before the window has its new size: look again after any window event and twice
    // a second otherwise (asking the server is a round trip, too dear for every frame).
    if (--sizeCheckIn_ <= 0) {
        UpdateSize();
        sizeCheckIn_ = SIZE_CHECK_FRAMES;
    }
}

void Window::Deliver(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            sizeCheckIn_ = 0;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateSize();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen_);
            break;
        default:
            break;
    }
    // A listener may add or remove listeners.
    auto snapshot = listeners_;
    for (auto& l : snapshot) l.fn(e);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

int Window::AddEventListener(Listener listener) {
    int id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Window::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
    UpdateSize();
    sizeCheckIn_ = 1;  // the server may carry it out a little later
}

void Window::SetVSync(bool on) {
    // Adaptive vsync first where the driver has it; plain vsync otherwise.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace engine
