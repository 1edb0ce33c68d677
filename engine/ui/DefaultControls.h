#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class Image;
class Text;
class Button;
class InputField;
class Slider;
class Toggle;
class Joystick;
class ScrollRect;

// Builds the usual widgets with their parts wired (a button with its label, a slider with its
// track, fill and handle, ...), for scene builders and tests. Sizes in canvas units; each
// element is centred in its parent until placed.
struct DefaultControls {
    static inline const Color kPanel{0.12f, 0.14f, 0.16f, 0.92f};
    static inline const Color kButton{0.27f, 0.55f, 0.36f, 1.f};
    static inline const Color kField{0.95f, 0.95f, 0.93f, 1.f};
    static inline const Color kTextDark{0.12f, 0.12f, 0.12f, 1.f};
    static inline const Color kTextLight{0.97f, 0.97f, 0.95f, 1.f};

    // A screen overlay canvas scaled from a reference resolution (matching width and height equally).
    static GameObject* CreateCanvas(const std::string& name = "Canvas",
                                    Vector2 referenceResolution = {1280.f, 720.f}, int sortingOrder = 0);
    // An empty element (a RectTransform) under parent.
    static GameObject* CreateUIObject(const std::string& name, Transform* parent,
                                      Vector2 size = {100.f, 100.f});
    // An image that fills its parent.
    static Image* CreatePanel(Transform* parent, const std::string& name = "Panel", Color color = kPanel);
    static Image* CreateImage(Transform* parent, const std::string& name, Vector2 size,
                              Color color = Color::white());
    static Text* CreateText(Transform* parent, const std::string& name, const std::string& text,
                            int fontSize = 24, Color color = kTextLight, Vector2 size = {300.f, 40.f});
    // Label child "Text".
    static Button* CreateButton(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 size = {200.f, 56.f});
    // Children "Placeholder" and "Text".
    static InputField* CreateInputField(Transform* parent, const std::string& name,
                                        const std::string& placeholder, Vector2 size = {300.f, 52.f});
    // Children "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider* CreateSlider(Transform* parent, const std::string& name, Vector2 size = {300.f, 30.f});
    // Children "Background/Checkmark" and "Label".
    static Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 size = {220.f, 40.f});
    // A round base with a round knob child "Handle"; radius in canvas units.
    static Joystick* CreateJoystick(Transform* parent, const std::string& name, float radius = 90.f);
    // Viewport (clipping) child "Viewport" with "Content" of contentSize.
    static ScrollRect* CreateScrollView(Transform* parent, const std::string& name, Vector2 size,
                                        Vector2 contentSize);
};

}  // namespace engine
