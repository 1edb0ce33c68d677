#pragma once
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Subsystem.h"

namespace engine {

class UIRenderer;
class Window;

// Puts the interface on the window: draws it in the render system's overlay (after the 3D
// scene) and feeds the event system the window's mouse, touch, text and key events, queued as
// they are pumped and handed over when the next frame begins.
//
//   auto window = Window::Open(desc, &error);
//   Engine::Current().GetSubsystem<RenderSystem>().AttachDevice();
//   UIOverlay::Install(*window);
class UIOverlay final : public Subsystem {
public:
    UIOverlay();
    ~UIOverlay() override;

    // Once per window, with the current engine. False (and why) when already installed elsewhere.
    static bool Install(Window& window, std::string* error = nullptr);

    // Early in the frame: pointer events reach the widgets before any Update reads them.
    int order() const override { return -100; }
    void OnFrameBegin(float unscaledDt) override;
    void OnShutdown() override;

    // Queues an event as if the window had pumped it, with or without a window (a replay);
    // without one, positions are taken against Screen's size.
    static void Inject(const SDL_Event& e);

    // Translates one window event into the event system now (what OnFrameBegin does per event).
    static void Dispatch(const SDL_Event& e, int drawableWidth, int drawableHeight, float pixelScale);

private:
    void Uninstall();
    std::unique_ptr<UIRenderer> renderer_;
    std::vector<SDL_Event> pending_;
    int overlayId_ = 0;
    int listenerId_ = 0;
    bool installed_ = false;
};

}  // namespace engine
