#pragma once
#include <memory>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;
struct ImDrawListSharedData;

namespace engine {

// The one glyph atlas of the process (Dear ImGui's ImFontAtlas), shared by every engine and
// renderer: baking the faces costs tens of milliseconds, so it happens once, when text is
// first measured or drawn. Registering a new font file after that rebuilds the atlas and bumps
// version(), which tells a renderer to upload the texture again.
class FontAtlas {
public:
    static FontAtlas& Get();
    // Pixel sizes every face is baked at.
    static const std::vector<float>& BakedSizes();

    ImFontAtlas& atlas();
    // Shared state for draw lists built against this atlas (white pixel, line textures).
    ImDrawListSharedData& sharedData();
    // Builds the atlas if something changed; returns false when nothing could be baked.
    bool EnsureBuilt();
    int version() const { return version_; }

    // Face index of a font file (registered on first use). -1 when the file cannot be read.
    int FaceIndex(const std::string& path);
    // The baked font of face index at the nearest baked size >= pixelSize (the built-in ASCII
    // face for an unreadable file).
    ImFont* Baked(int face, float pixelSize);

    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

private:
    FontAtlas();
    void Build();

    struct Face {
        std::string path;
        std::vector<unsigned char> data;  // the file, kept for the atlas (it does not copy it)
        std::vector<ImFont*> sizes;
    };
    std::unique_ptr<ImFontAtlas> atlas_;
    std::unique_ptr<ImDrawListSharedData> shared_;
    std::vector<Face> faces_;
    ImFont* fallback_ = nullptr;
    bool dirty_ = true;
    int version_ = 0;
};

}  // namespace engine
