/*
 * Sizes root canvases to the screen and computes how many pixels one canvas unit takes. Enabling a
 * canvas registers it with UISystem and, if it is a root, applies the screen size at once;
 * ApplyScreen takes the scale from a CanvasScaler on the same object, or 1 without one. Disabling
 * unregisters it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() : UIBehaviour(kCanvas) {}

// Starts at the parent, so a canvas does not find itself. Inactive or disabled canvases above do
// not count, so switching off an outer canvas can turn a nested one into a root.
bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent()) {
        for (Canvas* c : p->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return false;
    }
    return true;
}

void Canvas::ApplyScreen(Vector2 screen) {
    screen = glm::max(screen, Vector2(1.f));
    auto* scaler = GetComponent<CanvasScaler>();
    float s = scaler ? scaler->ComputeScale(screen) : 1.f;
    // The negated test also catches NaN; the screen size is divided by s below.
    if (!(s > 0.f) || !std::isfinite(s)) s = 1.f;
    scaleFactor_ = s;
    RectTransform* rt = rectTransform();
    Vector2 size = screen / s;
    if (rt->anchorMin() != Vector2(0.f) || rt->anchorMax() != Vector2(0.f))
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    if (rt->pivot() != Vector2(0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Transform* t = transform();
    Vector3 scale(s, s, 1.f);
    if (!t->parent()) {
        rt->SetAnchoredPosition(screen * 0.5f);
        if (t->localScale() != scale) t->SetLocalScale(scale);
    } else {
        // Under a 3D object the overlay still sits on the screen.
        t->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
        rt->SyncWithTransform(UIRect{});
        // Divides out the parent's scale: with s = 1.5 under a parent scaled by 2, the local scale
        // is 0.75. A zero axis cannot be divided out and takes s itself.
        Vector3 ps = t->parent()->lossyScale();
        t->SetLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1.f});
    }
}

void Canvas::ForceUpdateCanvases() {
    UISystem::Get().UpdateLayout();
}

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    UISystem& ui = UISystem::Get();
    ui.RegisterCanvas(this);
    if (isRootCanvas()) ApplyScreen(ui.screenSize());
}

void Canvas::OnDisable() {
    UIBehaviour::OnDisable();
    if (auto* ui = UISystem::Find()) ui->UnregisterCanvas(this);
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // Reference 800x600 on a 1600x600 screen gives w = 1 and h = 0, so a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
}

}  // namespace engine
