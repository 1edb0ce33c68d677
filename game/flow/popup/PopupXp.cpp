/*
 * Gives an experience popup its icon, starts it through the inherited Begin and recolours number
 * and icon together during the fade.
 */
#include "game/flow/popup/PopupXp.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/popup/StarIcon.h"

namespace Mossgrove::Game {

void PopupXp::ShowXp(PopupController* c, const engine::Vector3& position, const std::string& text, float time,
                     float freezeTime) {
    // An icon given no picture shows the experience star.
    if (engine::Image* icon = spriteRenderer.get(); icon && !icon->sprite && !icon->texture) {
        icon->texture = StarIcon::Texture();
        icon->cornerRadius = 0.f;
        icon->preserveAspect = true;
    }
    Begin(c, position, text, xpColor, time, freezeTime);
}

void PopupXp::ApplyFade(const engine::Color& color, float alpha) {
    (void)color;
    // The number takes xpColor whatever colour is passed in, and the white tint leaves the icon's
    // own colours unchanged, so only alpha varies.
    if (engine::Text* t = textMesh.get()) t->color = engine::Color(xpColor.r, xpColor.g, xpColor.b, alpha);
    if (engine::Image* icon = spriteRenderer.get()) icon->color = engine::Color(1.f, 1.f, 1.f, alpha);
}

void PopupXp::RemapReferences(const engine::CloneMap& map) {
    // A copy starts with the original's references; without the second remap a clone would fade
    // the template's icon.
    Popup::RemapReferences(map);
    map.Remap(spriteRenderer);
}

}  // namespace Mossgrove::Game
