#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// One hit of the interface raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition{0.f, 0.f};
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // draw position within the frame: higher is nearer the top
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// What a pointer (the mouse, or one finger) is doing, handed to the pointer handlers.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;  // -1 the mouse (left button), 0.. touches
    InputButton button = InputButton::Left;
    Vector2 position{0.f, 0.f};       // screen pixels, origin bottom-left
    Vector2 delta{0.f, 0.f};          // since the previous event of this pointer
    Vector2 pressPosition{0.f, 0.f};  // where the current press began
    Vector2 scrollDelta{0.f, 0.f};
    float clickTime = 0.f;  // real time of the last press
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;

    Ref<GameObject> pointerEnter;     // the object under the pointer that took the enter event
    Ref<GameObject> pointerPress;     // the object that took the press (and will take the click)
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0.f || delta.y != 0.f; }
};

// Keys a focused text field reacts to.
enum class UIKey { Backspace, Delete, Left, Right, Home, End, Return, KeypadEnter, Escape, Tab };

struct KeyEventData {
    UIKey key;
    bool shift = false;
    bool ctrl = false;
    bool used = false;
};

}  // namespace engine
