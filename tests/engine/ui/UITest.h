#pragma once
// A headless engine with one unscaled canvas covering a 1280x720 screen, so canvas units are
// screen pixels and tests can click at the numbers they placed things at.
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

class UITest : public enginetest::EngineTest {
protected:
    UITest() {
        engine::UISystem::Get().SetScreenSize({1280.f, 720.f});
        canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::RectTransform>();
        canvas = canvasGo->AddComponent<engine::Canvas>();
    }

    // An element covering [x, x+w] x [y, y+h] of its parent (the canvas: screen pixels, origin bottom-left).
    engine::GameObject* Element(const std::string& name, float x, float y, float w, float h,
                                engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetParent(parent ? parent : canvasGo->transform(), false);
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->SetPivot({0.f, 0.f});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return go;
    }
    engine::Image* ImageAt(const std::string& name, float x, float y, float w, float h,
                           engine::Transform* parent = nullptr) {
        return Element(name, x, y, w, h, parent)->AddComponent<engine::Image>();
    }
    // The object the pointer would hit at p.
    engine::GameObject* HitAt(engine::Vector2 p) {
        return engine::EventSystem::current().RaycastTop(p).gameObject.get();
    }

    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
