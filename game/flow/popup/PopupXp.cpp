#include "game/flow/popup/PopupXp.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Game {

void PopupXp::ShowXp(PopupController* c, const engine::Vector3& position, const std::string& text, float time,
                     float freezeTime) {
    Begin(c, position, text, xpColor, time, freezeTime);
}

void PopupXp::ApplyFade(const engine::Color& color, float alpha) {
    (void)color;
    if (engine::Text* t = textMesh.get()) t->color = engine::Color(xpColor.r, xpColor.g, xpColor.b, alpha);
    if (engine::Image* icon = spriteRenderer.get()) icon->color = engine::Color(1.f, 1.f, 1.f, alpha);
}

void PopupXp::RemapReferences(const engine::CloneMap& map) {
    Popup::RemapReferences(map);
    map.Remap(spriteRenderer);
}

}  // namespace Mossgrove::Game
