/*
 * Lays out hints in a box that fits their text. Attach puts an existing label inside a backdrop
 * box that carries the HintLine; after that, new hints are shown by writing the label's text.
 * LateUpdate notices a changed text, font size or available width and calls Refresh, which splits
 * the text into items, wraps them into lines and sizes the box. source_ holds the text as written
 * from outside and built_ the laid-out form.
 */
#include "game/hud/HintLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Game {

namespace {
constexpr const char* kSeparator = "  ";
constexpr const char* kEllipsis = " \u2026";
const engine::Color kBackdrop{0.02f, 0.03f, 0.02f, 0.62f};

std::string Join(const std::vector<std::string>& parts, const std::string& glue) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += glue;
        out += parts[i];
    }
    return out;
}
}  // namespace

std::vector<std::string> HintLine::Items(const std::string& hints) {
    std::vector<std::string> items;
    std::size_t from = 0;
    // The equal case lets an empty text, or one ending in a separator, make a pass with an empty
    // item, which the trim drops. Stepping 2 past the end then stops the loop.
    while (from <= hints.size()) {
        std::size_t at = hints.find(kSeparator, from);
        if (at == std::string::npos) at = hints.size();
        std::string item = hints.substr(from, at - from);
        // Trim what a third space or a line break left over.
        const auto first = item.find_first_not_of(" \n");
        if (first != std::string::npos)
            items.push_back(item.substr(first, item.find_last_not_of(" \n") - first + 1));
        from = at + 2;
    }
    return items;
}

// Fills lines greedily and breaks only between items, so an item wider than the width keeps a line
// to itself and overflows. At one unit per character and width 10, "aaaa", "bbbb" and "cc" give
// "aaaa  bbbb" and "cc"; with maxLines 1 they give "aaaa" and the mark.
std::vector<std::string> HintLine::Wrap(const std::vector<std::string>& items, float width,
                                        const std::function<float(const std::string&)>& measure,
                                        int maxLines) {
    std::vector<std::string> lines;
    std::vector<std::string> line;
    std::size_t placed = 0;
    for (; placed < items.size(); ++placed) {
        line.push_back(items[placed]);
        if (line.size() > 1 && measure(Join(line, kSeparator)) > width) {
            line.pop_back();
            // placed stays on the item that did not fit, which tells the code below that something
            // was cut; the pending line is added after the loop.
            if (static_cast<int>(lines.size()) + 1 == std::max(maxLines, 1)) break;
            lines.push_back(Join(line, kSeparator));
            line = {items[placed]};
        }
    }
    if (!line.empty()) lines.push_back(Join(line, kSeparator));
    if (placed < items.size() && !lines.empty()) {
        // Cut: make room for the mark on the last line, dropping items while it does not fit.
        std::vector<std::string> last = line;
        while (last.size() > 1 && measure(Join(last, kSeparator) + kEllipsis) > width) last.pop_back();
        lines.back() = Join(last, kSeparator) + kEllipsis;
    }
    return lines;
}

HintLine* HintLine::Attach(engine::Text* label, float rightMargin) {
    auto* labelRect = engine::RectTransform::Ensure(label->gameObject());
    engine::Transform* parent = label->transform()->parent();
    engine::GameObject* box =
        engine::DefaultControls::CreateUIObject(label->gameObject()->name + " Hint", parent);
    auto* boxRect = engine::RectTransform::Ensure(box);
    boxRect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    boxRect->SetPivot({0.f, 0.f});
    boxRect->SetAnchoredPosition(labelRect->anchoredPosition());
    // Done before the label moves into the box, so the box inherits the label's place in the
    // drawing order.
    box->transform()->SetSiblingIndex(label->transform()->GetSiblingIndex());
    auto* back = box->AddComponent<engine::Image>();
    back->color = kBackdrop;
    back->cornerRadius = 8.f;
    back->raycastTarget = false;

    label->transform()->SetParent(box->transform(), false);
    labelRect->Stretch();
    label->alignment = engine::TextAnchor::MiddleLeft;
    // Wrap has already broken the lines, so the label must not wrap them a second time.
    label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    label->verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    label->raycastTarget = false;

    auto* hint = box->AddComponent<HintLine>();
    hint->text.Reset(label);
    hint->backdrop.Reset(back);
    hint->rightMargin = rightMargin;
    // Read before Refresh, which may raise the label's own size; WantedFontSize treats this base
    // as the lower limit.
    hint->fontSize = label->fontSize;
    labelRect->SetOffsetMin(hint->padding);
    labelRect->SetOffsetMax(-hint->padding);
    hint->Refresh();
    return hint;
}

void HintLine::RemapReferences(const engine::CloneMap& map) {
    map.Remap(text);
    map.Remap(backdrop);
}

float HintLine::AvailableWidth() const {
    auto* self = engine::RectTransform::Ensure(gameObject());
    const engine::RectTransform* parent = self->parentRect();
    if (!parent) return 1e9f;
    // Uses the box's left position and not its width, which Refresh changes, so a resize does not
    // set off another layout.
    return parent->rect().width - self->anchoredPosition().x - rightMargin - 2.f * padding.x;
}

int HintLine::WantedFontSize() const {
    const engine::Text* t = text.get();
    const engine::Canvas* canvas = t ? t->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    if (!(scale > 0.f)) return fontSize;
    // With minPixelSize 15 and a scale of 0.5 the size is at least 30; the small subtraction keeps
    // a quotient rounded slightly above 30 from becoming 31.
    return std::max(fontSize, static_cast<int>(std::ceil(minPixelSize / scale - 1e-3f)));
}

void HintLine::LateUpdate() {
    const engine::Text* t = text.get();
    if (!t) return;
    if (t->text != built_ || t->fontSize != WantedFontSize() ||
        std::fabs(AvailableWidth() - laidOutFor_) > 0.5f)
        Refresh();
}

void HintLine::Refresh() {
    engine::Text* t = text.get();
    if (!t) return;
    // A text that differs from built_ was set from outside. Otherwise the stored source is laid
    // out again, since built_ may have lost items to the cut.
    if (t->text != built_) source_ = t->text;
    t->fontSize = WantedFontSize();
    const float width = AvailableWidth();
    laidOutFor_ = width;
    // Measured with the label itself, so font, size and style are what is drawn.
    auto measure = [t](const std::string& s) {
        t->text = s;
        return t->preferredWidth();
    };
    const std::vector<std::string> lines = Wrap(Items(source_), width, measure, maxLines);
    float widest = 0.f;
    for (const std::string& line : lines) widest = std::max(widest, measure(line));
    built_ = Join(lines, "\n");
    // measure leaves its last string in the label, so the full text must be put back before the
    // height is read.
    t->text = built_;
    const float height = lines.empty() ? 0.f : t->preferredHeight();
    engine::RectTransform::Ensure(gameObject())
        ->SetSizeDelta({widest + 2.f * padding.x + 1.f, height + 2.f * padding.y});
    if (engine::Image* back = backdrop.get()) back->SetEnabled(!lines.empty());
}

}  // namespace Mossgrove::Game
