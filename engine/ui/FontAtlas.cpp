#include "engine/ui/FontAtlas.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

bool IsUsableFontData(const std::vector<unsigned char>& data);  // FontFile.cpp

namespace {
// Latin with its supplements, Cyrillic, and the punctuation and symbols our texts use
// (dashes, quotes, ellipsis, currency, numero, arrows, stars, sex signs, hearts, check marks).
const ImWchar kGlyphRanges[] = {
    0x0020, 0x017F, 0x0400, 0x04FF, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC,
    0x20AC, 0x20BD, 0x20BD, 0x2116, 0x2116, 0x2190, 0x2193, 0x2605, 0x2606,
    0x2640, 0x2640, 0x2642, 0x2642, 0x2665, 0x2665, 0x2713, 0x2715, 0,
};
}  // namespace

FontAtlas& FontAtlas::Get() {
    static FontAtlas instance;
    return instance;
}

const std::vector<float>& FontAtlas::BakedSizes() {
    static const std::vector<float> sizes = {14.f, 20.f, 30.f, 46.f};
    return sizes;
}

FontAtlas::FontAtlas()
    : atlas_(std::make_unique<ImFontAtlas>()), shared_(std::make_unique<ImDrawListSharedData>()) {}
FontAtlas::~FontAtlas() = default;

ImFontAtlas& FontAtlas::atlas() {
    EnsureBuilt();
    return *atlas_;
}

ImDrawListSharedData& FontAtlas::sharedData() {
    EnsureBuilt();
    return *shared_;
}

int FontAtlas::FaceIndex(const std::string& path) {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].path == path) return faces_[i].data.empty() ? -1 : static_cast<int>(i);
    Face f;
    f.path = path;
    std::ifstream in(path, std::ios::binary);
    if (in) f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || f.data.empty()) {
        Debug::LogError("Font: cannot read font file \"" + path +
                        "\"; texts fall back to the built-in ASCII face");
        f.data.clear();
    } else if (!IsUsableFontData(f.data)) {
        Debug::LogError("Font: \"" + path +
                        "\" is not a TrueType/OpenType font; texts fall back to the built-in ASCII face");
        f.data.clear();
    }
    faces_.push_back(std::move(f));
    if (faces_.back().data.empty()) return -1;
    dirty_ = true;
    return static_cast<int>(faces_.size() - 1);
}

void FontAtlas::Build() {
    // The builder clears the texture id; keep the renderer's, so draw lists begun with it stay
    // consistent (the renderer uploads the new pixels when it sees the version change).
    ImTextureID texture = atlas_->TexID;
    atlas_->Clear();
    atlas_->Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoPowerOfTwoHeight;
    atlas_->TexDesiredWidth = 2048;
    atlas_->TexGlyphPadding = 1;
    fallback_ = atlas_->AddFontDefault();
    for (Face& f : faces_) {
        f.sizes.clear();
        if (f.data.empty()) continue;
        for (float size : BakedSizes()) {
            ImFontConfig cfg;
            cfg.FontDataOwnedByAtlas = false;  // the face keeps the bytes
            // Horizontal oversampling smooths small text; big glyphs do not need it.
            cfg.OversampleH = size <= 20.f ? 2 : 1;
            cfg.OversampleV = 1;
            f.sizes.push_back(atlas_->AddFontFromMemoryTTF(f.data.data(), static_cast<int>(f.data.size()),
                                                           size, &cfg, kGlyphRanges));
        }
    }
    if (!atlas_->Build()) Debug::LogError("Font: building the glyph atlas failed");
    atlas_->SetTexID(texture);
    // The draw-list state that depends on the atlas.
    *shared_ = ImDrawListSharedData();
    shared_->TexUvWhitePixel = atlas_->TexUvWhitePixel;
    shared_->TexUvLines = atlas_->TexUvLines;
    shared_->Font = fallback_;
    shared_->FontSize = fallback_ ? fallback_->FontSize : 13.f;
    shared_->CurveTessellationTol = 1.25f;
    shared_->SetCircleTessellationMaxError(0.30f);
    shared_->InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                            ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    shared_->ClipRectFullscreen = ImVec4(-8192.f, -8192.f, 8192.f, 8192.f);
    dirty_ = false;
    ++version_;
}

bool FontAtlas::EnsureBuilt() {
    if (dirty_) Build();
    return atlas_->IsBuilt();
}

ImFont* FontAtlas::Baked(int face, float pixelSize) {
    EnsureBuilt();
    if (face < 0 || face >= static_cast<int>(faces_.size()) || faces_[face].sizes.empty()) return fallback_;
    const auto& sizes = BakedSizes();
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] >= pixelSize - 0.5f) return faces_[face].sizes[i];
    return faces_[face].sizes.back();
}

}  // namespace engine
