/*
 * Spawns, moves and expires particles held in world space. Update() and Simulate() both advance
 * through Step(), which ages the live particles first and then turns the emission rate into whole
 * counts for Emit(). Enabling and disabling add the system to the RenderSystem and take it out
 * again.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Copies the settings only: the new system starts stopped, with no particles and its clock at
// zero.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      endSizeMultiplier(o.endSizeMultiplier),
      startColor(o.startColor),
      endColor(o.endColor),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      rateOverTime(o.rateOverTime),
      shape(o.shape),
      shapeRadius(o.shapeRadius),
      coneAngle(o.coneAngle),
      material(o.material) {}

float ParticleSystem::Rand() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
    // Multiplying by an odd constant keeps different ids different in 32 bits, so each instance
    // gets its own sequence.
    rng_ = 0x9E3779B9u ^ (static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u);
}

void ParticleSystem::OnEnable() {
    Engine::Current().GetSubsystem<RenderSystem>().Register(*this);
    // Disabling leaves playing_ set, so a system enabled again carries on from where it was.
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* rs = e->FindSubsystem<RenderSystem>()) rs->Unregister(*this);
}

void ParticleSystem::Play() {
    // Calling this while already playing does not restart the cycle.
    if (!playing_) {
        time_ = 0.f;
        emitDebt_ = 0.f;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

// Requests beyond maxParticles are dropped: with 195 of 200 alive, Emit(10) adds 5.
void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rot = t->rotation();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vector3 dir;
        Vector3 offset;
        if (shape == ParticleShape::Cone) {
            float a = Rand() * 2.f * Mathf::PI;
            // The square root spreads directions evenly over the cone's cross-section instead of
            // crowding the middle. The offset below reuses the angle a, so particles fly outwards
            // from where they start.
            float spread = std::tan(coneAngle * Mathf::Deg2Rad) * std::sqrt(Rand());
            dir = Vec3::Normalized(Vector3(std::cos(a) * spread, std::sin(a) * spread, 1.f));
            float r = shapeRadius * std::sqrt(Rand());
            offset = Vector3(std::cos(a) * r, std::sin(a) * r, 0.f);
        } else {
            // Uniform direction on the sphere (upper half for the hemisphere, along +Y).
            float z = Rand() * 2.f - 1.f, a = Rand() * 2.f * Mathf::PI, s = std::sqrt(1.f - z * z);
            // Bands of equal height on a sphere have equal area, so a uniform z covers it evenly.
            dir = Vector3(s * std::cos(a), z, s * std::sin(a));
            if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
            offset = dir * shapeRadius * Rand();
        }
        Particle p;
        p.position = origin + rot * offset;
        p.velocity = rot * dir * startSpeed;
        // Varies the lifetime by 20 percent either way, 1.5 giving 1.2 to 1.8. The lower limit
        // keeps Step() from dividing by zero.
        p.lifetime = std::max(startLifetime * (0.8f + 0.4f * Rand()), 1e-3f);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.f) return;
    const Vector3 gravity(0.f, -9.81f * gravityModifier, 0.f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float k = Mathf::Clamp01(p.age / p.lifetime);
        p.color = Color::Lerp(startColor, endColor, k);
        p.size = startSize * Mathf::LerpUnclamped(1.f, endSizeMultiplier, k);
    }
    // Expiring before emitting frees places under maxParticles for this step's new particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    if (isEmitting()) {
        // Carries the fraction over: 10 per second at 60 steps per second adds 0.167 a step, so
        // about every sixth step emits one.
        emitDebt_ += rateOverTime * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    time_ += dt;
    // Subtracting keeps the overshoot, so 5.02 of 5 seconds becomes 0.02.
    if (loop && time_ >= duration) time_ -= duration;
    // A one-shot system plays until its last particle is gone.
    if (!loop && time_ >= duration && particles_.empty()) playing_ = false;
}

// Slices of at most 1/30 s keep the motion close to that of normal play; 0.05 s runs as 0.033 and
// 0.017.
void ParticleSystem::Simulate(float t) {
    const float step = 1.f / 30.f;
    for (; t > 0.f; t -= step) Step(std::min(step, t));
}

void ParticleSystem::Update() {
    Step(Time::deltaTime);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Bounds(transform()->position(), Vector3(0.f));
    Bounds b(particles_[0].position, Vector3(0.f));
    float size = 0.f;
    for (auto& p : particles_) {
        b.Encapsulate(p.position);
        size = std::max(size, p.size);
    }
    // The box so far holds only positions, so it grows by the largest particle size.
    b.Expand(size);
    return b;
}

}  // namespace engine
