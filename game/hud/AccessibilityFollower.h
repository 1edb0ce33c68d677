#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Mossgrove::Game {

class HintLine;

// Keeps an interface (a canvas: the HUD, a window) in step with the accessibility settings the
// moment they change: every text below it at the chosen size, as far as its box has room (never
// below its own size), and the health, energy and experience fills and their icons in the
// chosen palette. On the HUD (growHeights) the boxes grow in height alike, so the bars' labels,
// the coins and the score reach the full size. Texts
// made later (a popup, a new row) are picked up within a few frames.
class AccessibilityFollower : public engine::Behaviour {
public:
    static constexpr int RESCAN_FRAMES = 10;

    engine::Ref<engine::Image> healthFill;
    engine::Ref<engine::Image> energyFill;
    engine::Ref<engine::Image> experienceFill;
    engine::Ref<engine::Text> healthIcon;  // the glyphs in front of the bars
    engine::Ref<engine::Text> energyIcon;
    bool growHeights = false;

    AccessibilityFollower() = default;
    AccessibilityFollower(const AccessibilityFollower& o)
        : Behaviour(o),
          healthFill(o.healthFill),
          energyFill(o.energyFill),
          experienceFill(o.experienceFill) {}

    // Puts one on every top canvas of the scene that has none yet (the scene builder's last step).
    static void FollowEveryCanvas();

    void OnEnable() override;
    void Update() override;
    // The stored settings onto every text and fill now.
    void Apply();
    float appliedScale() const { return scale_; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct Sized {
        engine::Ref<engine::Text> text;
        engine::Ref<HintLine> hint;  // a hint line sizes its label itself: it is told the base
        int fontSize = 0;
        float height = 0.f;
        bool ownHeight = false;  // not stretched by its anchors
        bool bestFit = false;    // as built
        int minSize = 0, maxSize = 0;
    };
    void Scan();
    void Resize(Sized& s) const;

    std::vector<Sized> texts_;
    int applied_ = -1;
    int sinceScan_ = 0;
    float scale_ = 1.f;
};

}  // namespace Mossgrove::Game
