#pragma once
#include <string>

struct ImGuiContext;

namespace engine {

// Draws the interface's draw lists (UISystem::BuildDrawData) with Dear ImGui's OpenGL3
// backend. Owns a Dear ImGui context of its own, bound to the shared font atlas; the context
// is made current only inside Init, Render and Shutdown, so a debug overlay with its own
// context is left alone. Every call needs the GL context current.
class UIRenderer {
public:
    UIRenderer() = default;
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    bool Init(std::string* error = nullptr);
    // Lays out and draws every canvas over what is on the screen (width x height pixels).
    void Render(int width, int height);
    void Shutdown();
    // After the GL context is gone: forgets the context without GL calls (the backend's small
    // bookkeeping is left behind). Uninstall the interface before closing the window instead.
    void Abandon();
    bool initialized() const { return context_ != nullptr; }

private:
    ImGuiContext* context_ = nullptr;
    int atlasVersion_ = -1;
};

}  // namespace engine
