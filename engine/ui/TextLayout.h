#pragma once
#include <string_view>
#include <vector>

struct ImFont;

namespace engine {

class Font;

// Lines of a text broken for a width: byte ranges into the text and their widths in pixels.
struct TextLayout {
    struct Line {
        std::size_t begin = 0, end = 0;
        float width = 0.f;
    };
    ImFont* face = nullptr;
    float pixelSize = 0.f;
    float lineAdvance = 0.f;  // pixels from one line's top to the next
    std::vector<Line> lines;
    float width = 0.f;   // widest line
    float height = 0.f;  // all lines

    // Breaks at newlines and, when wrapWidth > 0, before words that would pass it (a word
    // longer than the width is broken inside).
    static TextLayout Make(const Font& font, std::string_view text, float pixelSize, float wrapWidth,
                           float lineSpacing);
    // Height of the first n lines.
    float HeightOf(std::size_t n) const;
};

}  // namespace engine
