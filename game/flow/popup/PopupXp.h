#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/flow/popup/Popup.h"

namespace engine {
class Image;
}

namespace Mossgrove::Game {

// The experience popup: a number in xpColor with an icon beside it. It leaves the text's colour
// alone until the fade starts colouring it (from the first frame when there is no freeze).
class PopupXp : public Popup {
public:
    engine::Ref<engine::Image> spriteRenderer;  // the icon; without a picture, the experience star
    engine::Color xpColor{0.3f, 0.8f, 1.f, 1.f};

    PopupXp() = default;
    PopupXp(const PopupXp&) = default;

    void ShowXp(PopupController* controller, const engine::Vector3& position, const std::string& text,
                float time, float freezeTime);

protected:
    void ApplyFade(const engine::Color& color, float alpha) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
