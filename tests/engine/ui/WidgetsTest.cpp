// Toggles, scroll views, hover and press tints, and widgets copied from prefabs.
#include <gtest/gtest.h>

#include <vector>

#include "UITest.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

using Widgets = uitest::UITest;

// Pins the widget's bottom-left corner to (x, y) from the parent's bottom-left, leaving its size
// alone, so tests can work out click points from the sizes they asked for.
RectTransform* Place(RectTransform* rt, float x, float y) {
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

TEST_F(Widgets, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto* group = canvasGo->AddComponent<ToggleGroup>();
    Toggle* a = DefaultControls::CreateToggle(canvasGo->transform(), "a", "A", {200, 40});
    Toggle* b = DefaultControls::CreateToggle(canvasGo->transform(), "b", "B", {200, 40});
    Place(a->rectTransform(), 0, 0);
    Place(b->rectTransform(), 0, 100);
    std::vector<bool> changes;
    b->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // b covers y 100 to 140 and a covers 0 to 40, so this point hits b alone.
    EventSystem::Click({20, 120});
    EXPECT_TRUE(b->isOn());
    EventSystem::Click({20, 120});
    EXPECT_FALSE(b->isOn());
    // Compared before the group comes in, because the listener stays attached and the later clicks
    // add to the list.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The check mark shows only while on.
    EXPECT_EQ(b->graphic->tint().a, 0.f);

    for (Toggle* t : {a, b}) {
        // Both toggles are already enabled at this point, so setting the field needs the off and
        // on cycle below to take effect.
        t->group.Reset(group);
        t->SetEnabled(false);
        t->SetEnabled(true);  // joins the group when enabled
    }
    a->SetIsOn(true);
    EventSystem::Click({20, 120});
    EXPECT_TRUE(b->isOn());
    // Nothing touched a directly: the group switched it off when b went on.
    EXPECT_FALSE(a->isOn());
    EventSystem::Click({20, 120});  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    EventSystem::Click({20, 120});
    EXPECT_FALSE(b->isOn());
}

TEST_F(Widgets, AScrollViewDragsItsContentWithinTheViewport) {
    // A 200 x 100 view onto 600 x 400 content leaves 400 of travel across and 300 down. The
    // anchored position therefore runs from 0 to -400 in x and from 0 to 300 in y.
    ScrollRect* scroll =
        DefaultControls::CreateScrollView(canvasGo->transform(), "map", {200, 100}, {600, 400});
    Place(scroll->rectTransform(), 100, 100);
    RectTransform* content = scroll->content.get();
    StepFrames(1);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));  // top-left of the content shown
    EventSystem::Drag({250, 150}, {150, 180});              // left and up: the content follows the finger
    EXPECT_NEAR(content->anchoredPosition().x, -100, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().y, 30, 0.01f);
    // Starting from x = -100, a move of 780 would reach 680; the clamp stops it at 0.
    EventSystem::Drag({120, 110}, {900, 110});  // far right: clamped at the left edge
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);
    // The drag ends far outside the view and the screen, and still counts up to the limits on both
    // axes at once.
    EventSystem::Drag({290, 110}, {-900, 1000});  // clamped with the bottom-right corner in view
    EXPECT_NEAR(content->anchoredPosition().x, -400, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 0.01f);
    // In normalized terms x is 1 at the right end, while y is 0 at the bottom.
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.f, 1e-4f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.f, 1e-4f);
}

TEST_F(Widgets, HoverAndPressTintTheTargetGraphicOnRealTime) {
    Button* b = DefaultControls::CreateButton(canvasGo->transform(), "ok", "OK", {100, 50});
    Place(b->rectTransform(), 0, 0);
    // Each wait below is 10 steps of 0.02 s, twice the fade, so the tint has arrived and can be
    // compared exactly.
    b->colors.fadeDuration = 0.1f;
    Graphic* g = b->targetGraphic.get();
    StepFrames(1);
    EXPECT_EQ(g->tint(), b->colors.normalColor);
    EventSystem::PointerMove({50, 25});
    // If the fade used scaled time, the tint would never leave the normal colour here.
    Time::timeScale = 0.f;  // fades run while paused
    StepFrames(10, 0.02f);
    EXPECT_EQ(g->tint(), b->colors.highlightedColor);
    EventSystem::PointerDown({50, 25});
    StepFrames(10, 0.02f);
    EXPECT_EQ(g->tint(), b->colors.pressedColor);
    EventSystem::PointerUp({50, 25});
    b->interactable = false;
    StepFrames(10, 0.02f);
    // The pointer is still over the button, so the disabled colour has to win over the highlight.
    EXPECT_EQ(g->tint(), b->colors.disabledColor);
    // The time scale is static and not part of the fixture, so the test puts it back itself.
    Time::timeScale = 1.f;
}

TEST_F(Widgets, OnlyASelectionFromTheKeysKeepsTheSelectedTint) {
    Button* a = DefaultControls::CreateButton(canvasGo->transform(), "a", "A", {100, 50});
    Button* b = DefaultControls::CreateButton(canvasGo->transform(), "b", "B", {100, 50});
    Place(a->rectTransform(), 0, 0);
    Place(b->rectTransform(), 200, 0);
    a->colors.selectedColor = b->colors.selectedColor = Color(1.f, 0.f, 0.f, 1.f);  // unmistakable
    StepFrames(1);
    // Clicked and left: selected (a field would take the keys) but looking like the others.
    EventSystem::PointerMove({50, 25});
    EventSystem::Click({50, 25});
    // Off both buttons. With the pointer still over a, the highlight would hide whether the
    // selected tint is shown.
    EventSystem::PointerMove({600, 400});
    StepFrames(10, 0.02f);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), a->gameObject());
    // The event system still reports a as selected, yet its visual state is Normal: the two are
    // tracked separately, and the tint follows the second.
    EXPECT_EQ(a->currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(a->targetGraphic.get()->tint(), a->colors.normalColor);
    // Focus moved by the keys shows; a click on the focused button turns it back into a click.
    b->Select();
    StepFrames(10, 0.02f);
    EXPECT_EQ(a->targetGraphic.get()->tint(), a->colors.normalColor);
    // Select() is called without any press, which is what makes it count as a selection from the
    // keys.
    EXPECT_EQ(b->targetGraphic.get()->tint(), b->colors.selectedColor);
    EventSystem::PointerMove({250, 25});
    EventSystem::Click({250, 25});
    EventSystem::PointerMove({600, 400});
    StepFrames(10, 0.02f);
    // b was already selected when it was clicked, so the click must change how the selection is
    // shown even though the selected object stays the same.
    EXPECT_EQ(b->targetGraphic.get()->tint(), b->colors.normalColor);
}

TEST_F(Widgets, CopiesOfAPrefabRowWorkOnTheirOwnParts) {
    // Declared outside the block because the copies are made after the prefab scope has ended.
    GameObject* templ;
    {
        PrefabScope prefabs;
        templ = DefaultControls::CreateUIObject("Row", nullptr, {400, 60});
        Slider* s = DefaultControls::CreateSlider(templ->transform(), "Strength", {200, 20});
        Place(s->rectTransform(), 0, 0);
        s->maxValue = 10;
        s->wholeNumbers = true;
        InputField* f = DefaultControls::CreateInputField(templ->transform(), "Name", "name", {150, 40});
        Place(f->rectTransform(), 220, 0);
        f->characterLimit = 4;
    }
    RectTransform* row1 = Instantiate(templ, canvasGo->transform())->GetComponent<RectTransform>();
    RectTransform* row2 = Instantiate(templ, canvasGo->transform())->GetComponent<RectTransform>();
    Place(row1, 0, 0);
    Place(row2, 0, 100);
    StepFrames(1);
    Slider* s1 = row1->GetComponentInChildren<Slider>();
    Slider* s2 = row2->GetComponentInChildren<Slider>();
    // The slider's reference to its handle must be redirected to the copy's own child. If it still
    // pointed into the template, dragging a copy would move the template's handle.
    EXPECT_TRUE(s1->handleRect->transform()->IsChildOf(row1->transform()));
    // The second row starts at y = 100, so its slider covers y 100 to 120, and the first row's
    // slider ends at 20, clear of the click.
    EventSystem::Click({190, 110});  // the right end of the second row's slider
    EXPECT_EQ(s2->value(), 10);
    EXPECT_EQ(s1->value(), 0);
    // The first row's field covers x 220 to 370 and y 0 to 40. The click gives it the focus, so
    // the text that follows goes there.
    EventSystem::Click({300, 20});
    EventSystem::TextInput("Медведь");
    InputField* f1 = row1->GetComponentInChildren<InputField>();
    // The limit counts characters, not bytes: these letters take two bytes each in UTF-8, so a
    // limit of four bytes would keep only two of them.
    EXPECT_EQ(f1->text(), "Медв");
    // The displayed text is checked apart from the value, since it lives in a child component that
    // each copy must have for itself.
    EXPECT_EQ(f1->textComponent->text, "Медв");
    EXPECT_EQ(row2->GetComponentInChildren<InputField>()->textComponent->text, "");
}

}  // namespace
