/*
 * Runs the wait as a coroutine and keeps its handle so that OnDisable can stop it before the whole
 * object is destroyed.
 */
#include "game/utils/TimeDestroyer.h"

#include "engine/core/Engine.h"

namespace Mossgrove::Utils {

void TimeDestroyer::OnEnable() {
    wait_ = StartCoroutine(DestroyLater());
}

void TimeDestroyer::OnDisable() {
    if (wait_) StopCoroutine(wait_);
    wait_ = {};
}

engine::Routine TimeDestroyer::DestroyLater() {
    co_await engine::Seconds(destroyTime);
    engine::Destroy(gameObject());
}

}  // namespace Mossgrove::Utils
