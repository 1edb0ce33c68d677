/*
 * Builds the upgrade shop as a hidden window and starts the controller that runs it. The header
 * holds the balance, a slot for a reward button and the close button; below it lies an empty list.
 * Rows and level marks exist here only as inactive templates: the row goes to the controller
 * together with the list that is to hold the rows, the mark to the row's UpgradeElement. The
 * controller sits outside the window and is activated last, when its references are set.
 */
#include "game/scenes/ShopWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameTimeController.h"
#include "game/scenes/UiKit.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeElement.h"

namespace Mossgrove::Scenes {

using namespace engine;
using Menu::Upgrades::UpgradeController;
using Menu::Upgrades::UpgradeElement;

namespace {

constexpr Vector2 PANEL{920.f, 640.f};
constexpr Vector2 ROW{860.f, 86.f};
constexpr float MARK = 16.f;

// One level mark: a dark slot with the lit child shown for owned levels.
GameObject* MarkTemplate(Transform* parent) {
    engine::Image* slot = UiKit::Image(parent, "Mark", {MARK, MARK}, Color(0.05f, 0.06f, 0.05f, 0.8f), 4.f);
    slot->raycastTarget = false;
    engine::Image* lit =
        UiKit::Image(slot->transform(), UpgradeElement::ENABLED_CHILD, {MARK, MARK}, UiKit::kGold, 4.f);
    // Stretched over the slot and then drawn in by 2 on each side: a 12-unit gold square inside
    // the 16-unit slot, whose rim stays dark.
    lit->rectTransform()->Stretch();
    lit->rectTransform()->SetOffsetMin({2.f, 2.f});
    lit->rectTransform()->SetOffsetMax({-2.f, -2.f});
    lit->raycastTarget = false;
    slot->gameObject()->SetActive(false);
    return slot->gameObject();
}

GameObject* RowTemplate(Transform* parent) {
    engine::Image* back = UiKit::Image(parent, "Upgrade Row", ROW, Color(1.f, 1.f, 1.f, 0.06f), 12.f);
    back->raycastTarget = false;
    UiKit::Place(back->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, ROW);
    Transform* row = back->transform();
    auto* element = back->gameObject()->AddComponent<UpgradeElement>();

    engine::Image* avatar = UiKit::Image(row, "Avatar", {64.f, 64.f}, Color::white(), 14.f);
    avatar->raycastTarget = false;
    // Laid out from both ends of the 860-wide row: avatar 12 to 76, texts 92 to 452, and the coin,
    // measured from the right edge, from 530. The space between is what wider texts may grow into.
    UiKit::Place(avatar->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {12.f, 0.f}, {64.f, 64.f});
    Text* name = UiKit::Label(row, "Name", "", 24, {360.f, 32.f}, TextAnchor::MiddleLeft);
    name->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(name->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {92.f, -8.f}, {360.f, 32.f});
    Text* description = UiKit::Label(row, "Description", "", 18, {360.f, 24.f}, TextAnchor::MiddleLeft,
                                     Color(1.f, 1.f, 1.f, 0.75f));
    // A long description shrinks from 18 down to 13 to fit its 360 by 24 box instead of running on
    // towards the price.
    description->resizeTextForBestFit = true;
    description->resizeTextMinSize = 13;
    description->resizeTextMaxSize = 18;
    UiKit::Place(description->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {92.f, -37.f}, {360.f, 24.f});

    GameObject* marks = UiKit::Element("Marks", row, {230.f, MARK});
    UiKit::Place(marks, {0.f, 0.f}, {0.f, 0.f}, {92.f, 8.f}, {230.f, MARK});
    auto* layout = marks->AddComponent<HorizontalLayoutGroup>();
    // Marks are 16 wide with 6 between: ten take 10 * 16 + 9 * 6 = 214 of the 230, an eleventh
    // would need 236.
    layout->spacing = 6.f;
    // The layout only places the marks; if it sized them too, they would lose the template's
    // 16-unit square.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::MiddleLeft;
    // Beside the marks, not among them: the layout would place it too.
    GameObject* mark = MarkTemplate(row);

    engine::Image* coin = UiKit::Image(row, "Coin", {22.f, 22.f}, UiKit::kGold, 11.f);
    coin->raycastTarget = false;
    UiKit::Place(coin->gameObject(), {1.f, 0.5f}, {0.f, 0.5f}, {-330.f, 0.f}, {22.f, 22.f});
    Text* price = UiKit::Label(row, "Price", "", 28, {140.f, 40.f}, TextAnchor::MiddleLeft, UiKit::kGold);
    price->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(price->gameObject(), {1.f, 0.5f}, {0.f, 0.5f}, {-300.f, 0.f}, {140.f, 40.f});
    Button* buy = UiKit::Button(row, "Buy Button", "buy", {150.f, 58.f});
    UiKit::Place(buy->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-14.f, 0.f}, {150.f, 58.f});

    element->avatar.Reset(avatar);
    element->nameText.Reset(name);
    element->descriptionText.Reset(description);
    element->priceText.Reset(price);
    element->buyButton.Reset(buy);
    element->indicatorContainer.Reset(marks->transform());
    element->indicatorTemplate.Reset(mark);
    back->gameObject()->SetActive(false);
    return back->gameObject();
}

}  // namespace

ShopWindow::Parts ShopWindow::Build(int sortingOrder, Game::GameTimeController* time, Button* openButton,
                                    Button* openButton2) {
    Parts parts;
    parts.canvas = UiKit::Canvas("Shop Canvas", sortingOrder);
    parts.window = UiKit::Window(parts.canvas->transform(), "Shop Window", PANEL, "upgrades");
    Transform* panel = UiKit::PanelOf(parts.window);
    // Nearly opaque: it can open over the pause window, whose buttons would show through.
    if (auto* back = panel->GetComponent<engine::Image>()) back->color.a = 0.97f;

    engine::Image* coin = UiKit::Image(panel, "Balance Icon", {26.f, 26.f}, UiKit::kGold, 13.f);
    coin->raycastTarget = false;
    UiKit::Place(coin->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {30.f, -54.f}, {26.f, 26.f});
    Text* money = UiKit::Label(panel, "Balance", "0", 32, {200.f, 44.f}, TextAnchor::MiddleLeft);
    money->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(money->gameObject(), {0.f, 1.f}, {0.f, 0.5f}, {64.f, -54.f}, {200.f, 44.f});
    // Empty until the rewarded-video button is put in it.
    GameObject* reward = UiKit::Element("Reward Slot", panel, {230.f, 60.f});
    UiKit::Place(reward, {1.f, 1.f}, {1.f, 0.5f}, {-84.f, -54.f}, {230.f, 60.f});
    Button* close = UiKit::Button(panel, "Close Button", "", {48.f, 48.f}, UiKit::kButtonQuiet, 30);
    if (Text* t = close->GetComponentInChildren<Text>(true)) t->text = "\u2715";
    UiKit::Place(close->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-12.f, -12.f}, {48.f, 48.f});

    // Room for five rows and the four gaps between: 5 * 86 + 4 * 8 = 462. The list stands 30 above
    // the panel's bottom, so it ends at 492 of 640, while the header's lowest edge is at 556. A
    // sixth row, 94 more, would reach into the header. The 8 must match the layout's spacing
    // below.
    const float listHeight = 5.f * ROW.y + 4.f * 8.f;
    GameObject* list = UiKit::Element("Upgrades", panel, {ROW.x, listHeight});
    UiKit::Place(list, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 30.f}, {ROW.x, listHeight});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 8.f;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    // On the panel rather than in the list, for the same reason as the mark: the list's layout
    // would give it a place.
    GameObject* row = RowTemplate(panel);
    parts.window->SetActive(false);

    // The controller is on an object outside the window because the open buttons have to work
    // while the window is inactive. The object itself stays inactive until its references are set,
    // so the controller does not start without them.
    GameObject* holder = GameObject::Create("Upgrade Shop");
    holder->SetActive(false);
    auto* shop = holder->AddComponent<UpgradeController>();
    shop->upgradeRect.Reset(RectTransform::Ensure(panel->gameObject()));
    shop->upgradeTemplate.Reset(row);
    shop->container.Reset(list->transform());
    shop->upgradePanel.Reset(parts.window);
    shop->openButton.Reset(openButton);
    shop->openButton2.Reset(openButton2);
    shop->closeButton.Reset(close);
    shop->moneyText.Reset(money);
    shop->reward.Reset(reward);
    shop->time.Reset(time);
    holder->SetActive(true);
    parts.close = close;
    parts.shop = shop;
    return parts;
}

}  // namespace Mossgrove::Scenes
