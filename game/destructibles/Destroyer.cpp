/*
 * Reacts to a tagged object entering the trigger by passing the knock to its Destructible
 * component, or, if it has none, by scoring, pushing and sounding the knock here with
 * Destructible's static helpers and starting a timer that removes the body.
 */
#include "game/destructibles/Destroyer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/destructibles/Destructible.h"
#include "game/flow/GameState.h"

namespace Mossgrove::Game {

void Destroyer::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    // This is a substring match, so a longer tag that contains the word passes too.
    if (go->tag.find(interractionTag) == std::string::npos) return;
    const engine::Vector3 from = transform()->position();
    if (auto* prop = go->GetComponent<Destructible>()) {
        prop->Interract(from, explosionForce);
        return;
    }
    if (GameState* state = GameState::instance.get()) state->AddScores(DEFAULT_SCORE);
    engine::Rigidbody* body = Destructible::BodyOf(go);
    body->AddForce(Destructible::KnockImpulse(from, go->transform()->position(), explosionForce),
                   engine::ForceMode::Impulse);
    Destructible::PlayKnockSound(Sounds);
    StartCoroutine(RemoveBodyAfter(engine::Ref<engine::Rigidbody>(body), DEFAULT_PHYSICAL_TIME));
}

engine::Routine Destroyer::RemoveBodyAfter(engine::Ref<engine::Rigidbody> body, float seconds) {
    co_await engine::Seconds(seconds);
    // Several touches can leave several timers on one body; the check keeps a later one from
    // destroying it twice.
    if (engine::Rigidbody* b = body.get(); b && !b->destroyRequested()) engine::Destroy(b);
}

}  // namespace Mossgrove::Game
