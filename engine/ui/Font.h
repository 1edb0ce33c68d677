#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

struct ImFont;

namespace engine {

// A typeface for texts. Its glyphs (Latin, Cyrillic and a few symbols) are baked at several
// pixel sizes into the shared font atlas; a text is drawn with the nearest baked size at or
// above its pixel size, scaled. A font file that is missing or unreadable gives one error line
// and draws with the atlas's built-in ASCII face instead.
class Font {
public:
    static std::shared_ptr<Font> Default();      // DejaVu Sans
    static std::shared_ptr<Font> DefaultBold();  // DejaVu Sans Bold
    // Cached by path: loading the same file twice gives the same font.
    static std::shared_ptr<Font> Load(const std::string& path);

    const std::string& path() const { return path_; }
    bool valid() const;

    // The baked face to draw pixelSize-high text with (builds the atlas on first use).
    ImFont* Face(float pixelSize) const;
    // Width and height of one line of text (no wrapping) at pixelSize.
    Vector2 Measure(std::string_view text, float pixelSize) const;
    // Horizontal advance of one code point at pixelSize.
    float Advance(char32_t cp, float pixelSize) const;

    explicit Font(std::string path) : path_(std::move(path)) {}

private:
    std::string path_;
};

}  // namespace engine
