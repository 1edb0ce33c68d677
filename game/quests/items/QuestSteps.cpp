/*
 * Links one group of prints to its trail. The controller calls Init to hand itself over and reset
 * the colour, and uses EnableTarget to switch the arrow; a player entry then travels back through
 * Entered.
 */
#include "game/quests/items/QuestSteps.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/quests/arrow/IArrowTarget.h"
#include "game/quests/items/QuestStepsController.h"

namespace Mossgrove::Quests {

void QuestSteps::RemapReferences(const engine::CloneMap& map) {
    for (auto& s : steps) map.Remap(s);
    map.Remap(arrowTarget);
    map.Remap(controller);
}

void QuestSteps::Init(QuestStepsController& stepsController) {
    controller.Reset(&stepsController);
    // Replaces whatever arrow target was set beforehand with the one on this object.
    arrowTarget.Reset(GetComponent<IArrowTarget>());
    Paint(startColor);
}

void QuestSteps::EnableTarget(bool enable) {
    if (IArrowTarget* t = arrowTarget.get()) t->SetIsActive(enable);
}

void QuestSteps::Paint(const engine::Color& color) {
    for (const auto& s : steps)
        if (engine::SpriteRenderer* sprite = s.get()) sprite->color = color;
}

void QuestSteps::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    if (QuestStepsController* c = controller.get()) c->Entered(*this);
    // Painting does not depend on the controller, so the prints light up even when that reference
    // is empty.
    Paint(enteredColor);
}

}  // namespace Mossgrove::Quests
