#pragma once
#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class InputField;

// A text label. UTF-8; sizes in canvas units.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    std::string text;
    std::shared_ptr<Font> font;  // empty: the default font (the bold one for FontStyle::Bold)
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;  // Truncate drops lines that do not fit
    float lineSpacing = 1.f;
    // Shrinks (or grows) the size within [min, max] to the largest that fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() : Graphic(kLayoutElement) {}
    Text(const Text&) = default;

    // Size of the whole text on one line per paragraph / wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The font size the last draw used (differs from fontSize with best fit).
    int cachedFontSize() const { return usedSize_; }
    // Lines as they are drawn now (canvas units), for tests and caret placement.
    TextLayout Layout() const;

    void Populate(UIPainter& painter, const UIElementState& element) const override;
    float LayoutMin(int axis) const override { return axis >= 0 ? 0.f : -1.f; }
    float LayoutPreferred(int axis) const override {
        return axis == 0 ? preferredWidth() : preferredHeight();
    }
    void RemapReferences(const CloneMap& map) override;

private:
    friend class InputField;
    const Font& FontToUse() const;
    int BestFitSize(float width, float height) const;
    const TextLayout& CachedLayout(float pixelSize, float wrapWidth) const;
    // Width and height of the text at fontSize wrapped at wrap (0: unwrapped), remembered for
    // the layout questions that ask it many times a frame.
    Vector2 MeasuredSize(float wrap) const;

    Ref<InputField> caretOwner_;  // the input field whose caret this text shows
    mutable int usedSize_ = 0;
    struct Measure {
        std::string text;
        const Font* font = nullptr;
        int atlasVersion = -1, size = -1;
        float wrap = -1.f, spacing = -1.f;
        Vector2 result{0.f, 0.f};
    };
    mutable Measure measure_[2];  // [0] unwrapped, [1] wrapped
    mutable struct {
        std::string text;
        const Font* font = nullptr;
        int atlasVersion = -1;  // a rebuilt atlas frees the faces a layout points at
        float pixelSize = -1.f, wrap = -1.f, spacing = -1.f;
        TextLayout layout;
    } cache_;
};

}  // namespace engine
