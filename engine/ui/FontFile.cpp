// Checks font bytes with stb_truetype before they reach the atlas builder, which asserts on bad data.
#include <stb_truetype.h>

#include <vector>

namespace engine {

bool IsUsableFontData(const std::vector<unsigned char>& data) {
    if (data.size() < 12) return false;
    int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return false;
    stbtt_fontinfo info;
    return stbtt_InitFont(&info, data.data(), offset) != 0;
}

}  // namespace engine
