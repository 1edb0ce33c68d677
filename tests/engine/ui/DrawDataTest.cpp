// What the interface hands the renderer: Dear ImGui draw lists built from the widget tree.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "UITest.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDemo.h"

using namespace engine;

namespace {

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

class Drawing : public uitest::UITest {
protected:
    const ImDrawData& Draw() { return UISystem::Get().BuildDrawData(); }
    // Bounds (draw-list pixels: y down from the top) and count of the vertices drawn now.
    Box Bounds(int* count = nullptr) {
        const ImDrawData& d = Draw();
        Box b;
        int n = 0;
        for (int i = 0; i < d.CmdListsCount; ++i)
            for (const ImDrawVert& v : d.CmdLists[i]->VtxBuffer) {
                b.x0 = std::min(b.x0, v.pos.x);
                b.y0 = std::min(b.y0, v.pos.y);
                b.x1 = std::max(b.x1, v.pos.x);
                b.y1 = std::max(b.y1, v.pos.y);
                ++n;
            }
        if (count) *count = n;
        return b;
    }
};

TEST_F(Drawing, FilledImagesDrawOnlyTheirFilledPart) {
    Image* img = ImageAt("bar", 100, 100, 200, 40);  // screen y 100..140 is draw-list y 580..620
    img->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Box expected;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {100, 580, 150, 620}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {250, 580, 300, 620}},
        {Image::FillMethod::Vertical, 1, 0.5f, {100, 580, 300, 600}},
        // Clockwise from the top: a quarter is the top-right quadrant.
        {Image::FillMethod::Radial360, 2, 0.25f, {200, 580, 300, 600}},
        {Image::FillMethod::Radial360, 2, 0.5f, {200, 580, 300, 620}},
        {Image::FillMethod::Radial360, 0, 1.f, {100, 580, 300, 620}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        Box b = Bounds();
        EXPECT_NEAR(b.x0, c.expected.x0, 0.01f);
        EXPECT_NEAR(b.y0, c.expected.y0, 0.01f);
        EXPECT_NEAR(b.x1, c.expected.x1, 0.01f);
        EXPECT_NEAR(b.y1, c.expected.y1, 0.01f);
    }
    int n = -1;
    img->fillAmount = 0.f;
    Bounds(&n);
    EXPECT_EQ(n, 0);
}

TEST_F(Drawing, GroupsFadeMasksClipAndSwitchedOffObjectsAreSkipped) {
    Image* panel = ImageAt("panel", 0, 0, 400, 400);
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->gameObject()->AddComponent<RectMask2D>();
    Image* inside = ImageAt("inside", 300, 300, 300, 300, panel->transform());
    inside->color = {1, 0, 0, 0.5f};
    const ImDrawData& d = Draw();
    ASSERT_EQ(d.CmdListsCount, 1);
    const ImDrawList& list = *d.CmdLists[0];
    ASSERT_EQ(list.VtxBuffer.Size, 8);
    EXPECT_EQ(list.VtxBuffer[0].col >> IM_COL32_A_SHIFT, 128u);  // white at half the group's alpha
    EXPECT_EQ(list.VtxBuffer[4].col >> IM_COL32_A_SHIFT, 64u);   // its own half on top of that
    // The child is clipped to the panel: draw-list y runs down from the top of the 720-high screen.
    const ImDrawCmd& last = list.CmdBuffer.back();
    EXPECT_EQ(last.ClipRect.x, 0.f);
    EXPECT_EQ(last.ClipRect.y, 320.f);
    EXPECT_EQ(last.ClipRect.z, 400.f);
    EXPECT_EQ(last.ClipRect.w, 720.f);
    // Nor can the pointer reach the clipped-away part.
    EXPECT_EQ(HitAt({350, 350}), inside->gameObject());
    EXPECT_EQ(HitAt({450, 450}), nullptr);

    inside->gameObject()->SetActive(false);
    EXPECT_EQ(Draw().TotalVtxCount, 4);
}

TEST_F(Drawing, TextsDrawLatinAndCyrillicGlyphsAndWrapInTheirRectangle) {
    ImFont* face = Font::Default()->Face(24);
    ASSERT_NE(face, nullptr);
    for (ImWchar c :
         {ImWchar('A'), ImWchar(0x0416) /* Ж */, ImWchar(0x0451) /* ё */, ImWchar(0x2014) /* — */})
        EXPECT_NE(face->FindGlyphNoFallback(c), nullptr) << "U+" << std::hex << c;

    Text* t = Element("label", 100, 100, 150, 100)->AddComponent<Text>();
    t->fontSize = 20;
    t->text = "Ёжик";
    int glyphsVerts = 0;
    Bounds(&glyphsVerts);
    EXPECT_EQ(glyphsVerts, 4 * 4);  // a quad per letter

    t->text = "Лиса и медведь пошли в лес";
    TextLayout lines = t->Layout();
    EXPECT_GT(lines.lines.size(), 1u);
    for (const auto& l : lines.lines) EXPECT_LE(l.width, 150.f);
    Box b = Bounds();
    EXPECT_GE(b.x0, 100.f);
    EXPECT_LE(b.x1, 250.f);

    // Truncation drops the lines that do not fit; best fit shrinks the size until all do.
    t->rectTransform()->SetSizeDelta({150, 30});
    Box one = Bounds();
    EXPECT_LE(one.y1 - one.y0, 30.f);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 6;
    t->resizeTextMaxSize = 20;
    Draw();
    EXPECT_LT(t->cachedFontSize(), 20);
    EXPECT_GE(t->cachedFontSize(), 6);
}

TEST_F(Drawing, TheWidgetGalleryDrawsEveryGraphic) {
    canvasGo->SetActive(false);
    GameObject* gallery = BuildWidgetGallery();
    StepFrames(2);
    const ImDrawData& d = Draw();
    // Every active graphic, except those scrolled out of their viewport.
    int graphics = 0;
    for (Graphic* g : gallery->GetComponentsInChildren<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        auto* mask = g->transform()->parent()
                         ? g->transform()->parent()->gameObject()->GetComponentInParent<RectMask2D>()
                         : nullptr;
        if (mask && !mask->rectTransform()->worldRect().Overlaps(g->rectTransform()->worldRect())) continue;
        ++graphics;
    }
    EXPECT_EQ(UISystem::Get().lastDrawnGraphics(), graphics);
    EXPECT_GT(graphics, 50);
    EXPECT_GT(d.TotalVtxCount, 1000);
    EXPECT_EQ(d.DisplaySize.x, 1280.f);
}

}  // namespace
