/*
 * Builds the achievements UI in code: a canvas with the message line and the hidden window, the
 * template that the window's rows are cloned from, a badge on the open button if there is one, and
 * the controller that drives them. Build makes the widgets first and the controller last, on an
 * inactive holder, then fills in its references and switches it on. The time controller and the
 * open button come from the caller, and the main pieces go back in Parts.
 */
#include "game/achievements/AchievementPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementInfo.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/scenes/UiKit.h"

namespace Mossgrove::Data::Achievement {

using namespace engine;
using Scenes::UiKit;

namespace {

// At the controller's OPEN_SCALE this comes to 1116 by 684.
constexpr Vector2 PANEL{1240.f, 760.f};  // shown at 0.9 of this
constexpr Vector2 ROW{590.f, 70.f};
constexpr Vector2 BUTTON{170.f, 54.f};
constexpr int COLUMNS = 2;
// Only sizes the list area: 2 by 8 cells hold 16 achievements. The grid fixes the columns alone,
// so a 17th would start a ninth row beyond that area.
constexpr int ROWS = 8;

GameObject* RowTemplate(Transform* parent) {
    engine::Image* back = UiKit::Image(parent, "Achievement Row", ROW, Color(1.f, 1.f, 1.f, 0.06f), 12.f);
    back->raycastTarget = false;
    UiKit::Place(back->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, ROW);
    Transform* row = back->transform();
    auto* info = back->gameObject()->AddComponent<AchievementInfo>();

    // 26 is half of 52, so the rounded corners meet in a disc; the coin and the badge do the same
    // with 11 of 22.
    engine::Image* avatar = UiKit::Image(row, "Avatar", {52.f, 52.f}, Color::white(), 26.f);
    avatar->raycastTarget = false;
    UiKit::Place(avatar->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {12.f, 0.f}, {52.f, 52.f});
    Text* name = UiKit::Label(row, "Name", "", 22, {330.f, 30.f}, TextAnchor::MiddleLeft);
    name->fontStyle = Text::FontStyle::Bold;
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 15;
    name->resizeTextMaxSize = 22;
    UiKit::Place(name->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {80.f, -5.f}, {330.f, 30.f});
    Text* description = UiKit::Label(row, "Description", "", 16, {330.f, 36.f}, TextAnchor::UpperLeft,
                                     Color(1.f, 1.f, 1.f, 0.75f));
    description->resizeTextForBestFit = true;
    description->resizeTextMinSize = 12;
    description->resizeTextMaxSize = 16;
    // The name takes 5 to 35 from the row's top and this 35 to 67, which fits the row height of
    // 70.
    UiKit::Place(description->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {80.f, -35.f}, {330.f, 32.f});

    // The button carries the state: the count, or the check mark (with the reward while waiting).
    Button* button = UiKit::Button(row, "Achieve Button", "", BUTTON, UiKit::kButtonQuiet, 22);
    UiKit::Place(button->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-12.f, 0.f}, BUTTON);
    Transform* b = button->transform();
    Text* values = UiKit::Label(b, "Values", "", 24, BUTTON, TextAnchor::MiddleCenter);
    values->fontStyle = Text::FontStyle::Bold;
    values->raycastTarget = false;
    UiKit::Place(values->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, BUTTON);
    Text* check = UiKit::Label(b, "Check Mark", "\u2713", 34, {44.f, 52.f}, TextAnchor::MiddleCenter,
                               Color(0.55f, 0.95f, 0.5f, 1.f));
    check->fontStyle = Text::FontStyle::Bold;
    check->raycastTarget = false;
    UiKit::Place(check->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {8.f, 0.f}, {44.f, 52.f});
    GameObject* reward = UiKit::Element("Reward", b, {110.f, 52.f});
    // In the button's width of 170 the check mark ends at 8 + 44 = 52 and the reward starts at 170
    // - 6 - 110 = 54, so both can show side by side.
    UiKit::Place(reward, {1.f, 0.5f}, {1.f, 0.5f}, {-6.f, 0.f}, {110.f, 52.f});
    engine::Image* coin = UiKit::Image(reward->transform(), "Coin", {22.f, 22.f}, UiKit::kGold, 11.f);
    coin->raycastTarget = false;
    UiKit::Place(coin->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {4.f, 0.f}, {22.f, 22.f});
    Text* rewardText = UiKit::Label(reward->transform(), "Amount", "", 26, {80.f, 44.f},
                                    TextAnchor::MiddleLeft, Color(0.2f, 0.12f, 0.02f, 1.f));
    rewardText->fontStyle = Text::FontStyle::Bold;
    rewardText->raycastTarget = false;
    // The coin ends at 4 + 22 = 26 and the amount runs from 30 to 110, the full width of the
    // reward element.
    UiKit::Place(rewardText->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {30.f, 0.f}, {80.f, 44.f});

    // These point into the template, and AchievementInfo::RemapReferences turns them to a clone's
    // own children. A new Ref for the row must be added there and in the copy constructor.
    info->avatar.Reset(avatar);
    info->achiveName.Reset(name);
    info->description.Reset(description);
    info->currentValuesText.Reset(values);
    info->checkMark.Reset(check->gameObject());
    info->achieveButton.Reset(button);
    info->buttonImage.Reset(button->GetComponent<engine::Image>());
    info->rewardGO.Reset(reward);
    info->rewardText.Reset(rewardText);
    // Hidden so that the template never shows as a row itself; FillContainerWithData activates
    // each copy.
    back->gameObject()->SetActive(false);
    return back->gameObject();
}

}  // namespace

AchievementPrefabs::Parts AchievementPrefabs::Build(Mossgrove::Game::GameTimeController* time,
                                                    Button* openButton) {
    Parts parts;
    parts.canvas = UiKit::Canvas("Achievements Canvas", GAME_ORDER);
    Transform* root = parts.canvas->transform();

    // The message line, under the top column of lines (the countdown, the quest's task and the
    // family's news) and below the HUD's buttons at the left, so an achievement won mid-quest
    // covers neither what the quest still asks nor the Family button.
    engine::Image* line = UiKit::Image(root, "Achievement Message", {520.f, 48.f}, UiKit::kPanel, 14.f);
    line->raycastTarget = false;
    UiKit::Place(line->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -244.f}, {520.f, 48.f});
    Text* lineText = UiKit::Label(line->transform(), "Text", "", 28, {500.f, 44.f}, TextAnchor::MiddleCenter,
                                  UiKit::kGold);
    lineText->fontStyle = Text::FontStyle::Bold;
    lineText->raycastTarget = false;
    UiKit::Place(lineText->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {500.f, 44.f});
    line->gameObject()->SetActive(false);
    // Sits on the canvas rather than on the line, which is inactive until there is something to
    // show.
    auto* message = parts.canvas->AddComponent<Mossgrove::Game::GUITextFadeOut>();
    message->textUI.Reset(lineText);
    message->objectToFade.Reset(line->gameObject());
    parts.message = message;

    parts.window = UiKit::Window(root, "Achievements Window", PANEL, "achievements");
    Transform* panel = UiKit::PanelOf(parts.window);
    if (auto* back = panel->GetComponent<engine::Image>()) back->color.a = 0.97f;
    Button* close = UiKit::Button(panel, "Close Button", "", {52.f, 52.f}, UiKit::kButtonQuiet, 30);
    if (Text* t = close->GetComponentInChildren<Text>(true)) t->text = "\u2715";
    UiKit::Place(close->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-14.f, -14.f}, {52.f, 52.f});
    parts.close = close;

    const Vector2 spacing{16.f, 6.f};
    // 2 * 590 + 16 = 1196 wide and 8 * 70 + 7 * 6 = 602 high. In the 1240 by 760 panel that leaves
    // 22 at each side and, with the 28 below, 130 above for the title and the close button.
    const Vector2 grid{COLUMNS * ROW.x + (COLUMNS - 1) * spacing.x, ROWS * ROW.y + (ROWS - 1) * spacing.y};
    GameObject* list = UiKit::Element("Achievements", panel, grid);
    UiKit::Place(list, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 28.f}, grid);
    auto* layout = list->AddComponent<GridLayoutGroup>();
    layout->cellSize = ROW;
    layout->spacing = spacing;
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = COLUMNS;
    layout->childAlignment = TextAnchor::UpperCenter;
    // A child of the panel, not of the list, so the list holds nothing but the copies the
    // controller makes and removes.
    GameObject* row = RowTemplate(panel);
    parts.window->SetActive(false);

    // The badge: a red dot on the open button's corner.
    if (openButton) {
        engine::Image* badge = UiKit::Image(openButton->transform(), "Badge", {22.f, 22.f},
                                            Color(0.92f, 0.16f, 0.14f, 1.f), 11.f);
        badge->raycastTarget = false;
        // Centred 4 in from the button's corner, the dot sticks out by 11 - 4 = 7.
        UiKit::Place(badge->gameObject(), {1.f, 1.f}, {0.5f, 0.5f}, {-4.f, -4.f}, {22.f, 22.f});
        Text* bang = UiKit::Label(badge->transform(), "Mark", "!", 18, {22.f, 22.f});
        bang->fontStyle = Text::FontStyle::Bold;
        bang->raycastTarget = false;
        UiKit::Place(bang->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {22.f, 22.f});
        badge->gameObject()->SetActive(false);
        parts.badge = badge->gameObject();
    }

    GameObject* holder = GameObject::Create("Achievements");
    // Inactive while the references are set: Start wires the buttons and sets the badge just once,
    // and a reference still null at that moment would be skipped.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<AchievementController>();
    controller->message.Reset(message);
    // Open scales up the panel from zero, not the whole window.
    controller->rectAchievement.Reset(RectTransform::Ensure(panel->gameObject()));
    controller->achievementElementTemplate.Reset(row);
    controller->achievementWindow.Reset(parts.window);
    controller->container.Reset(list->transform());
    controller->openButton.Reset(openButton);
    controller->closeButton.Reset(close);
    controller->time.Reset(time);
    controller->newAchievementAlarm.Reset(parts.badge);
    holder->SetActive(true);
    parts.controller = controller;
    return parts;
}

}  // namespace Mossgrove::Data::Achievement
