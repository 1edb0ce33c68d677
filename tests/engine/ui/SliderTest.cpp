// Sliders: values clamp and round, drags follow the track.
#include <gtest/gtest.h>

#include <vector>

#include "UITest.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

class Sliders : public uitest::UITest {
protected:
    Sliders() {
        // A 200 x 20 track at x 100..300; the handle area is inset by half the handle (10).
        slider = DefaultControls::CreateSlider(canvasGo->transform(), "slider", {200, 20});
        RectTransform* rt = slider->rectTransform();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({100, 100});
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider;
    std::vector<float> values;
};

TEST_F(Sliders, WholeNumbersRoundAndClampEveryWayTheValueIsSet) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    struct Case {
        float set;
        float expected;
    } cases[] = {{3.2f, 3}, {3.7f, 4}, {2.5f, 2}, {3.5f, 4}, {-5, 0}, {42, 10}, {7, 7}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << "set " << c.set;
    }
    EXPECT_EQ(values, (std::vector<float>{3, 4, 2, 4, 0, 10, 7}));
    slider->SetValue(7.3f);  // rounds to the value it has: no event
    EXPECT_EQ(values.size(), 7u);
    slider->SetNormalizedValue(0.26f);
    EXPECT_EQ(slider->value(), 3);
    // The handle sits at its fraction of the track.
    slider->SetValue(5);
    StepFrames(1);
    EXPECT_NEAR(slider->handleRect->worldRect().center().x, 200.f, 0.01f);
}

TEST_F(Sliders, PressingTheTrackJumpsAndDraggingFollows) {
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    StepFrames(1);
    // Handle area is 110..290: x 200 is the middle.
    EventSystem::PointerDown({200, 110});
    EXPECT_EQ(slider->value(), 50);
    EventSystem::PointerMove({254, 110});  // drags start at once on a slider
    EXPECT_EQ(slider->value(), 80);
    EventSystem::PointerMove({1000, 110});
    EXPECT_EQ(slider->value(), 100);
    EventSystem::PointerUp({1000, 110});
    EXPECT_EQ(values, (std::vector<float>{50, 80, 100}));

    // Grabbing the handle off-centre does not make it jump.
    values.clear();
    EventSystem::PointerDown({285, 110});
    EXPECT_TRUE(values.empty());
    EventSystem::PointerMove({267, 110});
    EXPECT_EQ(slider->value(), 90);
    EventSystem::PointerUp({267, 110});

    slider->interactable = false;
    EventSystem::Drag({120, 110}, {130, 110});
    EXPECT_EQ(slider->value(), 90);
}

}  // namespace
