#pragma once
// The game's interface pieces, built the same way everywhere: placed elements, localized labels,
// buttons, bars and windows. Sizes and positions are canvas units of a 1280×720 reference.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Mossgrove::Scenes {

struct UiKit {
    static inline const engine::Color kPanel{0.08f, 0.11f, 0.09f, 0.86f};
    static inline const engine::Color kDim{0.f, 0.f, 0.f, 0.55f};
    static inline const engine::Color kButton{0.27f, 0.55f, 0.36f, 1.f};
    static inline const engine::Color kButtonQuiet{0.32f, 0.36f, 0.34f, 1.f};
    static inline const engine::Color kText{0.97f, 0.96f, 0.92f, 1.f};
    static inline const engine::Color kGold{1.f, 0.86f, 0.3f, 1.f};

    // A screen canvas drawn above those of lower order.
    static engine::GameObject* Canvas(const std::string& name, int sortingOrder);
    // Anchored at `anchor` of the parent (0..1), pivot at `pivot`, offset by `position`.
    static engine::RectTransform* Place(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 pivot,
                                        engine::Vector2 position, engine::Vector2 size);
    static engine::GameObject* Element(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 size);
    static engine::Image* Image(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                                const engine::Color& color, float cornerRadius = 0.f);
    // A full-size image behind its siblings.
    static engine::Image* Fill(engine::Transform* parent, const std::string& name,
                               const engine::Color& color);
    static engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                               int fontSize, engine::Vector2 size,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               const engine::Color& color = kText);
    // A label showing the localization key's text in the current language.
    static engine::Text* Localized(engine::Transform* parent, const std::string& name, const std::string& key,
                                   int fontSize, engine::Vector2 size,
                                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                   const engine::Color& color = kText);
    // A button whose label is the key's text ("" for none).
    static engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& key,
                                  engine::Vector2 size, const engine::Color& color = kButton,
                                  int fontSize = 26);
    // A horizontal bar: returns the filled image (fill amount 0..1) on its dark track.
    static engine::Image* Bar(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                              const engine::Color& fill);
    // A window: a dim layer over the whole screen with a panel in the middle, hidden or shown by
    // the returned root. The panel is the root's child "Panel".
    static engine::GameObject* Window(engine::Transform* canvas, const std::string& name,
                                      engine::Vector2 panelSize, const std::string& titleKey);
    static engine::Transform* PanelOf(engine::GameObject* window);
    // The centre of an element on the screen, in pixels (what a pointer would press).
    static engine::Vector2 ScreenCenter(const engine::GameObject* element);
};

}  // namespace Mossgrove::Scenes
