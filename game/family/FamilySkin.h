#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine
namespace Mossgrove::Menu::Customization {
class Skin;
}

namespace Mossgrove::Family {

class FamilyChangeSkinMenu;

// One skin of the family skin menu: chosen when the family owns it, bought for the whole family
// when it does not.
class FamilySkin : public engine::Behaviour {
public:
    engine::Ref<engine::Image> tick;
    engine::Ref<engine::RawImage> avatar;
    engine::Ref<engine::Button> currentSkinBtn;
    engine::Ref<engine::Button> buySkinBtn;
    engine::Ref<engine::Text> priceText;
    std::shared_ptr<Skills::CharacterSkills> character;
    int thisSkinNum = 0;
    engine::Ref<FamilyChangeSkinMenu> familyChangeSkinMenu;
    Menu::Customization::Skin* skin = nullptr;  // the catalogue's, which outlives the menu

    FamilySkin() = default;
    FamilySkin(const FamilySkin& o)
        : Behaviour(o),
          tick(o.tick),
          avatar(o.avatar),
          currentSkinBtn(o.currentSkinBtn),
          buySkinBtn(o.buySkinBtn),
          priceText(o.priceText) {}

    void Setup(int thisSkinNum, std::shared_ptr<Skills::CharacterSkills> character,
               FamilyChangeSkinMenu* menu, Menu::Customization::Skin* thisSkin, int currentSkin);
    // Pays for the skin and puts it on the member; nothing without the coins.
    void BuyDress();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Choose();
    void Buy();
    void Reopen();
};

}  // namespace Mossgrove::Family
