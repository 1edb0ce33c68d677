/*
 * Builds interface pieces by calling the engine's default controls and then adjusting colour,
 * corners, layout and pointer handling on what comes back. Larger pieces are put together from
 * smaller ones: a localized label starts as a plain label, a bar is two images, and a window joins
 * an element, a fill, an image and a title. Nothing is kept here between calls, so callers hold
 * the returned pointers, and a window's panel is found again by its child name.
 */
#include "game/scenes/UiKit.h"

#include <algorithm>

#include "engine/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Scenes {

using namespace engine;

GameObject* UiKit::Canvas(const std::string& name, int sortingOrder) {
    return DefaultControls::CreateCanvas(name, {1280.f, 720.f}, sortingOrder);
}

RectTransform* UiKit::Place(GameObject* go, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform* rt = RectTransform::Ensure(go);
    // Both anchors are the same point, so the size delta is the element's own size and does not
    // grow with the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

GameObject* UiKit::Element(const std::string& name, Transform* parent, Vector2 size) {
    return DefaultControls::CreateUIObject(name, parent, size);
}

engine::Image* UiKit::Image(Transform* parent, const std::string& name, Vector2 size, const Color& color,
                            float cornerRadius) {
    engine::Image* img = DefaultControls::CreateImage(parent, name, size, color);
    img->cornerRadius = cornerRadius;
    return img;
}

engine::Image* UiKit::Fill(Transform* parent, const std::string& name, const Color& color) {
    return DefaultControls::CreatePanel(parent, name, color);
}

Text* UiKit::Label(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                   Vector2 size, TextAnchor alignment, const Color& color) {
    Text* t = DefaultControls::CreateText(parent, name, text, fontSize, color, size);
    t->alignment = alignment;
    // The label lets the pointer through to whatever lies under it.
    t->raycastTarget = false;
    return t;
}

Text* UiKit::Localized(Transform* parent, const std::string& name, const std::string& key, int fontSize,
                       Vector2 size, TextAnchor alignment, const Color& color) {
    // The key itself is the first text; Refresh below replaces it with the looked-up one.
    Text* t = Label(parent, name, key, fontSize, size, alignment, color);
    auto* loc = t->gameObject()->AddComponent<LocalizedText>();
    loc->key = key;
    loc->Refresh();
    return t;
}

engine::Button* UiKit::Button(Transform* parent, const std::string& name, const std::string& key,
                              Vector2 size, const Color& color, int fontSize) {
    engine::Button* b = DefaultControls::CreateButton(parent, name, "", size);
    if (auto* bg = b->GetComponent<engine::Image>()) {
        bg->color = color;
        // A button 40 high gets a radius of 12; from about 47 up the cap of 14 holds.
        bg->cornerRadius = std::min(14.f, size.y * 0.3f);
    }
    if (Text* t = b->GetComponentInChildren<Text>(true)) {
        t->fontSize = fontSize;
        t->fontStyle = Text::FontStyle::Bold;
        t->raycastTarget = false;
        // With an empty key no LocalizedText is added and the label keeps the empty text it was
        // created with.
        if (!key.empty()) {
            auto* loc = t->gameObject()->AddComponent<LocalizedText>();
            loc->key = key;
            loc->Refresh();
        }
    }
    return b;
}

engine::Image* UiKit::Bar(Transform* parent, const std::string& name, Vector2 size, const Color& fill) {
    // A radius of half the height makes the ends round.
    engine::Image* track = Image(parent, name, size, Color(0.05f, 0.06f, 0.05f, 0.75f), size.y * 0.5f);
    track->raycastTarget = false;
    engine::Image* bar = Image(track->transform(), "Fill", size, fill, size.y * 0.5f);
    RectTransform* rt = bar->rectTransform();
    // Stretched over the track, then inset by 2 units on each side, so the track shows as a rim.
    rt->Stretch();
    rt->SetOffsetMin({2.f, 2.f});
    rt->SetOffsetMax({-2.f, -2.f});
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->fillAmount = 1.f;
    bar->raycastTarget = false;
    return bar;
}

GameObject* UiKit::Window(Transform* canvas, const std::string& name, Vector2 panelSize,
                          const std::string& titleKey) {
    GameObject* root = Element(name, canvas, {100.f, 100.f});
    RectTransform::Ensure(root)->Stretch();
    Fill(root->transform(), "Dim", kDim);  // takes the pointer: the game behind is out of reach
    // Created after the dim layer so that it is drawn over it. PanelOf depends on this exact name.
    engine::Image* panel = Image(root->transform(), "Panel", panelSize, kPanel, 18.f);
    Place(panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, panelSize);
    if (!titleKey.empty()) {
        Text* title = Localized(panel->transform(), "Title", titleKey, 44, {panelSize.x - 40.f, 64.f});
        title->fontStyle = Text::FontStyle::Bold;
        // Anchor and pivot are both top centre, so the title's top edge lies 22 units below the
        // panel's. A panel 600 wide leaves a title of 560.
        Place(title->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -22.f}, {panelSize.x - 40.f, 64.f});
    }
    return root;
}

Transform* UiKit::PanelOf(GameObject* window) {
    return window ? window->transform()->Find("Panel") : nullptr;
}

// A null element, or one without a RectTransform, gives the point 0, 0.
Vector2 UiKit::ScreenCenter(const GameObject* element) {
    auto* rt = element ? element->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {0.f, 0.f};
    const UIRect r = rt->worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace Mossgrove::Scenes
