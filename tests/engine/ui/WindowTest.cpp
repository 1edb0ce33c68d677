// The interface on a real window (run under xvfb-run; skipped without a display): the widget
// gallery, with a camera's render texture in it, is drawn over the scene, real SDL events reach
// the widgets, and the screen is saved as ui_gallery.png in the working folder (or
// $MOSSGROVE_UI_SCREENSHOT).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDemo.h"
#include "engine/ui/gl/UIOverlay.h"

using namespace engine;

namespace {

// A soft gradient with a checker, so the textured widgets show that sampling works.
std::shared_ptr<Texture2D> Picture() {
    auto tex = std::make_shared<Texture2D>(64, 64, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool check = ((x / 8) + (y / 8)) % 2 == 0;
            float t = static_cast<float>(y) / 63.f;
            Color c{0.95f - 0.5f * t, 0.55f + 0.3f * t, 0.25f + 0.6f * t, 1.f};
            if (check) c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1.f};
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return tex;
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", utf8);
    SDL_PushEvent(&e);
}

TEST(UIWindow, TheWidgetGalleryIsDrawnAndTakesWindowEvents) {
    Debug::SetQuiet(true);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(
        {.title = "ui gallery", .width = 1280, .height = 720, .resizable = false, .vsync = false}, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    {
        Engine engine;  // goes before the window does, taking the interface's GL objects with it
        RenderSystem& rs = engine.GetSubsystem<RenderSystem>();
        ASSERT_TRUE(rs.AttachDevice(&error)) << error;
        ASSERT_TRUE(UIOverlay::Install(*window, &error)) << error;
        GameObject* gallery = BuildWidgetGallery(Picture());
        // The portrait shows what a camera draws into a render texture.
        auto target = std::make_shared<RenderTexture>(64, 64);
        auto* cam = GameObject::Create("Portrait camera")->AddComponent<Camera>();
        cam->targetTexture = target;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = {0.8f, 0.2f, 0.7f, 1.f};
        auto* portrait = GameObject::Find("Gallery/Portrait")->GetComponent<RawImage>();
        portrait->texture = target;
        EXPECT_TRUE(portrait->texture == target);
        auto frame = [&] {
            window->PumpEvents();
            engine.Step(1.f / 60.f);
        };
        frame();

        // Window coordinates run down from the top; the gallery is laid out the same way.
        PushMouse(SDL_MOUSEBUTTONDOWN, 690, 480);  // the "Music" toggle
        PushMouse(SDL_MOUSEBUTTONUP, 690, 480);
        PushMouse(SDL_MOUSEBUTTONDOWN, 530, 375);  // the empty name field
        PushMouse(SDL_MOUSEBUTTONUP, 530, 375);
        PushText("Ёлка");
        frame();
        frame();
        auto* music = GameObject::Find("Gallery/Music")->GetComponent<Toggle>();
        auto* field = GameObject::Find("Gallery/Empty")->GetComponent<InputField>();
        EXPECT_TRUE(music->isOn());
        EXPECT_EQ(field->text(), "Ёлка");
        EXPECT_TRUE(field->isFocused());

        frame();
        Texture2D shot(1, 1, false);
        ASSERT_TRUE(rs.ReadScreen(shot));
        const char* out = std::getenv("MOSSGROVE_UI_SCREENSHOT");
        std::string path = out ? out : "ui_gallery.png";
        ASSERT_TRUE(shot.WritePNG(path, &error)) << error;
        std::printf("screenshot: %s\n", path.c_str());

        // Rows of the read-back run bottom to top. The plain red square sits at (75, 170) from
        // the top-left, the background green at (640, 650).
        Color plain = shot.GetPixel(75, 720 - 170);
        EXPECT_NEAR(plain.r, 0.91f, 0.02f);
        EXPECT_NEAR(plain.g, 0.36f, 0.02f);
        Color bg = shot.GetPixel(640, 720 - 700);
        EXPECT_NEAR(bg.g, 0.22f, 0.02f);
        Color cameraPicture = shot.GetPixel(310, 720 - 325);
        EXPECT_NEAR(cameraPicture.r, 0.8f, 0.02f);
        EXPECT_NEAR(cameraPicture.b, 0.7f, 0.02f);
        (void)gallery;
    }
    window.reset();
}

}  // namespace
