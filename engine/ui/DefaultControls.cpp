/*
 * Assembles ready-made widgets as small object trees. CreateUIObject makes the bare element, the
 * image and text helpers add one graphic to it, and the larger builders nest those results, adjust
 * their rectangles and then point the widget component at its parts. Callers get back the main
 * component (the GameObject for a canvas or plain element) and can restyle it further. The layout
 * numbers derive mostly from the size or radius passed in, so proportions hold at other sizes.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

GameObject* DefaultControls::CreateCanvas(const std::string& name, Vector2 reference, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    // Canvas::OnEnable reads both the RectTransform and the scaler to size itself, so they are
    // added and configured before the canvas.
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = 0.5f;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return go;
}

GameObject* DefaultControls::CreateUIObject(const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    // A null parent leaves the element at the top of the hierarchy. Size and position are written
    // after parenting, so they are the values that remain.
    if (parent) rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0.f, 0.f});
    return go;
}

Image* DefaultControls::CreatePanel(Transform* parent, const std::string& name, Color color) {
    GameObject* go = CreateUIObject(name, parent);
    // Replaces the default 100x100 size that CreateUIObject gave the element.
    go->GetComponent<RectTransform>()->Stretch();
    auto* img = go->AddComponent<Image>();
    img->color = color;
    return img;
}

Image* DefaultControls::CreateImage(Transform* parent, const std::string& name, Vector2 size, Color color) {
    auto* img = CreateUIObject(name, parent, size)->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* DefaultControls::CreateText(Transform* parent, const std::string& name, const std::string& text,
                                  int fontSize, Color color, Vector2 size) {
    auto* t = CreateUIObject(name, parent, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    // Only a starting value: CreateButton centres its label after the call.
    t->alignment = TextAnchor::MiddleLeft;
    return t;
}

Button* DefaultControls::CreateButton(Transform* parent, const std::string& name, const std::string& label,
                                      Vector2 size) {
    GameObject* go = CreateUIObject(name, parent, size);
    auto* bg = go->AddComponent<Image>();
    bg->color = kButton;
    bg->cornerRadius = 10.f;
    auto* button = go->AddComponent<Button>();
    button->targetGraphic.Reset(bg);
    Text* t = CreateText(go->transform(), "Text", label, 24, kTextLight);
    // The label follows the button's rectangle instead of keeping CreateText's default 300x40, so
    // resizing the button later needs no change to the label.
    t->rectTransform()->Stretch();
    t->alignment = TextAnchor::MiddleCenter;
    return button;
}

InputField* DefaultControls::CreateInputField(Transform* parent, const std::string& name,
                                              const std::string& placeholder, Vector2 size) {
    GameObject* go = CreateUIObject(name, parent, size);
    auto* bg = go->AddComponent<Image>();
    bg->color = kField;
    bg->cornerRadius = 6.f;
    auto* field = go->AddComponent<InputField>();
    field->targetGraphic.Reset(bg);
    // Shared by both texts so that typed text starts exactly where the placeholder stood. In a
    // 300x52 field the margins of 12 and 6 leave a text area of 276x40. Letting lines overflow
    // horizontally keeps long input from wrapping inside a one-line box.
    auto inset = [](Text* t) {
        RectTransform* rt = t->rectTransform();
        rt->Stretch();
        rt->SetOffsetMin({12.f, 6.f});
        rt->SetOffsetMax({-12.f, -6.f});
        t->alignment = TextAnchor::MiddleLeft;
        t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    };
    Text* ph = CreateText(go->transform(), "Placeholder", placeholder, 24, {0.45f, 0.45f, 0.45f, 1.f});
    inset(ph);
    Text* text = CreateText(go->transform(), "Text", "", 24, kTextDark);
    inset(text);
    field->placeholder.Reset(ph);
    field->textComponent.Reset(text);
    return field;
}

Slider* DefaultControls::CreateSlider(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = CreateUIObject(name, parent, size);
    auto* slider = go->AddComponent<Slider>();
    Image* bg = CreateImage(go->transform(), "Background", size, {0.2f, 0.22f, 0.25f, 1.f});
    RectTransform* bgr = bg->rectTransform();
    // The track takes the middle half of the height: 15 units in a 300x30 slider, where the radius
    // of 30 * 0.25 = 7.5 rounds its ends fully. The zero size delta below makes it match the
    // anchors exactly, replacing the full size passed to CreateImage.
    bgr->SetAnchors({0.f, 0.25f}, {1.f, 0.75f});
    bgr->SetSizeDelta({0.f, 0.f});
    bg->cornerRadius = size.y * 0.25f;

    GameObject* fillArea = CreateUIObject("Fill Area", go->transform());
    RectTransform* far = fillArea->GetComponent<RectTransform>();
    far->SetAnchors({0.f, 0.25f}, {1.f, 0.75f});
    // Narrower than the slider by one handle width and still centred: 300 becomes 270, with 15
    // free at each end, the same horizontal span as the handle's slide area below.
    far->SetSizeDelta({-size.y, 0.f});
    Image* fill = CreateImage(fillArea->transform(), "Fill", {0.f, 0.f}, {0.36f, 0.75f, 0.45f, 1.f});
    // Adds back the width the area gave up. With anchors spanning the whole area the fill is 270 +
    // 30 = 300 wide and reaches both ends of the track.
    fill->rectTransform()->SetSizeDelta({size.y, 0.f});
    fill->cornerRadius = size.y * 0.25f;

    GameObject* handleArea = CreateUIObject("Handle Slide Area", go->transform());
    RectTransform* har = handleArea->GetComponent<RectTransform>();
    har->Stretch();
    // Insets the area by half a handle at each end. While the handle's centre stays between 15 and
    // 285 of a 300-wide slider, its edges stay between 0 and 300.
    har->SetOffsetMin({size.y * 0.5f, 0.f});
    har->SetOffsetMax({-size.y * 0.5f, 0.f});
    Image* handle = CreateImage(handleArea->transform(), "Handle", {size.y, 0.f}, Color::white());
    handle->cornerRadius = size.y * 0.5f;

    slider->fillRect.Reset(fill->rectTransform());
    slider->handleRect.Reset(handle->rectTransform());
    slider->targetGraphic.Reset(handle);
    // Comes after the wiring, because before it the slider has no fill or handle to update.
    slider->UpdateVisuals();
    return slider;
}

Toggle* DefaultControls::CreateToggle(Transform* parent, const std::string& name, const std::string& label,
                                      Vector2 size) {
    GameObject* go = CreateUIObject(name, parent, size);
    auto* toggle = go->AddComponent<Toggle>();
    Image* box = CreateImage(go->transform(), "Background", {size.y, size.y}, kField);
    RectTransform* br = box->rectTransform();
    // Pins the square box to the left edge at mid-height. Its centre sits half its width in, so at
    // a height of 40 the box covers 0 to 40.
    br->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    br->SetAnchoredPosition({size.y * 0.5f, 0.f});
    box->cornerRadius = 6.f;
    Image* check =
        CreateImage(box->transform(), "Checkmark", {size.y * 0.6f, size.y * 0.6f}, {0.2f, 0.6f, 0.3f, 1.f});
    check->cornerRadius = 4.f;
    Text* t = CreateText(go->transform(), "Label", label, 22, kTextLight);
    RectTransform* tr = t->rectTransform();
    tr->Stretch();
    // The label starts 10 units after the box: at 220x40 it begins at 50 and is 170 wide.
    tr->SetOffsetMin({size.y + 10.f, 0.f});
    toggle->targetGraphic.Reset(box);
    toggle->graphic.Reset(check);
    return toggle;
}

Joystick* DefaultControls::CreateJoystick(Transform* parent, const std::string& name, float radius) {
    GameObject* go = CreateUIObject(name, parent, {radius * 2.f, radius * 2.f});
    auto* base = go->AddComponent<Image>();
    base->color = {1.f, 1.f, 1.f, 0.25f};
    // A corner radius of half the side turns the square into a circle; the knob does the same at
    // half the base's diameter.
    base->cornerRadius = radius;
    Image* knob = CreateImage(go->transform(), "Handle", {radius, radius}, {1.f, 1.f, 1.f, 0.8f});
    knob->cornerRadius = radius * 0.5f;
    // The pointer passes through the knob to the base, which carries the Joystick, so the base is
    // hit wherever the knob has moved.
    knob->raycastTarget = false;
    auto* stick = go->AddComponent<Joystick>();
    stick->handle.Reset(knob->rectTransform());
    stick->movementRange = radius * 0.6f;
    return stick;
}

ScrollRect* DefaultControls::CreateScrollView(Transform* parent, const std::string& name, Vector2 size,
                                              Vector2 contentSize) {
    GameObject* go = CreateUIObject(name, parent, size);
    // Besides the tint, the backdrop gives the pointer something to hit in the gaps between
    // content graphics, so the scroll view can receive input there.
    go->AddComponent<Image>()->color = {0.f, 0.f, 0.f, 0.35f};
    auto* scroll = go->AddComponent<ScrollRect>();
    GameObject* viewport = CreateUIObject("Viewport", go->transform());
    viewport->GetComponent<RectTransform>()->Stretch();
    // Clipping sits on the viewport, between the scroll view and the content, so the content can
    // be larger than the view and move beneath a fixed window.
    viewport->AddComponent<RectMask2D>();
    GameObject* content = CreateUIObject("Content", viewport->transform(), contentSize);
    RectTransform* cr = content->GetComponent<RectTransform>();
    // Anchor and pivot share the top-left corner, so position zero shows the start of the content,
    // and changing its size later extends it right and down without shifting that corner.
    cr->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    cr->SetPivot({0.f, 1.f});
    cr->SetAnchoredPosition({0.f, 0.f});
    scroll->content.Reset(cr);
    scroll->viewport.Reset(viewport->GetComponent<RectTransform>());
    return scroll;
}

}  // namespace engine
