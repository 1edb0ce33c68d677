#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

enum class ParticleShape { Sphere, Hemisphere, Cone };

struct Particle {
    Vector3 position{0.f};  // world
    Vector3 velocity{0.f};  // world units per second
    float age = 0.f;        // seconds
    float lifetime = 1.f;
    float size = 1.f;
    Color color = Color::white();
};

// Coloured soft billboards emitted from a small shape on this object, simulated in world space
// on game time (they freeze while the game is paused). Each colour fades from startColor to
// endColor over a particle's life.
class ParticleSystem final : public Behaviour {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    float duration = 5.f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.5f;  // seconds
    float startSpeed = 1.5f;     // world units per second
    float startSize = 0.25f;     // world units
    float endSizeMultiplier = 1.f;
    Color startColor = Color::white();
    Color endColor{1.f, 1.f, 1.f, 0.f};
    float gravityModifier = 0.f;  // × 9.81 downwards
    int maxParticles = 200;
    float rateOverTime = 10.f;  // particles per second while emitting
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.2f;  // world units
    float coneAngle = 20.f;    // degrees around +Z of the object
    MaterialPtr material;      // optional tint ("_Color"); drawn with the "Particles" look

    void Play();
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Runs the system forward by t seconds at once (warm-up).
    void Simulate(float t);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || time_ < duration); }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    Bounds bounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Step(float dt);
    float Rand();  // 0..1, its own stream so effects never shift the game's random sequence

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.f;
    float emitDebt_ = 0.f;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
