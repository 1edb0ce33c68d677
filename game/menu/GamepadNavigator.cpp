#include "game/menu/GamepadNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/settings/RebindController.h"

namespace Mossgrove::Menu {

using engine::Button;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

int SortingOrderOf(const Button* b) {
    int order = std::numeric_limits<int>::min();
    for (engine::Canvas* c : b->gameObject()->GetComponentsInParent<engine::Canvas>())
        order = std::max(order, c->sortingOrder);
    return order;
}

// The held direction, one of the four or none: the stronger axis wins.
Vector2 HeldDirection() {
    const float h = Input::GetAxisRaw("Horizontal"), v = Input::GetAxisRaw("Vertical");
    constexpr float PRESSED = 0.5f;
    if (std::fabs(h) < PRESSED && std::fabs(v) < PRESSED) return Vector2(0.f);
    if (std::fabs(h) >= std::fabs(v)) return Vector2(h > 0.f ? 1.f : -1.f, 0.f);
    return Vector2(0.f, v > 0.f ? 1.f : -1.f);
}

}  // namespace

Vector2 GamepadNavigator::CenterOf(const Button* b) {
    auto* rt = b ? b->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return Vector2(0.f);
    const engine::UIRect r = rt->worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

std::vector<Button*> GamepadNavigator::Reachable() {
    std::vector<Button*> all;
    int top = std::numeric_limits<int>::min();
    for (Button* b : engine::FindObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled() || !b->gameObject()->activeInHierarchy() || !b->IsInteractable())
            continue;
        all.push_back(b);
        top = std::max(top, SortingOrderOf(b));
    }
    std::erase_if(all, [top](const Button* b) { return SortingOrderOf(b) != top; });
    return all;
}

Button* GamepadNavigator::Next(const std::vector<Button*>& buttons, Button* from, Vector2 dir) {
    if (buttons.empty()) return nullptr;
    if (!from || std::find(buttons.begin(), buttons.end(), from) == buttons.end()) {
        // Nothing focused yet: start at the top-left, where reading starts, but not on a window's
        // corner close button when it holds anything else.
        auto first = [](const Button* a, const Button* b) {
            const bool ca = a->gameObject()->name == CLOSE_BUTTON_NAME,
                       cb = b->gameObject()->name == CLOSE_BUTTON_NAME;
            if (ca != cb) return cb;
            const Vector2 pa = CenterOf(a), pb = CenterOf(b);
            if (std::fabs(pa.y - pb.y) > 1.f) return pa.y > pb.y;
            return pa.x < pb.x;
        };
        return *std::min_element(buttons.begin(), buttons.end(), first);
    }
    const Vector2 origin = CenterOf(from);
    Button* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == from) continue;
        const Vector2 d = CenterOf(b) - origin;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.f) continue;  // not that way
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Off the line costs twice as much as distance along it: the next row below comes before
        // a far button diagonally.
        const float cost = along + 2.f * across;
        if (cost < bestCost) {
            bestCost = cost;
            best = b;
        }
    }
    return best;
}

void GamepadNavigator::Focus(Button* b) {
    Button* old = focus_.get();
    if (old == b) return;
    if (old) {
        old->transform()->SetLocalScale(Vector3(1.f));
        // Its own colour back, but an opacity set meanwhile (the chosen sex) stays.
        if (engine::Graphic* g = old->targetGraphic.get())
            g->color = engine::Color(unfocusedColor_.r, unfocusedColor_.g, unfocusedColor_.b, g->color.a);
    }
    focus_.Reset(b);
    if (!b) return;
    // Grown and lit: seen from the sofa, not only up close.
    b->transform()->SetLocalScale(Vector3(FOCUS_SCALE));
    if (engine::Graphic* g = b->targetGraphic.get()) {
        unfocusedColor_ = g->color;
        g->color = engine::Color(g->color.r + (1.f - g->color.r) * FOCUS_LIGHTEN,
                                 g->color.g + (1.f - g->color.g) * FOCUS_LIGHTEN,
                                 g->color.b + (1.f - g->color.b) * FOCUS_LIGHTEN, g->color.a);
    }
    b->Select();
}

void GamepadNavigator::OnDisable() {
    Focus(nullptr);
}

void GamepadNavigator::Update() {
    // Rebinding takes every press, the direction keys and Submit included.
    if (Settings::RebindController::Busy()) return;
    if (onlyWhilePaused && engine::Time::timeScale > 0.f) {
        Focus(nullptr);
        heldDir_ = Vector2(0.f);
        return;
    }
    // The focus look belongs to the keys: a mouse press, or the selection moved on by the pointer
    // (into the name field, say) or by the code, leaves no button looking focused.
    if (const Button* f = focus_.get();
        f && (Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) ||
              engine::EventSystem::current().currentSelectedGameObject() != f->gameObject()))
        Focus(nullptr);
    // W, A, S and D are letters of a name too: while a text field takes the keys the focus
    // stays in it (Return ends the edit and gives the keys back).
    if (engine::EventSystem::current().wantsTextInput()) {
        heldDir_ = Vector2(0.f);
        return;
    }
    Button* current = focus_.get();
    if (current && (!current->gameObject()->activeInHierarchy() || !current->IsInteractable())) {
        Focus(nullptr);
        current = nullptr;
    }
    const Vector2 dir = HeldDirection();
    const float now = engine::Time::unscaledTime;
    bool step = false;
    if (dir != heldDir_) {
        step = dir != Vector2(0.f);
        nextRepeat_ = now + REPEAT_DELAY;
    } else if (dir != Vector2(0.f) && now >= nextRepeat_) {
        step = true;
        nextRepeat_ = now + REPEAT_INTERVAL;
    }
    heldDir_ = dir;
    if (step) {
        const std::vector<Button*> reachable = Reachable();
        // A window opened over the focus moves it into the window.
        if (current && std::find(reachable.begin(), reachable.end(), current) == reachable.end())
            current = nullptr;
        if (Button* next = Next(reachable, current, dir)) Focus(next);
    }
    if (Input::GetButtonDown("Submit")) {
        if (Button* b = focus_.get(); b && b->gameObject()->activeInHierarchy() && b->IsInteractable())
            b->onClick.Invoke();
        else
            Focus(Next(Reachable(), nullptr, Vector2(0.f)));  // the first press shows where the focus is
    }
    // Outside the game (the main menu) "Cancel" (Escape, pad B) goes back out of the topmost window
    // through its close button; in the game the game's own keys do that.
    if (!onlyWhilePaused && Input::GetButtonDown("Cancel")) {
        for (Button* b : Reachable())
            if (b->gameObject()->name == CLOSE_BUTTON_NAME) {
                b->onClick.Invoke();
                break;
            }
    }
}

}  // namespace Mossgrove::Menu
