#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Fades, locks or hides from the pointer a whole subtree.
class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.f;           // multiplies the alpha of every graphic below
    bool interactable = true;    // false: widgets below ignore input
    bool blocksRaycasts = true;  // false: graphics below are invisible to the pointer
    bool ignoreParentGroups = false;

    CanvasGroup() : UIBehaviour(kCanvasGroup) {}
    CanvasGroup(const CanvasGroup&) = default;
};

}  // namespace engine
