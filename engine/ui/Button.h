#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Raises onClick when pressed and released over it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    Button() = default;
    Button(const Button& other) : Selectable(other), IPointerClickHandler(other), onClick(other.onClick) {}

    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(const CloneMap& map) override {
        Selectable::RemapReferences(map);
        onClick.RemapReferences(map);
    }
};

}  // namespace engine
