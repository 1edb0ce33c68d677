#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of an interface tree drawn over the 3D scene. Its rectangle covers the screen in
// canvas units (screen pixels / scaleFactor, from a CanvasScaler on the same object); canvases
// draw in ascending sortingOrder, so the highest is on top and takes the pointer first.
// Screen-space camera and world-space canvases are drawn like overlays.
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A canvas inside another one draws inline unless it overrides the sorting.
    bool overrideSorting = false;

    Canvas();
    Canvas(const Canvas&) = default;

    float scaleFactor() const { return scaleFactor_; }
    bool isRootCanvas() const;
    // Sizes and places the root rectangle for a screen of the given pixel size.
    void ApplyScreen(Vector2 screenPixels);
    // Lays out every canvas now (rectangles and layout groups), for code that reads places
    // right after changing them.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.f;
};

}  // namespace engine
