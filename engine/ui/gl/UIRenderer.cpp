#include "engine/ui/gl/UIRenderer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/core/Log.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Makes ctx current for a scope and restores whatever was current before.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* ctx) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(ctx);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};
}  // namespace

UIRenderer::~UIRenderer() {
    Shutdown();
}

void UIRenderer::Abandon() {
    if (!context_) return;
    if (auto* ui = UISystem::Find()) ui->SetRendererAttached(false);
    ImGui::DestroyContext(context_);
    context_ = nullptr;
}

bool UIRenderer::Init(std::string* error) {
    if (context_) return true;
    FontAtlas& atlas = FontAtlas::Get();
    atlas.EnsureBuilt();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(&atlas.atlas());
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::GetIO().LogFilename = nullptr;
    bool ok = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!ok) {
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        if (error) *error = "the OpenGL3 backend could not start (no GL 3.3 functions)";
        Debug::LogError("Interface: the OpenGL3 backend could not start");
    }
    ImGui::SetCurrentContext(previous);
    atlasVersion_ = -1;
    if (ok) UISystem::Get().SetRendererAttached(true);
    return ok;
}

void UIRenderer::Render(int width, int height) {
    if (!context_ || width <= 0 || height <= 0) return;
    UISystem& ui = UISystem::Get();
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ContextScope scope(context_);
    FontAtlas& atlas = FontAtlas::Get();
    atlas.EnsureBuilt();
    ImGui_ImplOpenGL3_NewFrame();  // the first time: shaders and the font texture
    const ImDrawData* data = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (atlasVersion_ != atlas.version()) {
            if (atlasVersion_ != -1) {
                // A face was baked since the upload: send the new atlas.
                ImGui_ImplOpenGL3_DestroyFontsTexture();
                ImGui_ImplOpenGL3_CreateFontsTexture();
            }
            atlasVersion_ = atlas.version();
        }
        ui.SetFontTexture(reinterpret_cast<std::uintptr_t>(atlas.atlas().TexID));
        data = &ui.BuildDrawData();
        // Drawing a text in a face not baked before rebuilds the atlas: lay out again with it.
        if (atlasVersion_ == atlas.version()) break;
    }
    if (data->CmdListsCount > 0) ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(data));
}

void UIRenderer::Shutdown() {
    if (!context_) return;
    if (auto* ui = UISystem::Find()) ui->SetRendererAttached(false);
    {
        ContextScope scope(context_);
        ImGui_ImplOpenGL3_Shutdown();
    }
    // The atlas belongs to FontAtlas: the context only borrowed it.
    ImGui::DestroyContext(context_);
    context_ = nullptr;
}

}  // namespace engine
