/*
 * Declares the menu's controller, whose members fall into scene references wired from outside,
 * shared game data fetched in Start, and a little state of its own. Code that shows or hides the
 * menu should go through Open and Close, because they pair the pause with its resume, while
 * EnableMenu only switches the objects. References are copied and remapped with a clone; the data
 * and state are not.
 */
#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Mossgrove::Ad {
class RewardVideoButton;
}
namespace Mossgrove::Data {
class MoneyData;
class SaveData;
}  // namespace Mossgrove::Data
namespace Mossgrove::Game {
class GameTimeController;
}

namespace Mossgrove::Menu::Customization {

class CustomizationData;
class CustomizationDressController;
class PlayerCustomization;

// The customization menu as a whole (open, close, the reward button) and its skin page.
class CustomizationSkinController : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> customizationRect;  // grows back in when the menu closes
    engine::Ref<engine::Camera> imageCamera;
    engine::Ref<engine::Animator> customizationCharAnimator;
    // Root of the preview model; the first skinned mesh found under it supplies
    // playerSkinMaterial.
    engine::Ref<engine::Transform> playerModelTransform;
    engine::Ref<engine::Button> customizationButton;
    engine::Ref<engine::Button> customizationButton2;  // a second way in (the pause window)
    engine::Ref<engine::GameObject> customizationMenu;
    engine::Ref<engine::Button> customizationElement;  // closes the menu
    engine::Ref<engine::Button> rightButtonChangeSkin, leftButtonChangeSkin;
    engine::Ref<engine::Button> buySkinButton;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> skinNumberText;  // "2 / 8"
    engine::Ref<engine::Text> moneyText;       // the balance while the menu is open
    engine::Ref<Game::GameTimeController> gameTime;
    engine::Ref<CustomizationDressController> magicDress, hatDress;
    engine::Ref<Ad::RewardVideoButton> reward;
    engine::Ref<PlayerCustomization> playerCustomization;
    std::shared_ptr<CustomizationData> data;
    std::shared_ptr<Data::MoneyData> moneyData;
    engine::Ref<Data::SaveData> saveData;
    engine::MaterialPtr playerSkinMaterial;
    // The skin on view, which differs from data->skinCurrentIndex while an unbought one is shown.
    int currentIndexSkin = 0;
    // Raised after the coins are taken and the skin is worn, but before the save.
    engine::Event<> Bought;

    static constexpr int REWARD_BASE = 40;  // coins of a rewarded video, + REWARD_PER_LEVEL per thrift level
    static constexpr int REWARD_PER_LEVEL = 20;
    static constexpr float GROW_SECONDS = 0.5f, GROW_DELAY = 0.3f;

    CustomizationSkinController() = default;
    CustomizationSkinController(const CustomizationSkinController& o);

    void Start() override;
    void OnDestroy() override;

    // Accepts an index one step outside the catalogue and returns the wrapped one.
    int ChangeSkin(int skinNum);
    void BuySkin();
    bool CheckIfPlayerHasMoneyForBuying() const;
    void SetInitialSkin();
    void EnableMenu(bool v);
    void SaveOnExit();
    void RedrawItems();
    void SetRewardButton();
    int CurrentDressIndex() const;
    bool IsOpen() const;
    // Coins offered at the last opening of the menu; 0 until SetRewardButton has run.
    int rewardAmount() const { return rewardAmount_; }

    void Open();
    void Close();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Next();
    void Previous();
    void ShowMoney();
    // True only if Open itself stopped the game, so that Close never resumes a pause someone else
    // began.
    bool pausedByMenu_ = false;
    int rewardAmount_ = 0;
};

}  // namespace Mossgrove::Menu::Customization
