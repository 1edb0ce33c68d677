/*
 * Wraps GPU textures for the interface and works out which part of a texture a sprite covers.
 * FromHandle hides a handle callback behind the UITexture interface. A sprite's size and texture
 * coordinates are computed from its rectangle and texture on each call, with the whole texture as
 * the fallback.
 */
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
// Stores the callback instead of its result, so a re-created texture is picked up on the next
// call. keep_ is never read; it only ties the owner's lifetime to this wrapper.
class HandleTexture final : public UITexture {
public:
    HandleTexture(std::function<std::uintptr_t()> h, int w, int ht, bool flip,
                  std::shared_ptr<const void> keep)
        : handle_(std::move(h)), w_(w), h_(ht), flip_(flip), keep_(std::move(keep)) {}
    // Calling an empty std::function would throw, so a missing callback reports handle 0.
    std::uintptr_t nativeHandle() const override { return handle_ ? handle_() : 0; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    bool flipY() const override { return flip_; }

private:
    std::function<std::uintptr_t()> handle_;
    int w_, h_;
    bool flip_;
    std::shared_ptr<const void> keep_;
};
}  // namespace

std::shared_ptr<UITexture> UITexture::FromHandle(std::function<std::uintptr_t()> handle, int width,
                                                 int height, bool flipY,
                                                 std::shared_ptr<const void> keepAlive) {
    return std::make_shared<HandleTexture>(std::move(handle), width, height, flipY, std::move(keepAlive));
}

std::shared_ptr<Sprite> Sprite::Create(TextureRef texture, UIRect rect, Vector4 border, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->textureRect = rect;
    s->border = border;
    s->name = std::move(name);
    return s;
}

// A region needs both sides positive to count; otherwise the texture's size is used, or zero
// without a texture.
Vector2 Sprite::size() const {
    if (textureRect.width > 0 && textureRect.height > 0) return textureRect.size();
    if (texture) return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return {0.f, 0.f};
}

// A region starting at x = 64 in a texture 256 wide gives u = 0.25. The fallbacks here and in
// uvMax, (0, 0) and (1, 1), together cover the whole texture and avoid dividing by a zero size.
Vector2 Sprite::uvMin() const {
    if (!texture || textureRect.width <= 0 || texture->width() <= 0 || texture->height() <= 0)
        return {0.f, 0.f};
    return {textureRect.x / texture->width(), textureRect.y / texture->height()};
}

Vector2 Sprite::uvMax() const {
    if (!texture || textureRect.width <= 0 || texture->width() <= 0 || texture->height() <= 0)
        return {1.f, 1.f};
    return {textureRect.xMax() / texture->width(), textureRect.yMax() / texture->height()};
}

}  // namespace engine
