/*
 * Tracks pointer and selection flags and turns them into one visual state, shown by fading the
 * target graphic's color. The event handlers set their flags and call RefreshState, which starts a
 * transition when the resulting state differs from the one last applied. A change elsewhere, such
 * as a canvas group switching off interaction, shows when RefreshState next runs. Enabling applies
 * the first color without a fade; disabling clears the flags and the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      interactable(other.interactable),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic) {}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Canvas groups live on elements, so the rectangle chain (cached) finds them all.
    for (const RectTransform* rt = rectTransform(); rt; rt = rt->parentRect()) {
        bool stop = false;
        for (const auto& ref : rt->uiBehaviours()) {
            UIBehaviour* b = ref.get();
            if (!b || !(b->uiKind() & kCanvasGroup) || !b->isActiveAndEnabled()) continue;
            auto* g = static_cast<CanvasGroup*>(b);
            if (!g->interactable) return false;
            // Acted on after the whole element is scanned, so another group on the same element
            // can still refuse. Groups further up are then not asked.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The first match wins: Disabled hides a press, and a press outlasts the pointer leaving. A
    // selection made by pointer is not shown as Selected, so a released control returns to
    // Highlighted or Normal.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_ && !selectedByPointer_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (isActiveAndEnabled()) EventSystem::current().SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        // Raised around the call so that an OnSelect running inside it records the selection as
        // made by the pointer.
        selectingByPointer_ = true;
        Select();
        selectingByPointer_ = false;
        selectedByPointer_ = true;  // also when it was selected already, from the keyboard
    }
    // Recorded even when interaction is off. The state stays Disabled then, but turns to Pressed
    // if interaction returns before the release and the state is refreshed.
    pointerDown_ = true;
    RefreshState();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    RefreshState();
}
void Selectable::OnSelect() {
    hasSelection_ = true;
    selectedByPointer_ = selectingByPointer_;
    RefreshState();
}
void Selectable::OnDeselect() {
    hasSelection_ = false;
    selectedByPointer_ = false;
    RefreshState();
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    // A graphic that was already assigned is kept; the lookup just fills an empty reference.
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
    applied_ = false;
    RefreshState();
}

void Selectable::OnDisable() {
    UIBehaviour::OnDisable();
    // Reset here because the matching exit, release or deselect may not arrive while disabled, and
    // a flag left on would show after enabling again.
    pointerInside_ = pointerDown_ = hasSelection_ = selectedByPointer_ = false;
    // Fades to white with zero duration, so the graphic does not keep a pressed or highlighted
    // tint.
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->CrossFadeColor(Color::white(), 0.f, true, true);
    applied_ = false;
}

void Selectable::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
}

void Selectable::RefreshState() {
    if (!isActiveAndEnabled()) return;
    SelectionState s = currentSelectionState();
    // Without this test, events that leave the state as it was would start the same fade again.
    if (applied_ && s == appliedState_) return;
    DoStateTransition(s, !applied_);
    appliedState_ = s;
    applied_ = true;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha as well: at 2, a channel of 0.25 becomes 0.5 and an alpha of 0.5
    // becomes 1.
    float m = colors.colorMultiplier;
    g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0.f : colors.fadeDuration, true, true);
}

}  // namespace engine
