#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Texture2D;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

class Player;

// A short red glow at the screen's edges whenever the player loses health, so a bite from
// behind or off screen is felt. It fades on real time: a hit that ends in a pausing window
// (death) still clears.
class DamageFlash : public engine::Behaviour {
public:
    engine::Ref<engine::Image> vignette;  // full screen; its colour's alpha is the flash
    engine::Ref<Player> player;
    float fadeSeconds = 0.6f;  // real seconds from full to gone
    float peakAlpha = 0.7f;

    DamageFlash() = default;
    DamageFlash(const DamageFlash& o)
        : Behaviour(o),
          vignette(o.vignette),
          player(o.player),
          fadeSeconds(o.fadeSeconds),
          peakAlpha(o.peakAlpha) {}

    // The flash's strength now, 0 (none) to peakAlpha.
    float Alpha() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // White, transparent in the middle and opaque towards the edges and corners; tinted by the
    // image's colour. Made once.
    static std::shared_ptr<engine::Texture2D> VignetteTexture();
    // A full-screen vignette behind everything else under `parent` (a HUD root), with the flash
    // on it following `player`.
    static DamageFlash* Create(engine::Transform* parent, Player* player);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnHealthChanged();
    void Apply();

    engine::Ref<Player> subscribed_;
    float lastHealth_ = 0.f;
    float startedAt_ = 0.f;  // unscaled time of the last hit
    bool flashing_ = false;
    // The hit came with "reduce camera shake and flashes" on: weaker and swelling in.
    bool gentle_ = false;
    float strength_ = 1.f;
};

}  // namespace Mossgrove::Game
