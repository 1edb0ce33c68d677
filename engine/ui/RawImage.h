#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Shows any texture as it is, for example a render texture a camera draws into.
class RawImage : public Graphic {
public:
    TextureRef texture;
    UIRect uvRect{0.f, 0.f, 1.f, 1.f};  // the part of the texture shown (0..1, y up like the image)

    RawImage() = default;
    RawImage(const RawImage&) = default;

    void Populate(UIPainter& painter, const UIElementState& element) const override;
    void SetNativeSize() override;
};

}  // namespace engine
