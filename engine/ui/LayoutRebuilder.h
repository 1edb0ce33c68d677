#pragma once

namespace engine {

class RectTransform;

// Layouts are recomputed by every layout pass (each frame and before each pointer event);
// this forces it now, for code that reads the children's places right after changing them.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Layouts are rebuilt every pass anyway; kept for code written against the usual API.
    static void MarkLayoutForRebuild(RectTransform* rect) { (void)rect; }
};

}  // namespace engine
