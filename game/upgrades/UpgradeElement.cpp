/*
 * Fills one shop row from an upgrade entry and carries out the purchase when its button is
 * clicked. SetupUpgrade stores the entry and passes its values to the setters; a click goes
 * through OnBuy to ApplyUpgrade, which raises the level, pays through UpgradeController and saves.
 * The row points at the entry in the shared list, so that list must outlive it and keep its
 * elements in place.
 */
#include "game/upgrades/UpgradeElement.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeInfo.h"

namespace Mossgrove::Menu::Upgrades {

// The entry pointer and the level marks are not copied: a cloned row is blank until SetupUpgrade
// gives it an entry of its own.
UpgradeElement::UpgradeElement(const UpgradeElement& o)
    : Behaviour(o),
      avatar(o.avatar),
      priceText(o.priceText),
      nameText(o.nameText),
      descriptionText(o.descriptionText),
      buyButton(o.buyButton),
      indicatorContainer(o.indicatorContainer),
      indicatorTemplate(o.indicatorTemplate),
      upgradeControllerRef(o.upgradeControllerRef) {}

void UpgradeElement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(avatar);
    map.Remap(priceText);
    map.Remap(nameText);
    map.Remap(descriptionText);
    map.Remap(buyButton);
    map.Remap(indicatorContainer);
    map.Remap(indicatorTemplate);
    map.Remap(upgradeControllerRef);
}

void UpgradeElement::SetupUpgrade(Data::UpgradeInfo& info) {
    // Comes first because SetPriceForUpgrade reads this pointer to tell whether the upgrade is
    // full and affordable.
    element = &info;
    SetUpgradeName(info.Name());
    SetUpgradeDescription(info.Description());
    SetPriceForUpgrade(info.Price());
    if (engine::Image* a = avatar.get()) {
        // No pictures ship with the game yet: the known upgrades get a colour each, so the rows
        // stay told apart at a glance.
        static const std::pair<const char*, engine::Color> tints[] = {
            {"upgrade_life", {0.86f, 0.36f, 0.36f, 1.f}},
            {"upgrade_power", {0.92f, 0.6f, 0.25f, 1.f}},
            {"upgrade_runner", {0.35f, 0.62f, 0.88f, 1.f}},
            {"upgrade_hunter", {0.42f, 0.72f, 0.36f, 1.f}},
            {"upgrade_economy", {0.9f, 0.8f, 0.3f, 1.f}}};
        // Grey remains for an entry whose sprite name matches none of the tints.
        a->color = engine::Color(0.6f, 0.62f, 0.6f, 1.f);
        for (const auto& [sprite, tint] : tints)
            if (info.Sprite() == sprite) a->color = tint;
    }
    SetIndicator(info.CurrentUpgradeLevel(), info.MaxUpgradeLevel());
}

void UpgradeElement::SetUpgradeName(const std::string& upgradeName) {
    if (engine::Text* t = nameText.get()) t->text = engine::Localization::GetTextByKey(upgradeName);
}

void UpgradeElement::SetUpgradeDescription(const std::string& description) {
    if (engine::Text* t = descriptionText.get()) t->text = engine::Localization::GetTextByKey(description);
}

void UpgradeElement::SetPriceForUpgrade(int price) {
    // A full upgrade has no next price: offering one and a live button that buys nothing would
    // only puzzle the player.
    const bool full = element && element->CurrentUpgradeLevel() >= element->MaxUpgradeLevel();
    if (engine::Text* t = priceText.get())
        t->text = full ? engine::Localization::GetTextByKey("maxLevel") : std::to_string(price);
    engine::Button* b = buyButton.get();
    if (!b) return;
    b->interactable = !full && element && UpgradeController::CanPlayerBuyUpgrade(*element);
    // Without this, setting the row up twice would leave two OnBuy handlers, and one click could
    // buy two levels.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UpgradeElement::OnBuy);
}

void UpgradeElement::OnBuy() {
    if (element) ApplyUpgrade(*element);
    if (UpgradeController* shop = upgradeControllerRef.get()) shop->FillContainerWithData();
}

bool UpgradeElement::ApplyUpgrade(Data::UpgradeInfo& info) {
    // Checked here as well as on the button, because this static method can be called without a
    // row.
    if (info.CurrentUpgradeLevel() >= info.MaxUpgradeLevel() || !UpgradeController::CanPlayerBuyUpgrade(info))
        return false;
    // The price depends on the level, so it is read before the level rises. With a start price of
    // 12, level 1 costs 12 + 12 + 8 = 32, while level 2 would already cost 12 + 24 + 29 = 65.
    const int price = info.Price();
    // Raised before Buy, whose events make listeners recompute from the new level. Saving comes
    // last, once level and balance have both changed.
    info.SetCurrentUpgradeLevel(info.CurrentUpgradeLevel() + 1);
    UpgradeController::Buy(price);
    UpgradeController::Save();
    return true;
}

void UpgradeElement::SetIndicator(int activatedElements, int allElements) {
    for (auto& mark : indicatorElements)
        if (engine::GameObject* go = mark.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    indicatorElements.clear();
    const engine::GameObject* original = indicatorTemplate.get();
    engine::Transform* parent = indicatorContainer.get();
    // The old marks are already gone at this point, so a row lacking a template or container shows
    // none.
    if (!original || !parent) return;
    for (int i = 0; i < allElements; ++i) {
        engine::GameObject* mark = engine::Instantiate(original, parent);
        mark->name = "Mark " + std::to_string(i);
        // With 2 of 5 levels owned, marks 0 and 1 are lit and 2 to 4 stay dark.
        if (engine::Transform* lit = mark->transform()->Find(ENABLED_CHILD))
            lit->gameObject()->SetActive(i < activatedElements);
        // The template is kept hidden, so its copy has to be switched on.
        mark->SetActive(true);
        indicatorElements.emplace_back(mark);
    }
}

}  // namespace Mossgrove::Menu::Upgrades
