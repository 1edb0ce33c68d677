/*
 * Builds one fixed screen of widgets under a fresh canvas and returns that canvas's object.
 * Widgets come from DefaultControls or are put together by hand from a bare element plus
 * components; the At helpers then pin them by top-left coordinates, while children of layout
 * groups are left for their group to place. Creation order matters, since later siblings are
 * visited later and so draw over earlier ones.
 */
#include "engine/ui/UIDemo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
using DC = DefaultControls;

// Places an element by its centre, in canvas units from the canvas's top-left corner.
template <class C>
C* At(C* c, float x, float y) {
    // Both anchors sit on the parent's top-left corner, and y is negated because interface y grows
    // up: At(c, 330, 40) gives the anchored position (330, -40). The coordinates are relative to
    // the parent, not to the canvas, when the element is nested.
    RectTransform* rt = c->rectTransform();
    rt->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rt->SetAnchoredPosition({x, -y});
    return c;
}
RectTransform* At(GameObject* go, float x, float y) {
    // This overload is for bare objects with no widget pointer to hand; the object must already
    // have a RectTransform, as the result is used unchecked.
    RectTransform* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rt->SetAnchoredPosition({x, -y});
    return rt;
}

Color Hue(int i) {
    static const Color kColors[] = {{0.91f, 0.36f, 0.31f, 1.f}, {0.96f, 0.65f, 0.23f, 1.f},
                                    {0.98f, 0.85f, 0.29f, 1.f}, {0.45f, 0.78f, 0.39f, 1.f},
                                    {0.31f, 0.63f, 0.87f, 1.f}, {0.55f, 0.45f, 0.82f, 1.f}};
    // Colours repeat after six, so the nine grid cells use hues 0 to 5 and then 0 to 2 again. The
    // index must not be negative.
    return kColors[i % 6];
}
}  // namespace

GameObject* BuildWidgetGallery(TextureRef picture) {
    GameObject* canvasGo = DC::CreateCanvas("Gallery");
    Transform* root = canvasGo->transform();
    // Made first so that it lies beneath everything else. With raycastTarget off, RaycastAll
    // passes over it and a point on empty background does not report the panel.
    DC::CreatePanel(root, "Background", {0.16f, 0.22f, 0.2f, 1.f})->raycastTarget = false;

    Text* title = At(DC::CreateText(root, "Title", "Mossgrove widgets", 40, DC::kTextLight, {600.f, 56.f}),
                     330.f, 40.f);
    title->fontStyle = Text::FontStyle::Bold;
    At(DC::CreateText(root, "Cyrillic", "Лиса, ёж и медведь — «Лесная поляна» №7", 24,
                      {0.85f, 0.93f, 0.8f, 1.f}, {600.f, 34.f}),
       330.f, 88.f);

    // Images: plain, rounded, textured, bar fill, radial fills.
    At(DC::CreateImage(root, "Plain", {90.f, 90.f}, Hue(0)), 75.f, 170.f);
    Image* rounded = At(DC::CreateImage(root, "Rounded", {90.f, 90.f}, Hue(4)), 185.f, 170.f);
    rounded->cornerRadius = 22.f;
    Image* textured =
        At(DC::CreateImage(root, "Textured", {90.f, 90.f}, picture ? Color::white() : Hue(3)), 295.f, 170.f);
    // With no picture this stays an empty reference, and the green tint chosen above stands in for
    // the white one.
    textured->texture = picture;
    Image* barBack =
        At(DC::CreateImage(root, "HealthBack", {260.f, 26.f}, {0.1f, 0.1f, 0.1f, 0.8f}), 160.f, 245.f);
    barBack->cornerRadius = 8.f;
    Image* bar = DC::CreateImage(barBack->transform(), "Health", {0.f, 0.f}, {0.85f, 0.2f, 0.2f, 1.f});
    // The bar is created with zero size and takes its extent from stretching over its parent, so
    // it follows the 260 by 26 back plate. A fill of 0.65 then covers 169 of the 260 units.
    bar->rectTransform()->Stretch();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.65f;
    bar->cornerRadius = 8.f;
    Image* radial = At(DC::CreateImage(root, "Cooldown", {90.f, 90.f}, Hue(2)), 75.f, 325.f);
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->fillAmount = 0.7f;
    Image* half = At(DC::CreateImage(root, "Gauge", {120.f, 60.f}, Hue(5)), 200.f, 340.f);
    half->type = Image::Type::Filled;
    half->fillMethod = Image::FillMethod::Radial180;
    half->fillAmount = 0.4f;
    // Assembled by hand: the bare element brings the rectangle, and the component is added to it
    // before At places it.
    RawImage* raw = DC::CreateUIObject("Portrait", root, {110.f, 110.f})->AddComponent<RawImage>();
    At(raw, 310.f, 325.f);
    raw->texture = picture;
    // Without a texture the raw image gets a flat colour instead.
    if (!picture) raw->color = Hue(1);

    // Buttons and entry widgets.
    Button* play = At(DC::CreateButton(root, "Play", "Играть"), 530.f, 170.f);
    (void)play;
    Button* locked = At(DC::CreateButton(root, "Locked", "Locked"), 530.f, 240.f);
    locked->interactable = false;
    InputField* name = At(DC::CreateInputField(root, "Name", "Имя зверя…"), 530.f, 310.f);
    // The limit is set before the text, and the five-letter name fits within 12.
    name->characterLimit = 12;
    name->SetText("Рыжик");
    InputField* empty = At(DC::CreateInputField(root, "Empty", "Type a name"), 530.f, 375.f);
    (void)empty;
    Slider* slider = At(DC::CreateSlider(root, "Volume"), 530.f, 430.f);
    // Range and whole-number mode are set before the value, so SetValue meets the final 0 to 10
    // range, in which 7 lies.
    slider->minValue = 0.f;
    slider->maxValue = 10.f;
    slider->wholeNumbers = true;
    slider->SetValue(7.f);
    Toggle* on = At(DC::CreateToggle(root, "Sound", "Звук"), 470.f, 480.f);
    on->SetIsOn(true);
    At(DC::CreateToggle(root, "Music", "Music"), 690.f, 480.f);

    // Layout groups: a row of level marks, a list, a grid.
    GameObject* row = DC::CreateUIObject("Marks", root, {300.f, 40.f});
    At(row, 880.f, 160.f);
    row->AddComponent<Image>()->color = {0.f, 0.f, 0.f, 0.3f};
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 8.f;
    h->padding = {8.f, 8.f, 6.f, 6.f};
    for (int i = 0; i < 5; ++i)
        DC::CreateImage(row->transform(), "Mark", {20.f, 20.f}, i < 3 ? Hue(3) : Hue(0));

    GameObject* list = DC::CreateUIObject("List", root, {220.f, 180.f});
    At(list, 830.f, 290.f);
    list->AddComponent<Image>()->color = {0.f, 0.f, 0.f, 0.3f};
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->spacing = 6.f;
    v->padding = {8.f, 8.f, 8.f, 8.f};
    // Height is neither expanded nor controlled, so the rows are meant to keep their own 32 units:
    // four rows and three gaps of 6 take 146, within the 164 left of 180 after padding.
    v->childForceExpandHeight = false;
    v->childControlHeight = false;
    const char* rows[] = {"Attack  3", "Energy  1", "Life  2", "Скорость  4"};
    for (int i = 0; i < 4; ++i) {
        Text* t = DC::CreateText(list->transform(), "Row", rows[i], 22, DC::kTextLight, {200.f, 32.f});
        (void)t;
    }

    GameObject* grid = DC::CreateUIObject("Grid", root, {200.f, 200.f});
    At(grid, 1060.f, 290.f);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // Three columns of 56 with two gaps of 8 take 184 of the 200 units, and nine cells make three
    // such rows. The 10 by 10 size given to the cells below is just a starting value for the group
    // to replace.
    g->cellSize = {56.f, 56.f};
    g->spacing = {8.f, 8.f};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    for (int i = 0; i < 9; ++i)
        DC::CreateImage(grid->transform(), "Cell", {10.f, 10.f}, Hue(i))->cornerRadius = 10.f;

    // A faded, locked panel.
    Image* faded = At(DC::CreateImage(root, "Faded", {260.f, 110.f}, DC::kPanel), 860.f, 470.f);
    // The group sits on the panel itself, so UISystem multiplies 0.45 into the panel's alpha and
    // passes it down to the button inside, together with the interactable flag.
    auto* group = faded->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.45f;
    group->interactable = false;
    // The parent is the panel here, so (130, 55) is the middle of its 260 by 110 area.
    At(DC::CreateButton(faded->transform(), "Inside", "Faded", {180.f, 50.f}), 130.f, 55.f);

    // A scroll view with a long column.
    ScrollRect* scroll =
        At(DC::CreateScrollView(root, "Scroll", {240.f, 150.f}, {240.f, 400.f}), 1130.f, 480.f);
    // The column goes on the scroll view's content. Ten items of 34, nine gaps of 4 and 12 of
    // padding make 388 units, which fits the 400-unit content but far exceeds the 150-unit view,
    // so there is something to scroll.
    auto* col = scroll->content->gameObject()->AddComponent<VerticalLayoutGroup>();
    col->spacing = 4.f;
    col->padding = {6.f, 6.f, 6.f, 6.f};
    col->childForceExpandHeight = false;
    col->childControlHeight = false;
    for (int i = 0; i < 10; ++i) DC::CreateImage(scroll->content->transform(), "Item", {200.f, 34.f}, Hue(i));

    // The joystick, bottom left.
    At(DC::CreateJoystick(root, "Joystick", 80.f), 140.f, 590.f);
    return canvasGo;
}

}  // namespace engine
