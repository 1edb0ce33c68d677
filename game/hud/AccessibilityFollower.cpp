/*
 * Keeps one canvas in step with the accessibility settings: bar and icon colours from the palette,
 * text sizes from the text scale. Update compares the settings' revision with applied_ and runs
 * Apply on a difference; otherwise it only looks for new texts now and then. Scan records each
 * text's built size once, and Resize works from that record, so repeated changes of scale never
 * compound.
 */
#include "game/hud/AccessibilityFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/HintLine.h"
#include "game/settings/AccessibilitySettings.h"

namespace Mossgrove::Game {

using Mossgrove::Settings::AccessibilitySettings;

void AccessibilityFollower::RemapReferences(const engine::CloneMap& map) {
    map.Remap(healthFill);
    map.Remap(energyFill);
    map.Remap(experienceFill);
    map.Remap(healthIcon);
    map.Remap(energyIcon);
    // The entries may refer to the original's texts; the next Scan collects this object's own.
    // Resetting applied_ makes the next Update apply the settings again.
    texts_.clear();
    applied_ = -1;
}

void AccessibilityFollower::FollowEveryCanvas() {
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>(true)) {
        engine::GameObject* go = c->gameObject();
        // Only root canvases get a follower, as its scan reaches the texts of nested ones. Those
        // already followed are skipped, so calling this again is harmless.
        if (go->transform()->parent() || go->GetComponent<AccessibilityFollower>()) continue;
        go->AddComponent<AccessibilityFollower>();
    }
}

void AccessibilityFollower::OnEnable() {
    Apply();
}

void AccessibilityFollower::Update() {
    if (applied_ != AccessibilitySettings::revision()) {
        Apply();
        return;
    }
    // Scan walks the whole child hierarchy, so it runs once per RESCAN_FRAMES updates, not on each
    // one.
    if (++sinceScan_ >= RESCAN_FRAMES) Scan();
}

void AccessibilityFollower::Apply() {
    applied_ = AccessibilitySettings::revision();
    const AccessibilitySettings s = AccessibilitySettings::Load();
    const Settings::HudPalette& p = s.palette();
    if (engine::Image* i = healthFill.get()) i->color = p.health;
    if (engine::Image* i = energyFill.get()) i->color = p.energy;
    if (engine::Image* i = experienceFill.get()) i->color = p.experience;
    if (engine::Text* t = healthIcon.get()) t->color = p.healthIcon;
    if (engine::Text* t = energyIcon.get()) t->color = p.energyIcon;
    // Needed before Scan, which sizes newly found texts with it.
    scale_ = s.textScale();
    Scan();
    for (Sized& t : texts_) Resize(t);
}

void AccessibilityFollower::Scan() {
    sinceScan_ = 0;
    // Destroyed texts go first, so the list does not grow as texts come and go.
    std::erase_if(texts_, [](const Sized& s) { return !s.text.get(); });
    for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        if (std::any_of(texts_.begin(), texts_.end(), [t](const Sized& s) { return s.text.get() == t; }))
            continue;
        // Its size now is the one it was built with: remember it as the 100 % size.
        Sized s;
        s.text.Reset(t);
        // A HintLine further up counts only if this very text is the one it drives.
        for (HintLine* h : t->gameObject()->GetComponentsInParent<HintLine>())
            if (h->text.get() == t) s.hint.Reset(h);
        s.fontSize = s.hint ? s.hint->fontSize : t->fontSize;
        s.bestFit = t->resizeTextForBestFit;
        s.minSize = t->resizeTextMinSize;
        s.maxSize = t->resizeTextMaxSize;
        if (engine::RectTransform* r = t->rectTransform()) {
            // With equal vertical anchors sizeDelta.y is the height itself; with stretched ones it
            // is relative to the parent and is not scaled.
            s.ownHeight = r->anchorMin().y == r->anchorMax().y;
            s.height = r->sizeDelta().y;
        }
        texts_.push_back(s);
        Resize(texts_.back());
    }
}

void AccessibilityFollower::Resize(Sized& s) const {
    engine::Text* t = s.text.get();
    if (!t) return;
    auto scaled = [this](int v) {
        // Rounds to the nearest whole size, at least 1: 14 at a scale of 1.25 gives 17.5 and so
        // 18.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(v) * scale_)));
    };
    const int size = scaled(s.fontSize);
    if (HintLine* h = s.hint.get()) {
        // The size goes to the HintLine, not to its text, matching where Scan read the base size.
        h->fontSize = size;
        return;
    }
    t->fontSize = size;
    // As large as the chosen size where there is room, never smaller than it was built: a
    // caption in a tight row grows what it can instead of spilling over its neighbours.
    if (s.bestFit) {
        t->resizeTextMinSize = s.minSize;
        t->resizeTextMaxSize = scaled(s.maxSize);
    } else {
        // For a text built at 20 and a scale of 1.5, best fit picks between 20 and 30. At a scale
        // of 1 it is switched off again.
        t->resizeTextForBestFit = scale_ > 1.f;
        t->resizeTextMinSize = s.fontSize;
        t->resizeTextMaxSize = size;
    }
    // The width stays. A built height of 40 becomes 60 at 1.5 however often this runs.
    if (growHeights && s.ownHeight)
        if (engine::RectTransform* r = t->rectTransform())
            r->SetSizeDelta({r->sizeDelta().x, s.height * scale_});
}

}  // namespace Mossgrove::Game
