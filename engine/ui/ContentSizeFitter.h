#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Resizes its own element to its layout size (a text to its text, a group to its children).
class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter() : UIBehaviour(kSizeFitter) {}
    ContentSizeFitter(const ContentSizeFitter&) = default;
    // Called by the layout pass before the element's rectangle is computed.
    void Fit();
};

}  // namespace engine
