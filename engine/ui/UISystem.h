#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIRect.h"

struct ImDrawList;
struct ImDrawData;

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

// The interface's frame work: lays out every canvas (rectangles, layout groups, widget states),
// answers "what is under this screen point" for the event system, and turns the widget tree
// into Dear ImGui draw lists. Everything here is headless; a renderer only uploads the font
// texture and draws the lists BuildDrawData returns.
//
// Screen coordinates are pixels with the origin at the bottom-left and y up.
class UISystem final : public Subsystem {
public:
    UISystem();
    ~UISystem() override;

    // The current engine's interface system (made on first use).
    static UISystem& Get();
    // Null when the current engine has none (or there is no engine).
    static UISystem* Find();

    int order() const override { return 500; }
    // Keeps rectangles current every frame; with a renderer attached its draw does this instead.
    void OnAfterLateUpdate() override {
        if (!rendererAttached_) UpdateLayout();
    }
    // Set by a renderer that builds the draw data every frame (which lays everything out).
    void SetRendererAttached(bool attached) { rendererAttached_ = attached; }

    Vector2 screenSize() const { return screen_; }
    void SetScreenSize(Vector2 pixels);

    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    // Canvases that draw on their own, in draw order (bottom first).
    std::vector<Canvas*> SortedCanvases();

    // Lays out every canvas now.
    void UpdateLayout();
    // Lays out the subtree of rect now (its own rectangle stays as its parent gives it).
    void LayoutSubtree(RectTransform* rect);
    // Every graphic under the point that takes the pointer, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    // Lays out and draws every canvas into draw lists for a screen of screenSize() pixels.
    // The result stays valid until the next call.
    const ImDrawData& BuildDrawData();
    // The font atlas texture, set by the renderer once it uploaded it (0 headless).
    void SetFontTexture(std::uintptr_t id) { fontTexture_ = id; }
    int lastDrawnGraphics() const { return lastDrawn_; }

private:
    struct GroupState {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // One graphic found by a pass. Holds raw pointers: a pass's items are used and cleared
    // within the call that made them, never kept across frames.
    struct Item {
        Graphic* graphic;
        UIElementState state;
        UIRect clip;
        bool clipped;
        bool blocksRaycasts;
        int sortingOrder;
        int depth;
    };
    using Affine = glm::mat3;

    void Pass(bool collect);
    void VisitCanvas(Canvas* canvas, bool collect);
    void Visit(RectTransform* rt, const Affine& parentWorld, const UIRect& parentRect, GroupState group,
               UIRect clip, bool clipped, bool collect, int sortingOrder);
    GroupState GroupsAbove(RectTransform* rt) const;

    Vector2 screen_{1280.f, 720.f};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Item> items_;
    std::unique_ptr<ImDrawList> list_;
    std::unique_ptr<ImDrawData> data_;
    std::vector<ImDrawList*> lists_;
    std::uintptr_t fontTexture_ = 0;
    int lastDrawn_ = 0;
    int depth_ = 0;
    bool rendererAttached_ = false;
};

}  // namespace engine
