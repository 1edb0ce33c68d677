/*
 * Builds the two floating-text prototypes and registers each in the object pool under the name
 * PopupController declares for it. Board makes the root and label they share;
 * RegisterPopupTemplates then adds the behaviour, its speed and its references.
 */
#include "game/flow/popup/PopupTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/popup/Popup.h"
#include "game/flow/popup/PopupController.h"
#include "game/flow/popup/PopupXp.h"

namespace Mossgrove::Game {

namespace {
// A plain world object (no canvas: a canvas would pin it to the screen) with its text and icon as
// children.
engine::GameObject* Board(const std::string& name, const PopupTemplateDesc& desc, engine::Text*& text) {
    // Only the root is scaled and the label keeps canvas units, so at the default scale of 0.01
    // the 240 by 60 text box covers 2.4 by 0.6 world units.
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetLocalScale(engine::Vector3(desc.scale));
    auto* label = engine::GameObject::Create("Text");
    label->transform()->SetParent(go->transform(), false);
    text = label->AddComponent<engine::Text>();
    text->fontSize = desc.fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::RectTransform::Ensure(label)->SetSizeDelta({240.f, 60.f});
    return go;
}
}  // namespace

void RegisterPopupTemplates(const PopupTemplateDesc& desc) {
    // Opened before the first object is created and held until the function returns, so both
    // templates are built and registered inside it.
    engine::PrefabScope scope;
    engine::Text* text = nullptr;

    engine::GameObject* plain = Board(PopupController::POPUP_NAME, desc, text);
    auto* popup = plain->AddComponent<Popup>();
    popup->speed = desc.speed;
    popup->textMesh = text;
    engine::ObjectPool::Instance().Register(PopupController::POPUP_NAME, plain);

    // This call overwrites text, so the plain popup must have taken its own label before this
    // point.
    engine::GameObject* xp = Board(PopupController::POPUP_XP_NAME, desc, text);
    auto* iconObject = engine::GameObject::Create("Icon");
    iconObject->transform()->SetParent(xp->transform(), false);
    auto* icon = iconObject->AddComponent<engine::Image>();
    engine::RectTransform::Ensure(iconObject)->SetSizeDelta({48.f, 48.f});
    iconObject->transform()->SetLocalPosition(engine::Vector3(-90.f, 0.f, 0.f));
    auto* popupXp = xp->AddComponent<PopupXp>();
    popupXp->speed = desc.speed;
    popupXp->textMesh = text;
    popupXp->spriteRenderer = icon;
    popupXp->xpColor = desc.xpColor;
    engine::ObjectPool::Instance().Register(PopupController::POPUP_XP_NAME, xp);
}

}  // namespace Mossgrove::Game
