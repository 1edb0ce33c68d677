#include "game/hud/DamageFlash.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"
#include "game/settings/AccessibilitySettings.h"

namespace Mossgrove::Game {

namespace {
const engine::Color kFlashColor{0.9f, 0.05f, 0.04f, 1.f};

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}
}  // namespace

std::shared_ptr<engine::Texture2D> DamageFlash::VignetteTexture() {
    static const std::shared_ptr<engine::Texture2D> texture = [] {
        constexpr int W = 128, H = 72;
        auto t = std::make_shared<engine::Texture2D>(W, H, false);
        t->name = "Vignette";
        t->wrapMode = engine::TextureWrapMode::Clamp;
        std::vector<engine::Color> pixels(static_cast<std::size_t>(W * H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Distance from the centre as a fraction of the way to the edge (1 at the edge's
                // middle, about 1.4 in the corners), so the glow hugs every edge of a wide screen.
                const float u = (static_cast<float>(x) + 0.5f) / W * 2.f - 1.f;
                const float v = (static_cast<float>(y) + 0.5f) / H * 2.f - 1.f;
                const float a = SmoothStep(0.72f, 1.38f, std::sqrt(u * u + v * v));
                pixels[static_cast<std::size_t>(y * W + x)] = engine::Color(1.f, 1.f, 1.f, a);
            }
        t->SetPixels(pixels);
        t->Apply(false);
        return t;
    }();
    return texture;
}

DamageFlash* DamageFlash::Create(engine::Transform* parent, Player* player) {
    engine::Image* image =
        engine::DefaultControls::CreateImage(parent, "Damage Flash", {100.f, 100.f},
                                             engine::Color(kFlashColor.r, kFlashColor.g, kFlashColor.b, 0.f));
    image->rectTransform()->Stretch();
    image->raycastTarget = false;
    image->texture = VignetteTexture();
    image->transform()->SetAsFirstSibling();
    auto* flash = image->gameObject()->AddComponent<DamageFlash>();
    flash->vignette.Reset(image);
    flash->player.Reset(player);
    // Switched off and on so it subscribes with its player set.
    flash->SetEnabled(false);
    flash->SetEnabled(true);
    return flash;
}

void DamageFlash::RemapReferences(const engine::CloneMap& map) {
    map.Remap(vignette);
    map.Remap(player);
}

void DamageFlash::OnEnable() {
    subscribed_ = player;
    if (Player* p = subscribed_.get()) {
        lastHealth_ = p->Health();
        p->HealthChanged.Add(this, &DamageFlash::OnHealthChanged);
    }
    Apply();
}

void DamageFlash::OnDisable() {
    if (Player* p = subscribed_.get()) p->HealthChanged.Remove(this, &DamageFlash::OnHealthChanged);
    subscribed_.Reset();
    flashing_ = false;
    Apply();
}

void DamageFlash::OnHealthChanged() {
    const Player* p = subscribed_.get();
    if (!p) return;
    const float health = p->Health();
    // Only a loss flashes: healing, eating and the refill of a new life do not.
    if (health < lastHealth_) {
        flashing_ = true;
        startedAt_ = engine::Time::unscaledTime;
        const auto access = Settings::AccessibilitySettings::Load();
        gentle_ = access.reduceFlashes;
        strength_ = access.flashStrength();
    }
    lastHealth_ = health;
    Apply();
}

float DamageFlash::Alpha() const {
    if (!flashing_) return 0.f;
    const float t = fadeSeconds > 0.f ? (engine::Time::unscaledTime - startedAt_) / fadeSeconds : 1.f;
    if (!gentle_) return peakAlpha * std::clamp(1.f - t, 0.f, 1.f);
    // Reduced: weaker, and it swells in over the first quarter instead of striking.
    constexpr float RISE = 0.25f;
    const float shape = t < RISE ? t / RISE : 1.f - (t - RISE) / (1.f - RISE);
    return peakAlpha * strength_ * std::clamp(shape, 0.f, 1.f);
}

void DamageFlash::Update() {
    if (flashing_) Apply();
}

void DamageFlash::Apply() {
    const float a = Alpha();
    // A gentle flash starts from nothing: only the end of its fade ends it.
    if (flashing_ && a <= 0.f && (!gentle_ || engine::Time::unscaledTime - startedAt_ >= fadeSeconds))
        flashing_ = false;
    if (engine::Image* image = vignette.get()) image->color.a = a;
}

}  // namespace Mossgrove::Game
