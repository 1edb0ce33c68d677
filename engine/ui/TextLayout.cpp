/*
 * Splits UTF-8 text into lines and measures them with an ImGui font face. Make walks the text
 * paragraph by paragraph, wraps each one if a width is given, and then derives the overall width
 * and height. Lines are stored as byte offsets, so they are meaningful only with the same text
 * they were made from.
 */
#include "engine/ui/TextLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/ui/Font.h"

namespace engine {

// The last line counts its own pixel size, not the advance: three lines at 20 pixels with spacing
// 1.5 take 20 + 2 * 30 = 80.
float TextLayout::HeightOf(std::size_t n) const {
    if (n == 0) return 0.f;
    return pixelSize + lineAdvance * static_cast<float>(n - 1);
}

TextLayout TextLayout::Make(const Font& font, std::string_view text, float pixelSize, float wrapWidth,
                            float lineSpacing) {
    TextLayout out;
    out.face = font.Face(pixelSize);
    out.pixelSize = pixelSize;
    out.lineAdvance = pixelSize * lineSpacing;
    // Without a face or a positive size the result has no lines; otherwise it has at least one,
    // even for empty text.
    if (!out.face || pixelSize <= 0.f) return out;
    const char* base = text.data();
    const char* end = base + text.size();
    float scale = pixelSize / out.face->FontSize;
    auto measure = [&](const char* b, const char* e) {
        return out.face->CalcTextSizeA(pixelSize, FLT_MAX, 0.f, b, e).x;
    };
    const char* p = base;
    while (true) {
        const char* nl = std::find(p, end, '\n');
        const char* lineEnd = nl;
        if (lineEnd > p && lineEnd[-1] == '\r') --lineEnd;
        // An empty paragraph is handled here even when wrapping, because the loop below would add
        // no line and the blank row would vanish.
        if (wrapWidth <= 0.f || p == lineEnd) {
            out.lines.push_back({static_cast<std::size_t>(p - base), static_cast<std::size_t>(lineEnd - base),
                                 measure(p, lineEnd)});
        } else {
            const char* s = p;
            while (s < lineEnd) {
                const char* brk = out.face->CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth);
                if (brk <= s) brk = s + 1;  // always make progress, even on one huge glyph
                // Keep UTF-8 sequences whole.
                while (brk < lineEnd && (static_cast<unsigned char>(*brk) & 0xC0) == 0x80) ++brk;
                // Trailing blanks are left out of the range and the width, so centred and
                // right-aligned lines sit by their visible text.
                const char* trimmed = brk;
                while (trimmed > s && (trimmed[-1] == ' ' || trimmed[-1] == '\t')) --trimmed;
                out.lines.push_back({static_cast<std::size_t>(s - base),
                                     static_cast<std::size_t>(trimmed - base), measure(s, trimmed)});
                s = brk;
                while (s < lineEnd && (*s == ' ' || *s == '\t')) ++s;  // the break eats the blanks
            }
        }
        // Tested after the paragraph is stored, so "a\n" yields two lines, the second one empty.
        if (nl == end) break;
        p = nl + 1;
    }
    for (const Line& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = out.HeightOf(out.lines.size());
    return out;
}

}  // namespace engine
