/*
 * Measures and draws a text label, plus the caret of an input field that uses it. Layout questions
 * go through MeasuredSize in canvas units, while Populate lays the text out in screen pixels
 * through CachedLayout. Both remember their last results in mutable members and rebuild them when
 * the text, font, size, wrap width, spacing or atlas version differs. A wrap width of 0 means no
 * wrapping throughout.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace engine {

void Text::RemapReferences(const CloneMap& map) {
    map.Remap(caretOwner_);
}

// An assigned font wins over fontStyle, which only chooses between the two defaults. Those are
// created on first use and shared by all labels.
const Font& Text::FontToUse() const {
    if (font) return *font;
    static const std::shared_ptr<Font> regular = Font::Default();
    static const std::shared_ptr<Font> bold = Font::DefaultBold();
    return fontStyle == FontStyle::Bold ? *bold : *regular;
}

// The returned reference points into cache_, so the next call with other arguments overwrites it.
// The text is compared last because it is the costliest check.
const TextLayout& Text::CachedLayout(float pixelSize, float wrapWidth) const {
    const Font* f = &FontToUse();
    f->Face(pixelSize);  // registers and bakes the face first, so the version below is current
    int version = FontAtlas::Get().version();
    if (cache_.font != f || cache_.atlasVersion != version || cache_.pixelSize != pixelSize ||
        cache_.wrap != wrapWidth || cache_.spacing != lineSpacing || cache_.text != text) {
        cache_.layout = TextLayout::Make(*f, text, pixelSize, wrapWidth, lineSpacing);
        cache_.text = text;
        cache_.font = f;
        cache_.atlasVersion = version;
        cache_.pixelSize = pixelSize;
        cache_.wrap = wrapWidth;
        cache_.spacing = lineSpacing;
    }
    return cache_.layout;
}

Vector2 Text::MeasuredSize(float wrap) const {
    const Font* f = &FontToUse();
    f->Face(static_cast<float>(fontSize));
    int version = FontAtlas::Get().version();
    // Separate slots keep the unwrapped width question and the wrapped height question from
    // evicting each other's result.
    Measure& m = measure_[wrap > 0.f ? 1 : 0];
    if (m.font != f || m.atlasVersion != version || m.size != fontSize || m.wrap != wrap ||
        m.spacing != lineSpacing || m.text != text) {
        TextLayout l = TextLayout::Make(*f, text, static_cast<float>(fontSize), wrap, lineSpacing);
        m = {text, f, version, fontSize, wrap, lineSpacing, {l.width, l.height}};
    }
    return m.result;
}

float Text::preferredWidth() const {
    return MeasuredSize(0.f).x;
}

float Text::preferredHeight() const {
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? rectTransform()->rect().width : 0.f;
    return MeasuredSize(std::max(wrap, 0.f)).y;
}

// Binary search for the largest size that fits, assuming that a size fits whenever a larger one
// does. For 10 to 40 it tries 25 first; if that fits, 33 is next.
int Text::BestFitSize(float width, float height) const {
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? width : 0.f;
    auto fits = [&](int size) {
        TextLayout l = TextLayout::Make(FontToUse(), text, static_cast<float>(size), wrap, lineSpacing);
        return l.height <= height + 0.01f && l.width <= width + 0.01f;
    };
    // The search relies on lo fitting. When even the smallest size is too big, it is used anyway.
    if (!fits(lo)) return lo;
    while (lo < hi) {
        // Rounding up matters: with lo = 10 and hi = 11, rounding down would test 10 again and
        // loop forever.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

TextLayout Text::Layout() const {
    UIRect r = rectTransform()->rect();
    int size = resizeTextForBestFit ? BestFitSize(r.width, r.height) : fontSize;
    // Kept at 1 or more because a width of 0 would turn wrapping off.
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(r.width, 1.f) : 0.f;
    return TextLayout::Make(FontToUse(), text, static_cast<float>(size), wrap, lineSpacing);
}

void Text::Populate(UIPainter& p, const UIElementState& e) const {
    Color c = DrawColor(e);
    const UIRect& local = e.localRect;
    int size = resizeTextForBestFit ? BestFitSize(local.width, local.height) : fontSize;
    usedSize_ = size;
    // Laid out in screen pixels so glyphs are picked (and snapped) for the size they show at.
    float scale = e.scale > 0.f ? e.scale : 1.f;
    // Best fit works in canvas units and the scale is applied afterwards: size 20 at scale 1.5 is
    // laid out at 30 pixels.
    float px = static_cast<float>(size) * scale;
    UIRect r = e.screenRect();
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(r.width, 1.f) : 0.f;
    const TextLayout& layout = CachedLayout(px, wrap);
    std::size_t shown = layout.lines.size();
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        while (shown > 0 && layout.HeightOf(shown) > r.height + 0.5f) --shown;
    }
    float blockHeight = layout.HeightOf(shown);
    float hAlign = AlignmentOnAxis(alignment, 0), vAlign = AlignmentOnAxis(alignment, 1);
    // y grows upwards here. A 40 pixel block centred in a 100 pixel rectangle starts 30 below
    // yMax.
    float top = r.yMax() - (r.height - blockHeight) * vAlign;
    auto lineLeft = [&](const TextLayout::Line& l) { return r.xMin() + (r.width - l.width) * hAlign; };
    if (c.a > 0.f) {
        for (std::size_t i = 0; i < shown; ++i) {
            const auto& l = layout.lines[i];
            p.TextLine(layout.face, px, {lineLeft(l), top - layout.lineAdvance * static_cast<float>(i)}, c,
                       text.data() + l.begin, text.data() + l.end);
        }
    }
    // The caret of a focused input field sits on the line that holds its byte offset.
    std::size_t caret;
    Color caretColor;
    float caretWidth;
    InputField* owner = caretOwner_.get();
    // The three caret variables are uninitialised until CaretToDraw fills them, so they may be
    // read only after it returns true. This runs even when the text itself is fully transparent.
    if (!owner || !owner->CaretToDraw(caret, caretColor, caretWidth)) return;
    std::size_t line = 0;
    while (line + 1 < layout.lines.size() && caret > layout.lines[line].end) ++line;
    // Used when the layout has no lines: the caret takes the place of a line of zero width.
    float x = r.xMin() + (r.width - 0.f) * hAlign;
    float y = top;
    if (!layout.lines.empty()) {
        const auto& l = layout.lines[line];
        // Blanks eaten by a wrap belong to no line. If lines cover bytes 0 to 2 and 4 to 6, caret
        // 3 falls to the second line and is clamped to its start, 4.
        std::size_t upto = std::clamp(caret, l.begin, l.end);
        x = lineLeft(l) + FontToUse().Measure(std::string_view(text).substr(l.begin, upto - l.begin), px).x;
        y = top - layout.lineAdvance * static_cast<float>(line);
    }
    caretColor.a *= e.alpha;
    // Scaled with the element but at least one pixel wide, so it stays visible on small canvases.
    float w = std::max(1.f, caretWidth * scale);
    Vector2 q[4] = {{x, y - px}, {x, y}, {x + w, y}, {x + w, y - px}};
    Vector2 uv[4] = {};
    p.Quad(q, uv, caretColor, 0);
}

}  // namespace engine
