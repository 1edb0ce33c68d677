#pragma once
#include <functional>
#include <string>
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

// A line of control hints that stays readable on any ground and in any window: the text sits on
// a dark rounded backdrop sized to it, and when the parent is too narrow the hints wrap between
// items (items are separated by two spaces, so "Left mouse bite" never breaks inside). Past
// maxLines the rest is cut and the last line ends with "…". It follows the text whenever
// something else (a language change) writes it. In a small window the letters are kept at a
// readable pixel size, wrapping sooner instead.
class HintLine : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;       // a child of this object, stretched inside the padding
    engine::Ref<engine::Image> backdrop;  // on this object
    engine::Vector2 padding{12.f, 5.f};   // canvas units around the text
    float rightMargin = 14.f;             // canvas units kept free at the parent's right edge
    int maxLines = 3;
    // Screen pixels the letters never shrink below, however small the window scales the canvas.
    float minPixelSize = 14.f;
    int fontSize = 17;  // canvas units at full scale; Attach takes the label's

    HintLine() = default;
    HintLine(const HintLine& o)
        : Behaviour(o),
          text(o.text),
          backdrop(o.backdrop),
          padding(o.padding),
          rightMargin(o.rightMargin),
          maxLines(o.maxLines),
          minPixelSize(o.minPixelSize),
          fontSize(o.fontSize) {}

    void LateUpdate() override;
    // Lays the hints out for the parent's current width now.
    void Refresh();

    // Greedy lines of items joined by two spaces, none wider than `width` by `measure` unless a
    // single item is; at most maxLines, the last marked "…" when items were left out.
    static std::vector<std::string> Wrap(const std::vector<std::string>& items, float width,
                                         const std::function<float(const std::string&)>& measure,
                                         int maxLines);
    static std::vector<std::string> Items(const std::string& hints);

    // Puts `label` (placed at the bottom left of its parent) on a backdrop with the hint layout.
    static HintLine* Attach(engine::Text* label, float rightMargin);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float AvailableWidth() const;
    int WantedFontSize() const;
    std::string source_;  // the hints as written to the text by others
    std::string built_;   // what this wrote to it
    float laidOutFor_ = -1.f;
};

}  // namespace Mossgrove::Game
