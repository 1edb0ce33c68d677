/*
 * Ties a spot in the den to its record in the home data by name and passes the player's steps on
 * and off it to the controller on the parent. Start must have run first, since the trigger
 * handlers do nothing until the record is found. The controller calls Bought back once a purchase
 * goes through, which swaps the models without a reload.
 */
#include "game/home/ImprovementObject.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/data/GameData.h"
#include "game/home/HomeData.h"
#include "game/home/ImprovementController.h"

namespace Mossgrove::Data::Home {

namespace {
// A substring test, case-sensitive: a tag such as "PlayerBody" would pass too.
bool IsPlayer(const engine::Collider& c) {
    return c.gameObject()->tag.find("Player") != std::string::npos;
}
}  // namespace

void ImprovementObject::Start() {
    if (engine::Transform* parent = transform()->parent())
        controller.Reset(parent->GetComponent<ImprovementController>());
    improvement = nullptr;
    if (Data::GameData* registry = Data::GameData::Instance(); registry && registry->homeData)
        for (Improvement& i : registry->homeData->improvements)
            if (i.name == improvementName) {
                // Points at the registry's own entry, so the bought flag set by Purchase is the
                // one read here. The first match wins if a name occurs twice.
                improvement = &i;
                break;
            }
    if (engine::GameObject* f = fenceModel.get()) f->SetActive(false);
    if (engine::GameObject* m = improvementModel.get()) m->SetActive(false);
    // With no matching record the spot stays empty, both models hidden.
    if (!improvement) return;
    if (improvement->bought) {
        if (engine::GameObject* m = improvementModel.get()) m->SetActive(true);
    } else if (engine::GameObject* f = fenceModel.get()) {
        f->SetActive(true);
    }
}

void ImprovementObject::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || !improvement) return;
    if (ImprovementController* c = controller.get()) c->ShowImprovement(*improvement, *this);
}

void ImprovementObject::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other) || !improvement) return;
    if (ImprovementController* c = controller.get()) c->HideImprovement(*improvement);
}

void ImprovementObject::Bought() {
    if (engine::GameObject* f = fenceModel.get()) f->SetActive(false);
    if (engine::GameObject* m = improvementModel.get()) m->SetActive(true);
}

}  // namespace Mossgrove::Data::Home
