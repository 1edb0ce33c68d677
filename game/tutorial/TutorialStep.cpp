#include "game/tutorial/TutorialStep.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/messages/GameMessage.h"

namespace Mossgrove::Game {

namespace {
void CollectImages(engine::Transform* t, std::vector<ChangeParent::ImageState>& out) {
    if (auto* image = t->GetComponent<engine::Image>())
        out.push_back({engine::Ref<engine::Image>(image), image->raycastTarget});
    for (engine::Transform* c : t->children()) CollectImages(c, out);
}
}  // namespace

void ChangeParent::MakeClickable(bool clickable) {
    for (ImageState& s : imageStates)
        if (engine::Image* image = s.image.get()) image->raycastTarget = clickable ? s.raycastTarget : false;
}

void TutorialStep::StartStep(GameMessage* m) {
    message.Reset(m);
    if (engine::GameObject* pulse = scaleObj.get()) {
        pulsedWasHidden = !pulse->activeSelf();
        pulse->SetActive(true);
        engine::Transform* t = pulse->transform();
        engine::Ref<engine::Transform> back(t);
        engine::Tween::Scale(t, engine::Vector3(PULSE_SCALE, PULSE_SCALE, 1.f), PULSE_SECONDS)
            ->SetEase(engine::Ease::OutElastic)
            ->SetLoops(PULSE_LOOPS)
            ->SetUpdate(timeIndependent)
            ->OnComplete([back] {
                if (engine::Transform* b = back.get()) b->SetLocalScale(engine::Vector3(1.f));
            });
    }
    for (auto& go : setActiveElements)
        if (engine::GameObject* g = go.get()) g->SetActive(true);
    for (auto& go : setInActiveElements)
        if (engine::GameObject* g = go.get()) g->SetActive(false);
    if (engine::GameObject* lifted = objOnFirstPlane.get(); lifted && m && m->messageObject) {
        engine::Transform* t = lifted->transform();
        changedObj.parent.Reset(t->parent());
        changedObj.indexInParent = t->GetSiblingIndex();
        changedObj.imageStates.clear();
        CollectImages(t, changedObj.imageStates);
        changedObj.MakeClickable(clickable);
        // Index 1: over the window's dimmed backdrop, under its panel.
        t->SetParent(m->messageObject->transform(), false);
        t->SetSiblingIndex(1);
    }
    if (m) {
        m->ShowWithPause(localizationMessage, shortLocalizationMessage);
        if (changeShortMessagePos) m->ChangeShortMessagePosition(shortMessageHeight);
    }
}

void TutorialStep::EndStep() {
    if (engine::GameObject* pulse = scaleObj.get(); pulse && pulsedWasHidden) pulse->SetActive(false);
    pulsedWasHidden = false;
    engine::GameObject* lifted = objOnFirstPlane.get();
    if (!lifted) return;
    if (!clickable) changedObj.MakeClickable(true);
    if (engine::Transform* parent = changedObj.parent.get()) {
        lifted->transform()->SetParent(parent, false);
        lifted->transform()->SetSiblingIndex(changedObj.indexInParent);
    }
}

}  // namespace Mossgrove::Game
