/*
 * Sets up a small running game for the looks tests: data and save components, game time and state,
 * a dressed animal, and the shop menu that works on it. Tests act by pressing buttons through
 * Press and then read the outcome from the shared data, the player or the preview model. Coats are
 * compared as texture objects, hats and signs are found under the animal's bones, and saves and
 * purchases are counted by event handlers. The data path, the preferences, the time scale and the
 * save event are shared by the whole process, so the constructor sets them and the destructor puts
 * them back.
 */
#pragma once
// The player's animal dressed from the catalogue and the customization menu built as the game
// scene builds them, on a registry of its own with the save file in a folder of its own.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/customization/CustomizationData.h"
#include "game/customization/CustomizationDressController.h"
#include "game/customization/CustomizationLooks.h"
#include "game/customization/CustomizationPrefabs.h"
#include "game/customization/CustomizationSkinController.h"
#include "game/customization/PlayerCustomization.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTimeController.h"

namespace lookstest {

namespace Looks = Mossgrove::Menu::Customization;

// The set-up is done in the constructor, so a derived fixture such as FirstRunTest finds the
// player and the menu ready when its own members are made.
class LooksTest : public enginetest::EngineTest {
protected:
    static constexpr int PLAYER_LAYER = 11;

    LooksTest() {
        // The path is set before the preferences are reloaded and before any component exists, so
        // that what they read and write lands in this test's folder.
        engine::Application::SetDataPath(folder.path.string());
        engine::PlayerPrefs::Reload();
        // The menus stop time by setting this to 0, and the value is not tied to one scene, so a
        // test must not start with what another left.
        engine::Time::timeScale = 1.f;
        engine::GameObject* registry = engine::GameObject::Create("Registry");
        data = registry->AddComponent<Mossgrove::Data::GameData>();
        registry->AddComponent<Mossgrove::Data::SaveData>();
        // The event is static and outlives this object, while the handler holds this; the token is
        // kept so the destructor can take the handler off again. A save that reports failure is
        // not counted.
        savedToken = Mossgrove::Data::SaveData::Saved.Add([this](bool ok) { saves += ok ? 1 : 0; });
        time = engine::GameObject::Create("Time")->AddComponent<Mossgrove::Game::GameTimeController>();
        state = engine::GameObject::Create("GameState")->AddComponent<Mossgrove::Game::GameState>();
        state->HatBought.Add([this] { ++hatsBought; });
        state->SkinBought.Add([this] { ++skinsBought; });
        player = engine::AnimalBuilder::Build(looks, "Player");
        // The player is dressed before the menu is built, because the menu is handed the dressing
        // component to work on.
        dressing = Looks::CustomizationPrefabs::DressPlayer(player, nullptr, PLAYER_LAYER);
        menu = Looks::CustomizationPrefabs::BuildMenu(looks, player, dressing, time, nullptr, nullptr,
                                                      PLAYER_LAYER);
        // Gives the new components a few frames, so a test starts from a settled scene.
        StepFrames(3);
    }
    // Runs before the members are destroyed, so the save handler is gone and the data path has
    // left the folder by the time the folder itself is removed.
    ~LooksTest() override {
        Mossgrove::Data::SaveData::Saved.Remove(savedToken);
        engine::Time::timeScale = 1.f;
        engine::Application::SetDataPath("");
        engine::PlayerPrefs::Reload();
    }

    Looks::CustomizationData& custom() { return *data->customiztionData; }
    Mossgrove::Data::MoneyData& money() { return *data->moneyData; }
    Looks::CustomizationSkinController& skins() { return *menu.skins; }
    // The hat and sign controllers are reached through the skin controller, which holds both; the
    // menu structure is only asked for the latter.
    Looks::CustomizationDressController& hats() { return *skins().hatDress.get(); }
    Looks::CustomizationDressController& signs() { return *skins().magicDress.get(); }
    // Raises the click directly and does not itself look at whether the button is active or
    // interactable, so a test that cares must check that first. The assertion leaves only this
    // function: after a null button the test goes on.
    static void Press(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }
    engine::TexturePtr PlayerCoat() {
        return player->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)->material()->mainTexture();
    }
    engine::TexturePtr PreviewCoat() {
        return menu.preview->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)
            ->material()
            ->mainTexture();
    }
    // Tests compare the result with the texture on an animal by pointer, which works only while
    // the same skin gives the same texture object at each call. An index outside the list throws.
    engine::TexturePtr Coat(int skin) {
        return Looks::CustomizationLooks::SkinTexture(custom().skins.at(skin));
    }
    // The hat model under an animal's head bone, or null.
    static engine::GameObject* HatOn(engine::GameObject* animal) {
        // A hat counts only if its name begins with hat_ and it is active, so other children of
        // the head and hidden hats are passed over.
        engine::Transform* head = Looks::CustomizationLooks::FindBone(animal->transform(), "Head");
        for (engine::Transform* c : head->children())
            if (c->gameObject()->name.rfind("hat_", 0) == 0 && c->gameObject()->activeSelf())
                return c->gameObject();
        return nullptr;
    }
    // Unlike HatOn, this returns the sign whether or not it is active; tests ask activeSelf to
    // learn if it shows.
    static engine::GameObject* SignOn(engine::GameObject* animal) {
        engine::Transform* sign = Looks::CustomizationLooks::FindBone(animal->transform(), "Magic Sign");
        return sign ? sign->gameObject() : nullptr;
    }

    // Declared before the other members, so it exists before the constructor body uses its path
    // and is removed after them.
    enginetest::TempDir folder{"mossgrove-looks"};
    engine::AnimalLooks looks;
    Mossgrove::Data::GameData* data = nullptr;
    Mossgrove::Game::GameTimeController* time = nullptr;
    Mossgrove::Game::GameState* state = nullptr;
    engine::GameObject* player = nullptr;
    Looks::PlayerCustomization* dressing = nullptr;
    Looks::CustomizationPrefabs::Menu menu;
    engine::Event<bool>::Token savedToken{};
    // The counts start before the set-up runs, so a save made while the scene is built would be
    // included. Tests therefore compare saves with an earlier reading.
    int saves = 0, hatsBought = 0, skinsBought = 0;
};

}  // namespace lookstest
