/*
 * Runs a button that places quest objects near the player. Start fills in the caption, finds the
 * player, hooks the button to Place and then hides the object until ActivateCanvas shows it. Place
 * picks a spot, casts a ray down to the ground, leaves the copying to PlaceCopy, then counts the
 * item and plays the sound.
 */
#include "game/quests/items/QuestCanvasInstantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Quests {

void QuestCanvasInstantiate::RemapReferences(const engine::CloneMap& map) {
    map.Remap(instantiateObj);
    for (auto& r : instantiateRandomObj) map.Remap(r);
    map.Remap(button);
    map.Remap(buttonText);
}

void QuestCanvasInstantiate::Start() {
    if (engine::Text* caption = buttonText.get())
        caption->text = engine::Localization::GetTextByKey(localizationText);
    if (Game::GameState* game = Game::GameState::instance.get())
        if (Game::Player* p = game->player.get()) player.Reset(p->transform());
    if (engine::Button* b = button.get()) {
        // Clears listeners added earlier, so one press does not run other handlers beside Place.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, &QuestCanvasInstantiate::Place);
    }
    gameObject()->SetActive(false);
}

void QuestCanvasInstantiate::ActivateCanvas(bool activate) {
    gameObject()->SetActive(activate);
}

engine::GameObject* QuestCanvasInstantiate::PlaceCopy(const engine::GameObject* original,
                                                      const engine::Vector3& at) {
    const float yaw = engine::Random::Range(0.f, 180.f);
    engine::GameObject* copy = engine::Instantiate(original, at, engine::Quat::Euler(0.f, yaw, 0.f));
    // Templates kept inside the quest's objects sleep there; the copy is meant to be seen.
    if (copy) copy->SetActive(true);
    return copy;
}

void QuestCanvasInstantiate::Place() {
    const engine::Transform* p = player.get();
    if (!p) return;
    const float r = engine::Random::Range(-1.f, 1.f);
    // Pushes the spot at least 0.5 to either side, so it does not land straight ahead of the
    // animal: r = 0.4 gives 0.9, r = -0.4 gives -0.9, and the furthest is 1.5.
    const float offset = r > 0.f ? r + 0.5f : r - 0.5f;
    const engine::Vector3 origin =
        p->position() + p->forward() + p->right() * offset + engine::Vector3(0.f, RAY_HEIGHT, 0.f);
    engine::RaycastHit hit;
    // Starting 1.8 above the player's height, a ray of 20 reaches 18.2 below it. Triggers are
    // ignored so that a zone's volume is not taken for ground.
    const bool found = engine::Physics::Raycast(origin, engine::Vector3(0.f, -1.f, 0.f), hit, RAY_LENGTH,
                                                mask, engine::QueryTriggerInteraction::Ignore);
    const engine::GameObject* single = instantiateObj.get();
    if (found) {
        if (single) PlaceCopy(single, hit.point);
        // An empty list has no valid index to pick, so it must be ruled out before the draw.
        if (!instantiateRandomObj.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(instantiateRandomObj.size()));
            if (const engine::GameObject* chosen = instantiateRandomObj[static_cast<std::size_t>(pick)].get())
                PlaceCopy(chosen, hit.point);
        }
    } else if (single) {
        // A missed ray with a template set ends the press here, so no item is counted for
        // something that was not placed.
        return;
    }
    if (Game::GameState* game = Game::GameState::instance.get()) game->GotItem(itemName);
    if (Sound::SoundController* sound = Sound::SoundController::Instance();
        sound && !soundOnInstantiate.empty())
        sound->Play(soundOnInstantiate, 1.f, 1.f);
}

}  // namespace Mossgrove::Quests
