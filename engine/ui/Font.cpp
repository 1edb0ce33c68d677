/*
 * Turns a font path into text measurements through the process-wide FontAtlas. A Font holds just
 * its path, so each query looks the face up again, gets an ImFont baked at a fixed size, and
 * scales its metrics to the size asked for.
 */
#include "engine/ui/Font.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>
#include <map>

#include "engine/ui/FontAtlas.h"

namespace engine {

namespace {
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                 "/usr/local/share/fonts/"};

std::string FindSystemFont(const char* file) {
    for (const char* dir : kFontDirs) {
        std::string p = std::string(dir) + file;
        std::error_code ec;
        // The error_code overload returns false on failure instead of throwing, so the search
        // moves on to the next directory.
        if (std::filesystem::exists(p, ec)) return p;
    }
    return std::string(kFontDirs[0]) + file;  // reported as missing when first used
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    auto& slot = cache[path];
    if (!slot) slot = std::make_shared<Font>(path);
    return slot;
}

std::shared_ptr<Font> Font::Default() {
    static const std::string path = FindSystemFont("DejaVuSans.ttf");
    return Load(path);
}

std::shared_ptr<Font> Font::DefaultBold() {
    static const std::string path = FindSystemFont("DejaVuSans-Bold.ttf");
    return Load(path);
}

bool Font::valid() const {
    return FontAtlas::Get().FaceIndex(path_) >= 0;
}

ImFont* Font::Face(float pixelSize) const {
    FontAtlas& atlas = FontAtlas::Get();
    // FaceIndex may register the file and mark the atlas dirty; Baked then rebuilds before
    // choosing a size. A rebuild frees the earlier ImFont objects, so callers should fetch the
    // pointer again rather than keep it.
    return atlas.Baked(atlas.FaceIndex(path_), pixelSize);
}

Vector2 Font::Measure(std::string_view text, float pixelSize) const {
    ImFont* f = Face(pixelSize);
    if (!f || text.empty()) return {0.f, pixelSize};
    ImVec2 s = f->CalcTextSizeA(pixelSize, FLT_MAX, 0.f, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

float Font::Advance(char32_t cp, float pixelSize) const {
    ImFont* f = Face(pixelSize);
    if (!f) return 0.f;
    ImWchar c = cp > 0xFFFF ? static_cast<ImWchar>(0xFFFD) : static_cast<ImWchar>(cp);
    // Text at 24 px uses the face baked at 30, so a baked advance of 15 becomes 15 * 24 / 30 = 12.
    return f->GetCharAdvance(c) * pixelSize / f->FontSize;
}

}  // namespace engine
