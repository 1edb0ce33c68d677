/*
 * Fills one entry of the family skin menu and reacts to its two buttons. Setup takes the member's
 * record, the catalogue skin and the number of the skin being worn, then wires either choosing or
 * buying, depending on whether the skin is owned. Choosing and a paid purchase both write this
 * entry's number into the shared record, and the menu is then opened again for that member.
 * Ownership is a flag on the catalogue skin, not on the record, so one purchase serves the other
 * members too.
 */
#include "game/family/FamilySkin.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/customization/Skin.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/family/CustomizationMate.h"
#include "game/family/FamilyChangeSkinMenu.h"

namespace Mossgrove::Family {

namespace {
Data::MoneyData* Money() {
    Data::GameData* data = Data::GameData::Instance();
    return data ? data->moneyData.get() : nullptr;
}
void SaveGame() {
    Data::GameData* data = Data::GameData::Instance();
    if (Data::SaveData* s = data ? data->saveData.get() : nullptr) s->Save();
}
}  // namespace

// Covers the five widget references the copy constructor carries over; the record, menu and skin
// arrive through Setup.
void FamilySkin::RemapReferences(const engine::CloneMap& map) {
    map.Remap(tick);
    map.Remap(avatar);
    map.Remap(currentSkinBtn);
    map.Remap(buySkinBtn);
    map.Remap(priceText);
}

void FamilySkin::Setup(int num, std::shared_ptr<Skills::CharacterSkills> record, FamilyChangeSkinMenu* menu,
                       Menu::Customization::Skin* thisSkin, int currentSkin) {
    thisSkinNum = num;
    character = std::move(record);
    familyChangeSkinMenu.Reset(menu);
    skin = thisSkin;
    if (engine::RawImage* a = avatar.get()) a->texture = CustomizationMate::SkinPicture(num);
    // Hidden first, so that after Setup the tick shows only on an owned skin that is being worn.
    if (engine::Image* t = tick.get()) t->gameObject()->SetActive(false);
    if (!skin) return;
    engine::Button* buy = buySkinBtn.get();
    engine::Button* choose = currentSkinBtn.get();
    if (skin->babyBought) {
        if (buy) buy->gameObject()->SetActive(false);
        if (priceText) priceText->gameObject()->SetActive(false);
        if (num == currentSkin) {
            if (engine::Image* t = tick.get()) t->gameObject()->SetActive(true);
            if (choose) choose->interactable = false;
        } else if (choose) {
            choose->interactable = true;
            choose->onClick.AddListener(this, &FamilySkin::Choose);
        }
        return;
    }
    if (choose) choose->interactable = false;
    if (engine::Text* p = priceText.get()) p->text = std::to_string(skin->price);
    if (buy) {
        const Data::MoneyData* money = Money();
        // Exactly the price is enough: 50 coins enable a skin priced 50, 49 do not.
        buy->interactable = money && money->Money() >= skin->price;
        buy->onClick.AddListener(this, &FamilySkin::Buy);
    }
}

void FamilySkin::Reopen() {
    if (FamilyChangeSkinMenu* menu = familyChangeSkinMenu.get()) menu->OpenFor(character);
}

void FamilySkin::Choose() {
    if (!character) return;
    if (engine::Image* t = tick.get()) t->gameObject()->SetActive(true);
    // Set before the notification and the save, so both run with the new number in the record.
    character->avatarNum = thisSkinNum;
    FamilyChangeSkinMenu::ChangedSkin(character);
    SaveGame();
    Reopen();
}

void FamilySkin::Buy() {
    BuyDress();
    Reopen();
    FamilyChangeSkinMenu::ChangedSkin(character);
    SaveGame();
}

void FamilySkin::BuyDress() {
    Data::MoneyData* money = Money();
    // Tests the balance again at the click, because the button's state dates from Setup.
    if (!skin || !money || money->Money() < skin->price) return;
    money->SetMoney(money->Money() - skin->price);
    skin->babyBought = true;
    if (engine::Button* b = buySkinBtn.get()) b->gameObject()->SetActive(false);
    if (character) character->avatarNum = thisSkinNum;
}

}  // namespace Mossgrove::Family
