#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Tints of a widget's target graphic per state (multiplied by colorMultiplier). Fades take
// fadeDuration seconds of real time, so widgets on a paused screen still respond.
struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

// Base of the widgets the player operates (button, toggle, slider, input field): the
// interactable flag, hover/press/selection state and the colour tint that shows it.
class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; the graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;

    // The own flag and every canvas group above that does not ignore its parents.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return pointerDown_; }
    bool IsHighlighted() const { return pointerInside_; }
    // Makes this the event system's selected object, with the selected tint (the keyboard focus).
    void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    // Called by the layout pass: applies the tint of the current state when it changed.
    void RefreshState();
    // Called by the layout pass before the element's children are laid out.
    virtual void OnLayoutPass() {}

protected:
    Selectable() : UIBehaviour(kSelectable) {}
    Selectable(const Selectable& other);
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    // A press selects too, but the selected tint is the keyboard's focus look: a widget selected
    // by the pointer looks normal once the pointer has left it.
    bool selectedByPointer_ = false;
    bool selectingByPointer_ = false;
    bool applied_ = false;
    SelectionState appliedState_ = SelectionState::Normal;
};

}  // namespace engine
