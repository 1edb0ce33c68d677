/*
 * Turns a hit or a Destroyer's touch into a physical knock: Interract makes sure there is a body,
 * handles the first knock's score, event and effect, then plays a sound and applies the impulse.
 * ResetObject later returns the effect to its pool and removes the body. The static helpers hold
 * no state, and Destroyer shares them.
 */
#include "game/destructibles/Destructible.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameState.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Game {

using engine::Vector3;

Vector3 Destructible::KnockImpulse(const Vector3& from, const Vector3& to, float force) {
    // From (0,0,0) to (3,2,0) the lifted offset is (3,4,0), of length 5, so a force of 300 gives
    // (180,240,0). Equal points give a push straight up; only a `from` at the lifted point itself
    // gives zero, which avoids normalizing a zero vector.
    const Vector3 d = to + Vector3(0.f, LIFT, 0.f) - from;
    // The engine's "same point": within 1e-5 along the line.
    if (glm::dot(d, d) < 1e-10f) return Vector3(0.f);
    return glm::normalize(d) * force;
}

void Destructible::PlayKnockSound(const std::vector<std::string>& sounds) {
    Sound::SoundController* sound = Sound::SoundController::Instance();
    // `sounds` must hold at least one name, since the index is used unchecked.
    const std::string& name =
        sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
    const float volume = engine::Random::Range(0.8f, 1.2f);
    const float pitch = engine::Random::Range(0.8f, 1.2f);
    if (sound) sound->Play(name, volume, pitch);
}

engine::Rigidbody* Destructible::BodyOf(engine::GameObject* go) {
    // A body already present keeps its own mass.
    if (auto* body = go->GetComponent<engine::Rigidbody>()) return body;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(BODY_MASS);
    return body;
}

void Destructible::GetHit(IDamagable* damager, float /*damage*/) {
    engine::Transform* from = damager ? damager->Position() : nullptr;
    // With no damager or no position, the prop's own position stands in, and the knock goes
    // straight up.
    Interract(from ? from->position() : transform()->position(), HIT_FORCE);
}

void Destructible::Interract(const Vector3& destroyerPosition, float force) {
    rb.Reset(BodyOf(gameObject()));
    if (destroyed) {
        StartCoroutine(ResetObject(RESET_DELAY, {}));
    } else {
        // Set before the score and the event, so a Knocked handler that knocks this prop again
        // takes the repeat branch and cannot score twice.
        destroyed = true;
        if (GameState* state = GameState::instance.get()) state->AddScores(SCORE);
        Knocked.Invoke(gameObject()->name);
        if (!fxName.empty()) {
            engine::GameObject* fx = nullptr;
            if (engine::ObjectPool::Instance().Has(fxName))
                fx = engine::ObjectPool::Instance().Acquire(fxName, transform()->position(),
                                                            engine::Quat::identity());
            // Without the effect the prop still settles again.
            StartCoroutine(ResetObject(RESET_DELAY, engine::Ref<engine::GameObject>(fx)));
        }
    }
    PlayKnockSound(Sounds);
    rb->AddForce(KnockImpulse(destroyerPosition, transform()->position(), force), engine::ForceMode::Impulse);
}

engine::Routine Destructible::ResetObject(float time, engine::Ref<engine::GameObject> fx) {
    co_await engine::Seconds(time);
    if (engine::GameObject* go = fx.get()) engine::ObjectPool::Instance().Release(go);
    // `rb` is read after the wait, and timers of repeated knocks can overlap, so the body may
    // already be gone or about to go.
    if (engine::Rigidbody* body = rb.get(); body && !body->destroyRequested()) engine::Destroy(body);
}

}  // namespace Mossgrove::Game
