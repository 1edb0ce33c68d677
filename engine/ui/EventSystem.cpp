/*
 * Turns pointer, text and key input into handler calls on interface objects. The static functions
 * forward to the current engine's instance, and Click and Drag build whole gestures from the same
 * calls. Each pointer id has its own record, which carries the hovered chain, the pressed object
 * and the drag target from down through moves to up, so several fingers can act independently. The
 * topmost raycast hit picks the target of pointer events, while text and keys go to the selected
 * object wherever the pointer is.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"

namespace engine {

using Button = PointerEventData::InputButton;

// Looked up on each call, so the static functions follow whichever engine is current.
EventSystem& EventSystem::current() {
    return Engine::Current().GetSubsystem<EventSystem>();
}

void EventSystem::PointerDown(Vector2 p, int id, Button b) {
    current().HandleDown(p, id, b);
}
void EventSystem::PointerUp(Vector2 p, int id, Button b) {
    current().HandleUp(p, id, b);
}
void EventSystem::PointerMove(Vector2 p, int id) {
    current().HandleMove(p, id);
}
void EventSystem::TextInput(std::string_view utf8) {
    current().HandleText(utf8);
}
void EventSystem::Key(UIKey key, bool shift, bool ctrl) {
    KeyEventData k{key, shift, ctrl, false};
    current().HandleKey(k);
}

void EventSystem::Click(Vector2 p, int id) {
    PointerDown(p, id);
    PointerUp(p, id);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int id) {
    PointerDown(from, id);
    steps = std::max(steps, 1);
    // The last step lands exactly on the target: from x = 0 to 100 in 4 steps, the moves go to 25,
    // 50, 75 and 100. At least one move is sent, since a drag can only begin in HandleMove.
    for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    PointerUp(to, id);
}

void EventSystem::Scroll(Vector2 p, Vector2 delta) {
    EventSystem& es = current();
    Pointer& ptr = es.PointerFor(PointerEventData::kMousePointerId);
    ptr.data.position = p;
    // Set only for the handler call and cleared afterwards, because later events of the mouse
    // reuse the same record.
    ptr.data.scrollDelta = delta;
    RaycastResult hit = es.RaycastTop(p);
    ExecuteHierarchy<IScrollHandler>(hit.gameObject.get(), [&](IScrollHandler& h) { h.OnScroll(ptr.data); });
    ptr.data.scrollDelta = {0.f, 0.f};
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    // The first event of an id creates its record; it then stays until shutdown, so position and
    // hover survive between presses.
    auto [it, fresh] = pointers_.try_emplace(id);
    if (fresh) it->second.data.pointerId = id;
    return it->second;
}

RaycastResult EventSystem::RaycastTop(Vector2 p) {
    auto hits = UISystem::Get().RaycastAll(p);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int id) {
    // Uses find rather than PointerFor so that asking about an unknown id does not create a
    // record. The raycast is repeated at the last position, so the answer reflects the interface
    // as it is now, not as it was at the last event.
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return false;
    return RaycastTop(it->second.data.position).isValid();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selectionGuard_) return;  // a select/deselect handler selecting again would recurse
    if (selected_.get() == go) return;
    selectionGuard_ = true;
    if (GameObject* old = selected_.get())
        Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // The selection changes between the two notifications: deselect handlers still see the old
    // object as selected, select handlers already see the new one.
    selected_.Reset(go);
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    selectionGuard_ = false;
}

bool EventSystem::wantsTextInput() const {
    GameObject* go = selected_.get();
    // The handler search can answer with a parent, so the comparison makes sure the selected
    // object itself takes text.
    if (!go || !go->activeInHierarchy() || GetEventHandler<ITextInputHandler>(go) != go) return false;
    // Return ended the edit but left the field selected: the keys belong to the game again.
    for (ITextInputHandler* h : go->GetComponents<ITextInputHandler>())
        if (h->TakesText()) return true;
    return false;
}

// Hover covers the hit object and all its ancestors. Moving from a label in button A to button B
// on the same panel exits the label and A and enters B, while the panel, present in both chains,
// hears nothing. A null object gives an empty chain, so everything hovered is exited.
void EventSystem::UpdateHover(Pointer& ptr, GameObject* over) {
    std::vector<GameObject*> now;
    for (GameObject* g = over; g;) {
        now.push_back(g);
        Transform* p = g->transform()->parent();
        g = p ? p->gameObject() : nullptr;
    }
    auto contains = [](const std::vector<GameObject*>& v, GameObject* g) {
        return std::find(v.begin(), v.end(), g) != v.end();
    };
    // Exit the objects the pointer left (innermost first), enter the new ones (outermost first).
    std::vector<Ref<GameObject>> old = std::move(ptr.hovered);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before being
    // refilled below.
    ptr.hovered.clear();
    for (auto& r : old) {
        GameObject* g = r.get();
        if (!g || contains(now, g)) continue;
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(ptr.data); });
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        GameObject* g = *it;
        bool was =
            std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (!was)
            Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(ptr.data); });
    }
    for (GameObject* g : now) ptr.hovered.emplace_back(g);
    ptr.data.pointerEnter.Reset(over);
}

void EventSystem::HandleDown(Vector2 p, int id, Button button) {
    Pointer& ptr = PointerFor(id);
    PointerEventData& d = ptr.data;
    d.button = button;
    d.delta = p - d.position;
    // A fresh press may land far from where the pointer was last seen, and that jump is not a
    // movement.
    if (!ptr.pressed) d.delta = {0.f, 0.f};
    d.position = p;
    d.pressPosition = p;
    d.eligibleForClick = true;
    d.dragging = false;
    // Restored on every press, before OnInitializePotentialDrag runs below, so a handler that
    // clears it affects only the current press.
    d.useDragThreshold = true;
    d.used = false;
    RaycastResult hit = RaycastTop(p);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    GameObject* over = hit.gameObject.get();
    // Runs before the press handlers, so an object gets its enter before its down even when a
    // finger lands on it without any earlier move.
    UpdateHover(ptr, over);

    // Pressing somewhere that cannot be selected drops the current selection.
    if (GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler in the chain, the object that would take the click counts as pressed;
    // otherwise HandleUp would have nothing to match the click against.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime;
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress.Reset(pressed);
    d.rawPointerPress.Reset(over);
    ptr.pressed = true;

    // Chosen at the press and kept, so the drag stays with the same object after the pointer
    // leaves it. It may be a parent, such as a scroll area around the pressed button.
    GameObject* drag = GetEventHandler<IDragHandler>(over);
    d.pointerDrag.Reset(drag);
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::HandleMove(Vector2 p, int id) {
    Pointer& ptr = PointerFor(id);
    PointerEventData& d = ptr.data;
    d.delta = p - d.position;
    d.position = p;
    RaycastResult hit = RaycastTop(p);
    d.pointerCurrentRaycast = hit;
    // A finger only hovers while it touches.
    if (id == PointerEventData::kMousePointerId || ptr.pressed) UpdateHover(ptr, hit.gameObject.get());
    if (!ptr.pressed || !d.IsPointerMoving()) return;

    GameObject* drag = d.pointerDrag.get();
    if (drag && !d.dragging) {
        Vector2 moved = d.pressPosition - p;
        // Compares squared lengths to avoid a square root: with a threshold of 10, an offset of
        // (6, 8) gives 36 + 64 = 100 and starts the drag. The offset is measured from the press
        // position, so many tiny moves add up.
        if (!d.useDragThreshold || glm::dot(moved, moved) >= dragThreshold * dragThreshold) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // Set after OnBeginDrag, so that handler still sees dragging as false; the first
            // OnDrag follows within the same move.
            d.dragging = true;
        }
    }
    if (drag && d.dragging) {
        // Dragging something other than the pressed object cancels the press and its click.
        GameObject* pressed = d.pointerPress.get();
        // An object that is both pressed and dragged, as a slider handle can be, keeps its press
        // and gets its up on release.
        if (pressed && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::HandleUp(Vector2 p, int id, Button button) {
    Pointer& ptr = PointerFor(id);
    PointerEventData& d = ptr.data;
    // A release without a press, or a second one, ends here with the event data unchanged.
    if (!ptr.pressed) return;
    d.button = button;
    d.delta = p - d.position;
    d.position = p;
    RaycastResult hit = RaycastTop(p);
    d.pointerCurrentRaycast = hit;
    GameObject* over = hit.gameObject.get();

    GameObject* pressed = d.pointerPress.get();
    if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares click handlers rather than the raw hits, so pressing a button's label and releasing
    // on its background still clicks the button.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    if (pressed && pressed == clickHandler && d.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging) {
        ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    // Cleared only after the up, click and drop handlers have run, since they may read the press.
    // The drag target stays until OnEndDrag has been called.
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.Reset();
    ptr.pressed = false;
    // A lifted finger is over nothing; the mouse still hovers where it is.
    UpdateHover(ptr, id == PointerEventData::kMousePointerId ? over : nullptr);
}

void EventSystem::HandleText(std::string_view utf8) {
    GameObject* go = selected_.get();
    // An inactive object keeps its selection but receives no input until it is active again.
    if (!go || !go->activeInHierarchy()) return;
    Execute<ITextInputHandler>(go, [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

// Follows the same route as text; the handlers share one mutable event, so each sees changes made
// by those before it.
void EventSystem::HandleKey(KeyEventData& key) {
    GameObject* go = selected_.get();
    if (!go || !go->activeInHierarchy()) return;
    Execute<ITextInputHandler>(go, [&](ITextInputHandler& h) { h.OnKeyDown(key); });
}

// Drops the references without sending exit, up or deselect calls.
void EventSystem::OnShutdown() {
    pointers_.clear();
    selected_.Reset();
}

}  // namespace engine
