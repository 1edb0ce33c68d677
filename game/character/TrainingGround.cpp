/*
 * Runs the training scene: Start restores normal time and hooks up the menu button, and Update
 * then polls Escape, rescues a fallen unit and refreshes the tally.
 */
#include "game/character/TrainingGround.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/character/Character.h"
#include "game/destructibles/Destructible.h"
#include "game/levels/SceneLoader.h"

namespace Mossgrove::Game {

void TrainingGround::RemapReferences(const engine::CloneMap& map) {
    map.Remap(unit);
    map.Remap(menuButton);
    map.Remap(loader);
    map.Remap(propsText);
    for (auto& p : props) map.Remap(p);
}

int TrainingGround::Knocked() const {
    int n = 0;
    for (const engine::Ref<Destructible>& p : props)
        if (const Destructible* d = p.get(); d && d->destroyed) ++n;
    return n;
}

void TrainingGround::Leave() {
    // Escape and the button both end here, so the flag lets only the first of them request the
    // scene.
    if (leaving_) return;
    leaving_ = true;
    if (Levels::SceneLoader* l = loader.get()) l->Load(MENU_SCENE);
}

void TrainingGround::Start() {
    engine::Time::timeScale = 1.f;
    if (engine::Button* b = menuButton.get()) b->onClick.AddListener([this] { Leave(); });
}

void TrainingGround::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Leave();
    if (Character* c = unit.get(); c && c->transform()->position().y < FALL_LIMIT) {
        // Without this the unit would keep its fall speed after being moved to the respawn point.
        if (engine::Rigidbody* body = c->rb.get()) body->SetVelocity(engine::Vector3(0.f));
        c->transform()->SetPosition(respawn);
    }
    const int knocked = Knocked();
    // shown_ starts at -1, so the first frame writes the text even with 0 props knocked;
    // afterwards it is rebuilt only on a change.
    if (knocked == shown_) return;
    shown_ = knocked;
    if (engine::Text* t = propsText.get())
        t->text = std::to_string(knocked) + " / " + std::to_string(props.size());
}

}  // namespace Mossgrove::Game
