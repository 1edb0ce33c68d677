#pragma once
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Routes pointer and keyboard input to the interface. Each pointer event hits the topmost
// graphic that takes the pointer (UISystem::RaycastAll) and goes to the nearest object at or
// above it that handles the event:
//   down  -> IPointerDownHandler (the pressed object; a click handler when none)
//   move  -> enter/exit, then IBeginDragHandler / IDragHandler once the pointer moved
//            dragThreshold pixels from the press
//   up    -> IPointerUpHandler on the pressed object, IPointerClickHandler when released over
//            the same object, IEndDragHandler
// Text and keys go to the selected object (a focused input field).
//
// Input arrives through the static feed below, called by tests directly and by the window's
// event listener in the game. Positions are screen pixels with the origin at the bottom-left.
class EventSystem final : public Subsystem {
public:
    static EventSystem& current();

    // --- the input feed ---
    static void PointerDown(Vector2 position, int pointerId = PointerEventData::kMousePointerId,
                            PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    static void PointerUp(Vector2 position, int pointerId = PointerEventData::kMousePointerId,
                          PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    static void PointerMove(Vector2 position, int pointerId = PointerEventData::kMousePointerId);
    static void Scroll(Vector2 position, Vector2 delta);
    static void TextInput(std::string_view utf8);
    static void Key(UIKey key, bool shift = false, bool ctrl = false);
    // Down and up at one place.
    static void Click(Vector2 position, int pointerId = PointerEventData::kMousePointerId);
    // Down at from, moves in steps to to, up at to.
    static void Drag(Vector2 from, Vector2 to, int steps = 4,
                     int pointerId = PointerEventData::kMousePointerId);

    // Whether the pointer is over an interface graphic that takes it (touch ids 0.., or the mouse).
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId);
    RaycastResult RaycastTop(Vector2 position);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    // True while the selected object takes text (the window should report typed text): a field
    // being edited, not one whose edit Return ended.
    bool wantsTextInput() const;

    float dragThreshold = 10.f;  // pixels the pointer moves from its press before a drag begins

    // Finds the nearest object at or above go with an active handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls fn on every active handler of type H on go; false when there was none.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& fn);
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* h = GetEventHandler<H>(go);
        if (h) Execute<H>(h, std::forward<F>(fn));
        return h;
    }

    void OnShutdown() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        std::vector<Ref<GameObject>> hovered;  // objects that got the enter event, innermost first
    };
    Pointer& PointerFor(int id);
    void HandleDown(Vector2 p, int id, PointerEventData::InputButton button);
    void HandleUp(Vector2 p, int id, PointerEventData::InputButton button);
    void HandleMove(Vector2 p, int id);
    void UpdateHover(Pointer& ptr, GameObject* over);
    void HandleText(std::string_view utf8);
    void HandleKey(KeyEventData& key);

    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    bool selectionGuard_ = false;
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g;) {
        for (H* h : g->GetComponents<H>()) {
            auto* b = dynamic_cast<Behaviour*>(h);
            if (!b || b->isActiveAndEnabled()) return g;
        }
        Transform* p = g->transform()->parent();
        g = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    // Refs: a handler may destroy or switch off the ones after it.
    std::vector<Ref<H>> handlers;
    for (H* h : go->GetComponents<H>()) handlers.emplace_back(h);
    bool any = false;
    for (auto& ref : handlers) {
        H* h = ref.get();
        if (!h) continue;
        auto* b = dynamic_cast<Behaviour*>(h);
        if (b && !b->isActiveAndEnabled()) continue;
        fn(*h);
        any = true;
    }
    return any;
}

}  // namespace engine
