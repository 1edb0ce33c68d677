#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A texture as the interface draws it: a GPU handle looked up at draw time (a render texture
// may be re-created) and a size in pixels. A handle of 0 draws the element as a plain colour,
// which is also what happens headless.
class UITexture {
public:
    virtual ~UITexture() = default;
    virtual std::uintptr_t nativeHandle() const = 0;  // OpenGL texture name
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Textures stored bottom row first (render targets) are drawn flipped.
    virtual bool flipY() const { return false; }

    // Wraps any texture: handle() is asked each frame; keepAlive holds the owner.
    static std::shared_ptr<UITexture> FromHandle(std::function<std::uintptr_t()> handle, int width,
                                                 int height, bool flipY = false,
                                                 std::shared_ptr<const void> keepAlive = {});
};

// Any engine texture with an OpenGL name (render textures, 2D textures): GetNativeTexturePtr(),
// width(), height(). Such textures keep their bottom row first, as OpenGL does.
template <class T>
concept GpuTextureLike = requires(T& t) {
    { t.GetNativeTexturePtr() } -> std::convertible_to<std::uintptr_t>;
    { t.width() } -> std::convertible_to<int>;
    { t.height() } -> std::convertible_to<int>;
};

// The texture field of images: holds a UITexture or adapts an engine texture, so
// `rawImage->texture = camera->targetTexture;` works as written.
class TextureRef {
public:
    TextureRef() = default;
    TextureRef(std::nullptr_t) {}
    TextureRef(std::shared_ptr<UITexture> t) : impl_(std::move(t)), source_(impl_.get()) {}
    template <GpuTextureLike T>
    TextureRef(std::shared_ptr<T> t) : source_(t.get()) {
        if (t) impl_ = std::make_shared<Adapter<T>>(std::move(t));
    }

    UITexture* get() const { return impl_.get(); }
    UITexture* operator->() const { return impl_.get(); }
    explicit operator bool() const { return static_cast<bool>(impl_); }
    // The object it was made from: compares equal to the texture that was assigned.
    const void* source() const { return source_; }
    template <class T>
    bool operator==(const std::shared_ptr<T>& t) const {
        return source_ == static_cast<const void*>(t.get());
    }
    bool operator==(std::nullptr_t) const { return !impl_; }

private:
    template <class T>
    class Adapter final : public UITexture {
    public:
        explicit Adapter(std::shared_ptr<T> t) : t_(std::move(t)) {}
        std::uintptr_t nativeHandle() const override {
            return static_cast<std::uintptr_t>(t_->GetNativeTexturePtr());
        }
        int width() const override { return t_->width(); }
        int height() const override { return t_->height(); }
        bool flipY() const override { return true; }

    private:
        std::shared_ptr<T> t_;
    };
    std::shared_ptr<UITexture> impl_;
    const void* source_ = nullptr;
};

// A region of a texture with optional nine-slice borders.
struct Sprite {
    std::string name;
    TextureRef texture;
    UIRect textureRect;           // pixels from the image's top-left; empty means the whole texture
    Vector4 border{0, 0, 0, 0};   // pixels: left, bottom, right, top (for sliced images)
    float pixelsPerUnit = 100.f;  // with the canvas's 100 reference pixels per unit, 1 pixel = 1 unit

    static std::shared_ptr<Sprite> Create(TextureRef texture, UIRect rect = {}, Vector4 border = {0, 0, 0, 0},
                                          std::string name = {});
    Vector2 size() const;  // pixels
    // Texture coordinates of the region: min and max, 0..1, v down the image.
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};

}  // namespace engine
