// The scripted player on the training ground: the unit steers like a tank (W/S walk, A/D turn),
// so it turns on the spot towards its target and walks once it faces it.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/autopilot/Autopilot.h"
#include "game/character/Character.h"
#include "game/character/TrainingGround.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/destructibles/Destructible.h"
#include "game/items/InterractibleItem.h"
#include "game/items/ItemController.h"

namespace Mossgrove::Autopilot {

using namespace engine;

namespace {

constexpr float TRAINING_THINK = 0.5f;  // seconds between choices of a target
constexpr float SWING_REACH = 1.7f;     // metres from the unit to a prop it swings at
constexpr float SWING_PERIOD = 0.7f;    // seconds between swings
constexpr float FACING = 25.f;          // degrees off the target within which it walks
constexpr float TURN_FULL = 45.f;       // degrees off at which it turns at full input
constexpr float TURN_LEAST = 0.3f;
constexpr float HOP_CHANCE = 0.04f;  // per choice, a hop for the fun of it
constexpr float STUCK_STEP = 0.15f;  // metres moved between choices below which it is stuck

int Balance() {
    Data::GameData* data = Data::GameData::Instance();
    return data && data->moneyData ? data->moneyData->Money() : 0;
}

// Degrees from the unit's heading to the target, positive clockwise seen from above.
float Bearing(const Transform& unit, const Vector3& target) {
    Vector3 to = target - unit.position();
    to.y = 0.f;
    const Vector3 f = unit.forward();
    const float heading = std::atan2(f.x, f.z);
    float d = (std::atan2(to.x, to.z) - heading) * Mathf::Rad2Deg;
    while (d > 180.f) d -= 360.f;
    while (d < -180.f) d += 360.f;
    return d;
}

}  // namespace

void AutopilotDriver::TrainingTally() {
    const int money = Balance();
    if (money > trainingMoneySeen_) stats.trainingCoins += money - trainingMoneySeen_;
    trainingMoneySeen_ = money;
    if (Game::TrainingGround* g = training_.get()) stats.propsKnocked = trainingPropsBase_ + g->Knocked();
}

void AutopilotDriver::InTraining() {
    if (!training_) {
        training_.Reset(FindObjectOfType<Game::TrainingGround>());
        trainingMoneySeen_ = Balance();
        trainingPropsBase_ = stats.propsKnocked;
        trainingTarget_.Reset();
        if (Game::TrainingGround* g = training_.get(); g && g->unit)
            lastCheckPos_ = g->unit->transform()->position();
    }
    Game::TrainingGround* ground = training_.get();
    Game::Character* unit = ground ? ground->unit.get() : nullptr;
    if (!unit) return;
    TrainingTally();
    const float now = Now();
    Transform& me = *unit->transform();

    // A target: the nearest pickup lying about or prop still standing; pickups count double, so
    // a coin a little farther off still wins over a crate.
    if (now >= nextTrainingThink_ || !trainingTarget_ ||
        !trainingTarget_->gameObject()->activeInHierarchy()) {
        nextTrainingThink_ = now + TRAINING_THINK;
        Transform* best = nullptr;
        float bestScore = 1e9f;
        auto consider = [&](Transform* t, float weight) {
            const float d = glm::length(t->position() - me.position()) * weight;
            if (d < bestScore) {
                bestScore = d;
                best = t;
            }
        };
        for (Game::InterractibleItem* item : FindObjectsOfType<Game::InterractibleItem>())
            if (!item->used) consider(item->transform(), 0.5f);
        for (const Ref<Game::Destructible>& p : ground->props)
            if (Game::Destructible* d = p.get(); d && !d->destroyed) consider(d->transform(), 1.f);
        trainingTarget_.Reset(best);
        fprintf(
            stderr, "t=%.1f at %.1f %.1f %.1f target %s d=%.1f b=%.0f items=%zu grounded=%d jj=%d ja=%d\n",
            now, me.position().x, me.position().y, me.position().z,
            best ? best->gameObject()->name.c_str() : "-",
            best ? glm::length(best->position() - me.position()) : 0.f,
            best ? Bearing(me, best->position()) : 0.f, FindObjectsOfType<Game::InterractibleItem>().size(),
            unit->grounded, unit->justJumped(), unit->justAttacked());

        // Making no headway (a wall, a prop in the way): a hop clears most of it.
        const bool walking = Input::GetAxis("Vertical") > 0.5f;
        if ((walking && glm::length(me.position() - lastCheckPos_) < STUCK_STEP) || Next01() < HOP_CHANCE)
            trainingHopUntil_ = now + 0.1f;
        lastCheckPos_ = me.position();
    }
    Input::SetVirtualButton("Jump", now < trainingHopUntil_);
    Input::SetVirtualButton("Fire1", now < trainingSwingUntil_);

    Transform* target = trainingTarget_.get();
    if (!target) {
        Input::SetVirtualAxis("Horizontal", 0.f);
        Input::SetVirtualAxis("Vertical", 0.f);
        return;
    }
    const float bearing = Bearing(me, target->position());
    const float distance = glm::length(
        Vector3(target->position().x - me.position().x, 0.f, target->position().z - me.position().z));
    const bool prop = target->GetComponent<Game::Destructible>() != nullptr;
    // The unit does not turn below TURN_LEAST of input: small errors get that much.
    const float turn =
        std::abs(bearing) < 3.f ? 0.f : std::max(TURN_LEAST, std::min(std::abs(bearing) / TURN_FULL, 1.f));
    Input::SetVirtualAxis("Horizontal", bearing < 0.f ? -turn : turn);
    // Props are swung at from arm's length; pickups are walked into.
    const bool inReach = prop && distance < SWING_REACH;
    Input::SetVirtualAxis("Vertical", std::abs(bearing) < FACING && !inReach ? 1.f : 0.f);
    if (inReach && std::abs(bearing) < FACING && now >= nextTrainingSwing_) {
        nextTrainingSwing_ = now + SWING_PERIOD;
        trainingSwingUntil_ = now + 0.1f;
    }
}

}  // namespace Mossgrove::Autopilot
