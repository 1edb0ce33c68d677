// Rectangles from anchors, and what layout groups do with their children.
#include <gtest/gtest.h>

#include <cmath>

#include "UITest.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using Layout = uitest::UITest;

// Compares the bottom-left corner and the size. These are EXPECTs, so one bad rectangle reports
// all of its wrong components, and the test goes on.
void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// The size is the anchor span times the parent size plus sizeDelta; the pivot point sits at the
// anchor plus the anchored position. For the top-right corner case the pivot lands at (500 - 10,
// 300 - 10) = (490, 290), and taking off the full 80 x 40 gives (410, 250). For the stretched case
// 400 - 20 = 380 and 200 - 20 = 180, centred on (300, 200).
TEST_F(Layout, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // Parent: 400 x 200 at (100, 100).
    GameObject* parent = Element("parent", 100, 100, 400, 200);
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        UIRect world;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40}, {410, 250, 80, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 110, 380, 180}},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {60, 0}, {105, 100, 60, 200}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {100, 100, 400, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1 x 1 rectangle is a placeholder; the setters below replace everything Element
        // chose. No frame is stepped before the check, so worldRect has to be right straight after
        // the setters.
        auto* rt = Element(c.name, 0, 0, 1, 1, parent->transform())->GetComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        ExpectRect(rt->worldRect(), c.world.x, c.world.y, c.world.width, c.world.height);
    }
}

TEST_F(Layout, MovingTheTransformMovesTheAnchoredPositionAndResizingTheParentKeepsIt) {
    GameObject* parent = Element("parent", 0, 0, 400, 200);
    auto* rt = Element("child", 0, 0, 50, 50, parent->transform())->GetComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({-10, -10});
    // The pivot is the child's top-right corner at (390, 190), so the rectangle starts 50 lower on
    // both axes.
    ExpectRect(rt->worldRect(), 340, 140, 50, 50);

    rt->transform()->SetPosition({300, 100, 0});  // the way a touch area moves a joystick
    // SetPosition places the pivot. Seen from the anchor at (400, 200), the point (300, 100) is
    // (-100, -100), and this must hold before any frame has run.
    EXPECT_NEAR(rt->anchoredPosition().x, -100, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition().y, -100, 0.01f);
    StepFrames(1);
    ExpectRect(rt->worldRect(), 250, 50, 50, 50);

    // A wider parent: the child stays 100 units from the right edge.
    parent->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    StepFrames(1);
    // The anchor moves to x = 600, the pivot to 500 and the left edge to 450. The height did not
    // change, so y stays at 50.
    ExpectRect(rt->worldRect(), 450, 50, 50, 50);
}

TEST_F(Layout, TheCanvasScalerFitsTheReferenceResolution) {
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // A match of 0 takes the width ratio, 640 / 1280 = 0.5, and 1 takes the height ratio, 720 /
    // 720 = 1. The last case tells how the two are blended: ratios 2 and 0.5 at a match of 0.5
    // give 1, their geometric mean, where a plain average would give 1.25.
    struct Case {
        Vector2 screen;
        float match, scale;
    } cases[] = {{{1280, 720}, 0.5f, 1.f},
                 {{2560, 1440}, 0.5f, 2.f},
                 {{640, 720}, 0.f, 0.5f},
                 {{640, 720}, 1.f, 1.f},
                 {{2560, 360}, 0.5f, 1.f}};
    // 100 canvas units wide, so it also shows the scale in pixels: at 2560 x 1440 it covers 200 x
    // 200 from (2360, 1240).
    auto* corner = Element("corner", 0, 0, 100, 100)->GetComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({0, 0});
    for (const Case& c : cases) {
        UISystem::Get().SetScreenSize(c.screen);
        scaler->matchWidthOrHeight = c.match;
        StepFrames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        // Pinned to the top-right corner of the screen at every size.
        ExpectRect(corner->worldRect(), c.screen.x - 100 * c.scale, c.screen.y - 100 * c.scale, 100 * c.scale,
                   100 * c.scale);
    }
}

// A 320 x 60 row at the origin. The padding leaves an inner area of 300 x 50, from x 10 to 310 and
// y 5 to 55; the expected numbers in the tests below come from that.
class Row : public uitest::UITest {
protected:
    Row() {
        row = Element("row", 0, 0, 320, 60);
        group = row->AddComponent<HorizontalLayoutGroup>();
        group->padding = {10, 10, 5, 5};
        group->spacing = 10;
    }
    // New marks start at (0, 0) in the row, so a mark that has not been laid out yet is easy to
    // tell from a placed one.
    RectTransform* Mark(float w = 50, float h = 20) {
        return Element("mark", 0, 0, w, h, row->transform())->GetComponent<RectTransform>();
    }
    GameObject* row;
    HorizontalLayoutGroup* group;
};

TEST_F(Row, ChildrenLineUpAndForcingARebuildPlacesNewOnesAtOnce) {
    // With control and forced expansion both off, the marks keep their own 50 x 20 and the group
    // only positions them.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    RectTransform* a = Mark();
    RectTransform* b = Mark();
    StepFrames(1);
    // y is 60 - 5 - 20 = 35. Each further mark starts 50 + 10 to the right: 10, 70, 130.
    ExpectRect(a->worldRect(), 10, 35, 50, 20);  // top-left aligned, under the top padding
    ExpectRect(b->worldRect(), 70, 35, 50, 20);

    RectTransform* c = Mark();
    EXPECT_NE(c->worldRect().x, 130.f);  // not laid out yet
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetComponent<RectTransform>());
    ExpectRect(c->worldRect(), 130, 35, 50, 20);

    // Switching width control on and straight off (the level-marks trick) leaves the widths as
    // authored and the places right; a removed mark closes the gap on the next frame.
    group->childControlWidth = true;
    group->childControlWidth = false;
    b->gameObject()->SetActive(false);
    StepFrames(1);
    ExpectRect(c->worldRect(), 70, 35, 50, 20);

    group->childAlignment = TextAnchor::MiddleRight;
    StepFrames(1);
    // The two active marks and one gap take 110, ending at the inner right edge of 310, so a
    // starts at 200 and c at 260. Vertically the spare 30 is halved: 5 + 15 = 20.
    ExpectRect(c->worldRect(), 260, 20, 50, 20);
    ExpectRect(a->worldRect(), 200, 20, 50, 20);
}

TEST_F(Row, ControlledWidthsShareTheSpaceByPreferredAndFlexibleSizes) {
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    RectTransform* a = Mark();
    RectTransform* b = Mark();
    RectTransform* c = Mark();
    StepFrames(1);
    // 320 - 20 padding - 20 spacing = 280 shared by three.
    EXPECT_NEAR(a->rect().width, 280.f / 3, 0.01f);
    EXPECT_NEAR(c->worldRect().x, 10 + 2 * (280.f / 3 + 10), 0.01f);
    // Neither height flag is set in this test or in the fixture, so this relies on their defaults.
    EXPECT_NEAR(b->rect().height, 50.f, 0.01f);  // controlled and expanded height: the inner height

    // Must be off for the next check, which expects b and c to stay at exactly their preferred
    // widths.
    group->childForceExpandWidth = false;
    auto* le = a->gameObject()->AddComponent<LayoutElement>();
    le->preferredWidth = 100;
    le->flexibleWidth = 1;
    b->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 40;
    c->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 60;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetComponent<RectTransform>());
    // 280 - 200 preferred = 80 left over, all to the only flexible one.
    EXPECT_NEAR(a->rect().width, 180.f, 0.01f);
    EXPECT_NEAR(b->rect().width, 40.f, 0.01f);
    EXPECT_NEAR(c->worldRect().x, 10 + 180 + 10 + 40 + 10, 0.01f);
    // Axis 0 is the width. The result is 240, not the row's actual 320, and a counts with its
    // preferred 100 and not the 180 it was stretched to.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(row->GetComponent<RectTransform>(), 0),
                10 + 100 + 10 + 40 + 10 + 60 + 10, 0.01f);
}

TEST_F(Layout, GridsFillRowsAndFittersSizeToTheirContent) {
    GameObject* grid = Element("grid", 0, 0, 300, 300);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    // Five columns would fit the width, 5 * 50 + 4 * 10 = 290 of 300, so only the constraint holds
    // the grid to two. Five cells then make three rows, the last with a single cell.
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    RectTransform* cells[5];
    // Taken by reference so that the loop fills the array. The cells start at 1 x 1, so the sizes
    // checked below can only come from cellSize.
    for (auto*& c : cells) c = Element("cell", 0, 0, 1, 1, grid->transform())->GetComponent<RectTransform>();
    StepFrames(1);
    // Rows from the top: y of row r is 300 - 40 - r * 45.
    ExpectRect(cells[0]->worldRect(), 0, 260, 50, 40);
    ExpectRect(cells[1]->worldRect(), 60, 260, 50, 40);
    // Index 4 is row 2, column 0: 300 - 40 - 2 * 45 = 170.
    ExpectRect(cells[4]->worldRect(), 0, 170, 50, 40);
    // Axis 1 is the height: 130 for three rows and two gaps, whatever the grid's own 300.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(grid->GetComponent<RectTransform>(), 1), 3 * 40 + 2 * 5,
                0.01f);

    // A column that grows with its texts.
    GameObject* col = Element("col", 400, 0, 200, 10);
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    // The group takes the text heights from their preferred sizes, and the fitter below sizes the
    // column to the group's preferred height. Both are needed: the texts and the column all start
    // 10 high.
    v->childControlHeight = true;
    v->childForceExpandHeight = false;
    v->spacing = 4;
    auto* fit = col->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (const char* s : {"One", "Два", "Three"}) {
        Text* t = Element("t", 0, 0, 200, 10, col->transform())->AddComponent<Text>();
        t->text = s;
        t->fontSize = 20;
    }
    StepFrames(1);
    // One line of 20 for each text plus two gaps of 4 makes 68. The wider tolerance leaves room
    // for font metrics.
    EXPECT_NEAR(col->GetComponent<RectTransform>()->rect().height, 3 * 20 + 2 * 4, 0.5f);
}

}  // namespace
