#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/HintLine.h"

using Mossgrove::Game::HintLine;
using Lines = std::vector<std::string>;

namespace {

// Ten units a character: easy sums.
float Chars(const std::string& s) {
    return 10.f * static_cast<float>(s.size());
}

TEST(HintLineWrap, BreaksBetweenItemsAndCutsPastTheLastLine) {
    const std::vector<std::string> items = HintLine::Items("WASD move  E eat  Esc pause  Right drag: camera");
    ASSERT_EQ(items, (Lines{"WASD move", "E eat", "Esc pause", "Right drag: camera"}));
    struct Case {
        float width;
        int maxLines;
        Lines expected;
    } cases[] = {
        {1000.f, 3, {"WASD move  E eat  Esc pause  Right drag: camera"}},
        {300.f, 3, {"WASD move  E eat  Esc pause", "Right drag: camera"}},
        {160.f, 3, {"WASD move  E eat", "Esc pause", "Right drag: camera"}},   // a fit is exact
        {150.f, 3, {"WASD move", "E eat", "Esc pause \u2026"}},                // cut: marked
        {150.f, 2, {"WASD move", "E eat \u2026"}},                             // the mark fits
        {100.f, 1, {"WASD move \u2026"}},                                      // one line, one item
        {50.f, 5, {"WASD move", "E eat", "Esc pause", "Right drag: camera"}},  // an item never breaks
    };
    for (const Case& c : cases)
        EXPECT_EQ(HintLine::Wrap(items, c.width, Chars, c.maxLines), c.expected)
            << c.width << "/" << c.maxLines;
    EXPECT_TRUE(HintLine::Wrap({}, 100.f, Chars, 3).empty());
    EXPECT_EQ(HintLine::Items("  a   b  \n"), (Lines{"a", "b"}));
}

class HintLineTest : public enginetest::EngineTest {
protected:
    HintLineTest() {
        auto* canvas = engine::DefaultControls::CreateCanvas("Canvas", {1280.f, 720.f});
        area = engine::DefaultControls::CreateUIObject("Area", canvas->transform(), {1280.f, 200.f});
        label = engine::DefaultControls::CreateText(area->transform(), "Controls", kHints, 17,
                                                    engine::Color::white(), {900.f, 24.f});
        auto* rt = engine::RectTransform::Ensure(label->gameObject());
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->SetPivot({0.f, 0.f});
        rt->SetAnchoredPosition({12.f, 10.f});
        hint = HintLine::Attach(label, 40.f);
    }
    void Width(float w) {
        engine::RectTransform::Ensure(area)->SetSizeDelta({w, 200.f});
        Step(1.f / 60.f);
    }
    int LineCount() const {
        return 1 + static_cast<int>(std::count(label->text.begin(), label->text.end(), '\n'));
    }
    engine::RectTransform* Box() const { return engine::RectTransform::Ensure(hint->gameObject()); }

    static constexpr const char* kHints =
        "WASD move  Shift sprint  Space jump  Left mouse bite  E eat  F pick up  Esc pause  Right drag / "
        "wheel: camera";
    engine::GameObject* area = nullptr;
    engine::Text* label = nullptr;
    HintLine* hint = nullptr;
};

// In a wide window the hints are one line on a backdrop that holds them; narrower, they wrap and
// the backdrop grows upward with them, never past the kept margin; the words all stay.
TEST_F(HintLineTest, TheBackdropHoldsTheTextAndTheLinesFollowTheWidth) {
    auto letters = [](std::string s) {
        std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
        return s;
    };
    ASSERT_TRUE(hint->backdrop);
    EXPECT_LT(hint->backdrop->color.a, 0.9f);
    EXPECT_GT(hint->backdrop->color.a, 0.4f) << "dark enough for white text on sand";
    float lastHeight = 0.f;
    int lastLines = 0;
    for (float w : {1280.f, 700.f, 420.f}) {
        Width(w);
        const engine::Vector2 box = Box()->sizeDelta();
        EXPECT_GE(box.x, label->preferredWidth() + 2.f * hint->padding.x - 0.5f) << w;
        EXPECT_GE(box.y, label->preferredHeight() + 2.f * hint->padding.y - 0.5f) << w;
        EXPECT_LE(12.f + box.x, w - 40.f + 1.f) << w << ": inside the margin";
        EXPECT_GE(LineCount(), lastLines) << w;
        EXPECT_GE(box.y, lastHeight) << w;
        lastLines = LineCount();
        lastHeight = box.y;
        if (label->text.find("\u2026") == std::string::npos) {
            EXPECT_EQ(letters(label->text), letters(kHints)) << w << ": every hint is there";
        }
    }
    EXPECT_GT(lastLines, 1);
    Width(1280.f);
    EXPECT_EQ(LineCount(), 1) << "wide again: one line";
}

TEST_F(HintLineTest, ANewTextFromALanguageChangeIsLaidOutAgain) {
    Width(1280.f);
    label->text = "A  B";
    Step(1.f / 60.f);
    EXPECT_EQ(label->text, "A  B");
    EXPECT_LT(Box()->sizeDelta().x, 200.f) << "the backdrop shrinks to the new text";
}

// A window that scales the canvas down does not shrink the letters past minPixelSize: the label
// grows in canvas units instead (and wraps sooner); at full size it keeps its own size.
TEST_F(HintLineTest, LettersKeepAReadablePixelSizeInASmallWindow) {
    Width(1280.f);
    const float scale = label->canvas()->scaleFactor();
    ASSERT_GT(scale, 0.f);
    hint->minPixelSize = 1.f;
    Step(1.f / 60.f);
    EXPECT_EQ(label->fontSize, 17);
    const int lines = LineCount();
    hint->minPixelSize = 40.f * scale;  // as if the window were a little over 40 % of the reference
    Step(1.f / 60.f);
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_GT(LineCount(), lines) << "bigger letters wrap sooner";
    EXPECT_GE(Box()->sizeDelta().y, label->preferredHeight());
}

}  // namespace
