/*
 * Changes the interface for one tutorial step and undoes part of it afterwards. StartStep works in
 * order: it starts the pulse, shows and hides the listed elements, lifts one into the message
 * window and then shows the message. On the way it records the lifted element's old parent,
 * position and raycast flags, and whether the pulsed element was hidden. EndStep restores from
 * that record, so it must be called on the same object that was started.
 */
#include "game/tutorial/TutorialStep.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/messages/GameMessage.h"

namespace Mossgrove::Game {

namespace {
void CollectImages(engine::Transform* t, std::vector<ChangeParent::ImageState>& out) {
    if (auto* image = t->GetComponent<engine::Image>())
        out.push_back({engine::Ref<engine::Image>(image), image->raycastTarget});
    for (engine::Transform* c : t->children()) CollectImages(c, out);
}
// The farthest the pulse's ease carries past its end value, as a share of the change.
float PulseOvershoot() {
    // Starts at 1, so an ease that never passes its end value gives 1; the curve is sampled at 200
    // even points.
    float peak = 1.f;
    for (int i = 1; i <= 200; ++i)
        peak = std::max(peak, engine::Evaluate(engine::Ease::OutElastic, static_cast<float>(i) / 200.f));
    return peak;
}

// `r` grown by `scale` about the screen point `pivot`.
engine::UIRect ScaledAbout(const engine::UIRect& r, engine::Vector2 pivot, float scale) {
    const engine::Vector2 min = pivot + (r.min() - pivot) * scale;
    const engine::Vector2 max = pivot + (r.max() - pivot) * scale;
    return engine::UIRect::MinMax(min, max);
}
}  // namespace

float TutorialStep::PulseScaleFor(const engine::GameObject& pulse) {
    const auto* rect = pulse.GetComponent<engine::RectTransform>();
    engine::Transform* parent = pulse.transform()->parent();
    if (!rect || !parent) return PULSE_SCALE;
    const engine::UIRect own = rect->worldRect();
    // The pivot is the point that scaling leaves in place: an element 200 wide that starts at x =
    // 100 with pivot 0.5 grows about x = 200.
    const engine::Vector2 pivot = own.min() + own.size() * rect->pivot();
    std::vector<engine::UIRect> neighbours;
    for (engine::Transform* c : parent->children()) {
        if (c == pulse.transform() || !c->gameObject()->activeInHierarchy()) continue;
        const auto* r = c->GetComponent<engine::RectTransform>();
        if (!r) continue;
        engine::UIRect n = r->worldRect();
        // Grown by the clearance so touching it counts; one already under the element (a
        // backdrop, a frame) is no neighbour.
        n = engine::UIRect(n.x - PULSE_CLEARANCE, n.y - PULSE_CLEARANCE, n.width + 2.f * PULSE_CLEARANCE,
                           n.height + 2.f * PULSE_CLEARANCE);
        if (!n.Overlaps(own)) neighbours.push_back(n);
    }
    const float overshoot = PulseOvershoot();
    auto clear = [&](float scale) {
        // Tests the widest moment of the spring, not the size it settles at: with an overshoot of
        // 1.3, say, a scale of 1.1 is tested as 1 + 0.1 * 1.3 = 1.13.
        const engine::UIRect grown = ScaledAbout(own, pivot, 1.f + (scale - 1.f) * overshoot);
        for (const engine::UIRect& n : neighbours)
            if (grown.Overlaps(n)) return false;
        return true;
    };
    if (clear(PULSE_SCALE)) return PULSE_SCALE;
    // Bisection: lo stays at a scale that clears the neighbours and hi at one that does not. Scale
    // 1 clears, because rectangles that already overlap were left out above. After 24 halvings the
    // range of 0.1 is narrower than a float near 1 can resolve, and lo is returned as the side
    // that fits.
    float lo = 1.f, hi = PULSE_SCALE;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (clear(mid) ? lo : hi) = mid;
    }
    return lo;
}

// True gives each image back its recorded flag, so one that took no clicks before still takes
// none.
void ChangeParent::MakeClickable(bool clickable) {
    for (ImageState& s : imageStates)
        if (engine::Image* image = s.image.get()) image->raycastTarget = clickable ? s.raycastTarget : false;
}

void TutorialStep::StartStep(GameMessage* m) {
    message.Reset(m);
    if (engine::GameObject* pulse = scaleObj.get()) {
        // Read before the element is switched on, which would wipe out the answer.
        pulsedWasHidden = !pulse->activeSelf();
        pulse->SetActive(true);
        engine::Transform* t = pulse->transform();
        engine::Ref<engine::Transform> back(t);
        // Measured here, before the element is lifted out from among its neighbours.
        const float scale = PulseScaleFor(*pulse);
        engine::Tween::Scale(t, engine::Vector3(scale, scale, 1.f), PULSE_SECONDS)
            ->SetEase(engine::Ease::OutElastic)
            ->SetLoops(PULSE_LOOPS)
            ->SetUpdate(timeIndependent)
            ->OnComplete([back] {
                // The scale goes back to 1 and not to a recorded value, so a pulsed element should
                // be one that normally stands at scale 1.
                if (engine::Transform* b = back.get()) b->SetLocalScale(engine::Vector3(1.f));
            });
    }
    for (auto& go : setActiveElements)
        if (engine::GameObject* g = go.get()) g->SetActive(true);
    // Runs after the pulse and the show list, so an element named in both lists ends up hidden.
    for (auto& go : setInActiveElements)
        if (engine::GameObject* g = go.get()) g->SetActive(false);
    if (engine::GameObject* lifted = objOnFirstPlane.get(); lifted && m && m->messageObject) {
        engine::Transform* t = lifted->transform();
        // Parent and index are recorded before SetParent below replaces them.
        changedObj.parent.Reset(t->parent());
        changedObj.indexInParent = t->GetSiblingIndex();
        // Emptied so that starting the same step again does not list its images twice.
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
    // A clickable step switched no flags off, so there is nothing to give back.
    if (!clickable) changedObj.MakeClickable(true);
    if (engine::Transform* parent = changedObj.parent.get()) {
        lifted->transform()->SetParent(parent, false);
        // Set after SetParent, because the index counts among the children of the parent the
        // element has just returned to.
        lifted->transform()->SetSiblingIndex(changedObj.indexInParent);
    }
}

}  // namespace Mossgrove::Game
