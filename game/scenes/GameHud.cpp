/*
 * Builds the in-game interface in code: the HUD canvas, the pause and game-over windows and the
 * loading screen, each on its own canvas with a fixed stacking order. Build lays out the widgets
 * first, then adds the controllers to the same canvas and hands them those widgets, so a widget
 * has to exist before the wiring at the end of the function. Build returns the canvas inactive,
 * and the caller activates it once its own wiring is done. The window builders return plain
 * structs of pointers and connect no click handlers. The loading screen returns only its loader,
 * which holds the references to the screen and its progress bar.
 */
#include "game/scenes/GameHud.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/creatures/FoodController.h"
#include "game/flow/popup/StarIcon.h"
#include "game/hud/AccessibilityFollower.h"
#include "game/hud/DamageFlash.h"
#include "game/hud/GUIComboCounter.h"
#include "game/hud/HUDController.h"
#include "game/hud/HintLine.h"
#include "game/levels/SceneLoader.h"
#include "game/player/Player.h"
#include "game/scenes/ControlsHint.h"
#include "game/scenes/LevelLabel.h"
#include "game/scenes/UiKit.h"
#include "game/settings/AccessibilitySettings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {

// A higher order draws on top: the HUD at 10, the pause window at 50, game over at 51
// (WINDOW_ORDER + 1) and loading at 100. A new canvas needs a value that keeps loading above
// everything else.
constexpr int HUD_ORDER = 10;
constexpr int WINDOW_ORDER = 50;
constexpr int LOADING_ORDER = 100;
// The food buttons take the bottom right corner (24 from the edge, 170 wide): hints stop short.
constexpr float HINT_RIGHT_MARGIN = 210.f;

// A bar with its icon in front: returns the fill.
engine::Image* IconBar(Transform* parent, const std::string& name, const std::string& icon,
                       const Color& iconColor, const Color& fill, float y, Text** glyphOut = nullptr) {
    // Positions hang from the parent's top left corner, so y is negative going down. The 26 high
    // icon at y and the 20 high bar at y - 3 share the centre line y - 13.
    Text* glyph =
        UiKit::Label(parent, name + " Icon", icon, 22, {30.f, 26.f}, TextAnchor::MiddleCenter, iconColor);
    UiKit::Place(glyph->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {10.f, y}, {30.f, 26.f});
    if (glyphOut) *glyphOut = glyph;
    engine::Image* bar = UiKit::Bar(parent, name, {250.f, 20.f}, fill);
    // UiKit::Bar returns the fill, which sits inside its track. The track is what has to be
    // placed, hence the step up to the parent; moving the fill itself would shift it out of its
    // track.
    UiKit::Place(bar->transform()->parent()->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {44.f, y - 3.f},
                 {250.f, 20.f});
    return bar;
}

// A round token with a number beside it (coins, food).
Text* Counter(Transform* parent, const std::string& name, const Color& token, float y) {
    // The token is 22 high and the number's box 30 high, so the box starts 4 higher to share the
    // centre: y - 11 for the token, y + 4 - 15 for the text.
    engine::Image* dot = UiKit::Image(parent, name + " Icon", {22.f, 22.f}, token, 11.f);
    UiKit::Place(dot->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {14.f, y}, {22.f, 22.f});
    dot->raycastTarget = false;
    Text* t = UiKit::Label(parent, name, "0", 26, {140.f, 30.f}, TextAnchor::MiddleLeft, UiKit::kText);
    t->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(t->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {46.f, y + 4.f}, {140.f, 30.f});
    return t;
}

Button* CornerButton(Transform* parent, const std::string& name, const std::string& label, Vector2 anchor,
                     Vector2 position, Vector2 size, const Color& color) {
    // The label is written straight into the button's text instead of being passed as a text key
    // like "pickUp", because the callers give symbols such as "II" that read the same in every
    // language. A button without a child text keeps no label.
    Button* b = UiKit::Button(parent, name, "", size, color, 30);
    if (Text* t = b->GetComponentInChildren<Text>(true)) t->text = label;
    UiKit::Place(b->gameObject(), anchor, anchor, position, size);
    return b;
}

}  // namespace

// Of the settings only comboCooldown is read here. The player goes to the damage flash, the HUD
// and the food controller, and the upgrades go to the food controller alone.
GameHud::Parts GameHud::Build(const GameSettings& settings, Game::Player* player,
                              Menu::Upgrades::PlayerUpgrades* upgrades) {
    Parts parts;
    GameObject* canvas = UiKit::Canvas("HUD", HUD_ORDER);
    // Switched off before any controller is added, so that none of them starts running while its
    // references are still empty. Activating it inside this function would break that order.
    canvas->SetActive(false);
    parts.canvas = canvas;
    Transform* root = canvas->transform();

    // Top left: the player's health, energy and experience.
    engine::Image* stats = UiKit::Image(root, "Stats", {312.f, 112.f}, UiKit::kPanel, 14.f);
    // Panels and decorations ignore the pointer. GameKeys drops an attack click while the pointer
    // is over an interface element, so a panel that caught it would leave a dead patch on the
    // screen.
    stats->raycastTarget = false;
    UiKit::Place(stats->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {14.f, -14.f}, {312.f, 112.f});
    Transform* s = stats->transform();
    // Coloured by the palette of the accessibility settings (the follower below).
    const Settings::HudPalette& palette = Settings::AccessibilitySettings::Palette(false);
    // Kept besides the fills because the accessibility follower recolours the icons together with
    // their bars.
    Text *healthIcon = nullptr, *energyIcon = nullptr;
    engine::Image* health =
        IconBar(s, "Health", "\u2665", palette.healthIcon, palette.health, -10.f, &healthIcon);
    engine::Image* energy =
        IconBar(s, "Energy", "\u00bb", palette.energyIcon, palette.energy, -42.f, &energyIcon);
    // The experience row lines up on one centre, 87 below the panel's top: the icon at -73 is 28
    // high, the track at -80 is 14 high and the level text at -74 is 26 high.
    engine::Image* xpIcon = UiKit::Image(s, "Xp Icon", {28.f, 28.f}, Color::white());
    xpIcon->texture = Game::StarIcon::Texture();
    xpIcon->preserveAspect = true;
    xpIcon->raycastTarget = false;
    UiKit::Place(xpIcon->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {11.f, -73.f}, {28.f, 28.f});
    engine::Image* xpTrack = UiKit::Image(s, "Xp", {150.f, 14.f}, Color(0.05f, 0.06f, 0.05f, 0.75f), 7.f);
    xpTrack->raycastTarget = false;
    UiKit::Place(xpTrack->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {44.f, -80.f}, {150.f, 14.f});
    engine::Image* xpFill = UiKit::Image(xpTrack->transform(), "Fill", {0.f, 0.f}, palette.experience, 7.f);
    xpFill->raycastTarget = false;
    RectTransform* xpRect = xpFill->rectTransform();
    // Both anchors lie on the track's left edge and span its full height, so the size's x is the
    // fill's width itself and its y is only the difference from the track's height. Zero and zero
    // give an empty bar of full height, and the left pivot makes it grow to the right.
    xpRect->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    xpRect->SetPivot({0.f, 0.5f});
    xpRect->SetSizeDelta({0.f, 0.f});
    xpRect->SetAnchoredPosition({0.f, 0.f});
    Text* level = UiKit::Label(s, "Level", "", 20, {100.f, 26.f}, TextAnchor::MiddleLeft, UiKit::kText);
    UiKit::Place(level->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {202.f, -74.f}, {100.f, 26.f});
    // The label component sits on the text's own object and points back at it; the text stays
    // empty until that component fills it.
    level->gameObject()->AddComponent<LevelLabel>()->text.Reset(level);

    // Top right: coins, food, the level score and the combo.
    engine::Image* purse = UiKit::Image(root, "Purse", {170.f, 84.f}, UiKit::kPanel, 14.f);
    purse->raycastTarget = false;
    // Leaves room for the pause button, which takes 14 to 74 from the right edge; the purse ends
    // at 86, a gap of 12. Its lower edge is at 98, just above the score column at 104.
    UiKit::Place(purse->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {-86.f, -14.f}, {170.f, 84.f});
    Text* coins = Counter(purse->transform(), "Coins", UiKit::kGold, -12.f);
    Text* food = Counter(purse->transform(), "Food", Color(0.85f, 0.22f, 0.3f, 1.f), -48.f);

    // Caption, score and combo stacked in a column: the text-size setting grows each box, and
    // the column keeps them apart at every size instead of letting the score run into its caption.
    GameObject* scoreColumn = UiKit::Element("Score Column", root, {260.f, 300.f});
    UiKit::Place(scoreColumn, {1.f, 1.f}, {1.f, 1.f}, {-20.f, -104.f}, {260.f, 300.f});
    auto* column = scoreColumn->AddComponent<VerticalLayoutGroup>();
    column->childAlignment = TextAnchor::UpperRight;
    // The column only positions its children and leaves their sizes alone, so a box made taller by
    // the text size pushes the later ones down. At the sizes given here the caption takes 0 to 24,
    // the score 28 to 72 and the combo 76 to 132. Creation order is the order in the column.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->spacing = 4.f;
    column->padding.right = 2.f;
    UiKit::Localized(scoreColumn->transform(), "Scores Caption", "scores", 18, {200.f, 24.f},
                     TextAnchor::MiddleRight, Color(1.f, 1.f, 1.f, 0.75f));
    Text* scores = UiKit::Label(scoreColumn->transform(), "Scores", "0", 34, {260.f, 44.f},
                                TextAnchor::MiddleRight, UiKit::kText);
    scores->fontStyle = Text::FontStyle::Bold;
    // One parent for the combo's backdrop, caption and count, so the counter can show, hide or
    // move them as a unit.
    GameObject* comboDisplay = UiKit::Element("Combo", scoreColumn->transform(), {200.f, 56.f});
    engine::Image* comboBack =
        UiKit::Fill(comboDisplay->transform(), "Back", Color(0.95f, 0.55f, 0.1f, 0.9f));
    comboBack->cornerRadius = 12.f;
    comboBack->raycastTarget = false;
    Text* comboStatic = UiKit::Localized(comboDisplay->transform(), "Caption", "combo", 24, {110.f, 50.f},
                                         TextAnchor::MiddleLeft);
    UiKit::Place(comboStatic->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {14.f, 0.f}, {110.f, 50.f});
    Text* comboCount =
        UiKit::Label(comboDisplay->transform(), "Count", "", 34, {70.f, 50.f}, TextAnchor::MiddleRight);
    comboCount->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(comboCount->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-12.f, 0.f}, {70.f, 50.f});

    // Top middle: the countdown of timed quests (hidden by the HUD until a quest runs one).
    Text* timer = UiKit::Label(root, "Timer", "", 40, {200.f, 50.f}, TextAnchor::MiddleCenter, UiKit::kText);
    timer->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(timer->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -14.f}, {200.f, 50.f});

    // Under the player's bars: the portrait, and beside it the ways into the shops and windows.
    engine::Image* frame = UiKit::Image(root, "Portrait", {96.f, 96.f}, UiKit::kPanel, 14.f);
    // The stats panel ends at 14 + 112 = 126 below the top, so the portrait at 136 leaves a gap of
    // 10. Changing the panel's height means moving the portrait and the buttons beside it too.
    UiKit::Place(frame->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {14.f, -136.f}, {96.f, 96.f});
    frame->raycastTarget = false;
    GameObject* face = UiKit::Element("Face", frame->transform(), {88.f, 88.f});
    UiKit::Place(face, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {88.f, 88.f});
    // Created without a texture; the caller gets it through the parts and supplies the picture.
    parts.portrait = face->AddComponent<engine::RawImage>();
    parts.portrait->raycastTarget = false;
    parts.shopButton = UiKit::Button(root, "Shop Button", "upgrades", {170.f, 44.f}, UiKit::kButton, 22);
    // The buttons form a grid with gaps of 8: rows at -136, -188 and -240 (44 high, step 52) and
    // columns at 118 and 296 (118 + 170 + 8).
    UiKit::Place(parts.shopButton->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {118.f, -136.f}, {170.f, 44.f});
    // Beside it: the world map (M).
    parts.mapButton = UiKit::Button(root, "Map Button", "map", {110.f, 44.f}, UiKit::kButtonQuiet, 22);
    UiKit::Place(parts.mapButton->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {296.f, -136.f}, {110.f, 44.f});
    parts.looksButton = UiKit::Button(root, "Looks Button", "looks", {170.f, 44.f}, UiKit::kButton, 22);
    UiKit::Place(parts.looksButton->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {118.f, -188.f}, {170.f, 44.f});
    parts.familyButton = UiKit::Button(root, "Family Button", "familyTitle", {170.f, 44.f},
                                       Color(0.7f, 0.35f, 0.55f, 1.f), 22);
    UiKit::Place(parts.familyButton->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {296.f, -188.f}, {170.f, 44.f});
    parts.achievementsButton =
        UiKit::Button(root, "Achievements Button", "achievements", {170.f, 44.f}, UiKit::kButton, 22);
    UiKit::Place(parts.achievementsButton->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {118.f, -240.f},
                 {170.f, 44.f});

    // The pause button in the corner, the food buttons bottom right.
    parts.pauseButton = CornerButton(root, "Pause Button", "II", {1.f, 1.f}, {-14.f, -14.f}, {60.f, 60.f},
                                     UiKit::kButtonQuiet);
    parts.eatButton =
        UiKit::Button(root, "Eat Button", "eat", {170.f, 64.f}, Color(0.8f, 0.42f, 0.16f, 1.f), 28);
    // Measured up from the bottom edge: the pick-up button covers 30 to 94 and this one starts at
    // 110, so 16 stay free between them.
    UiKit::Place(parts.eatButton->gameObject(), {1.f, 0.f}, {1.f, 0.f}, {-24.f, 110.f}, {170.f, 64.f});
    parts.pickUpButton = UiKit::Button(root, "Pick Up Button", "pickUp", {170.f, 64.f}, UiKit::kButton, 28);
    UiKit::Place(parts.pickUpButton->gameObject(), {1.f, 0.f}, {1.f, 0.f}, {-24.f, 30.f}, {170.f, 64.f});

    // On its own backdrop, wrapping short of the food buttons in a narrow window.
    Text* hint = UiKit::Localized(root, "Controls", "controlsHint", 17, {900.f, 24.f}, TextAnchor::MiddleLeft,
                                  Color(1.f, 1.f, 1.f, 0.92f));
    UiKit::Place(hint->gameObject(), {0.f, 0.f}, {0.f, 0.f}, {12.f, 10.f}, {900.f, 24.f});
    // The food buttons reach 24 + 170 = 194 in from the right edge, so the margin of 210 leaves 16
    // free. It has to follow if those buttons are moved or widened.
    Game::HintLine::Attach(hint, HINT_RIGHT_MARGIN);
    ControlsHint::Attach(hint);  // names the keys as they are bound now

    // Behind every HUD element: the red glow at the screen's edges when the player is hurt.
    Game::DamageFlash::Create(root, player);

    auto* hud = canvas->AddComponent<Game::HUDController>();
    // Experience is handed over as a rectangle, to be shown by its width, whereas health and
    // energy go over as images.
    hud->xpBarFill.Reset(xpRect);
    hud->levelTimerText.Reset(timer);
    hud->foodText.Reset(food);
    hud->coinsText.Reset(coins);
    hud->healthImage.Reset(health);
    hud->energyImage.Reset(energy);
    hud->player.Reset(player);
    parts.hud = hud;

    auto* combo = canvas->AddComponent<Game::GUIComboCounter>();
    combo->totalScores.Reset(scores);
    combo->comboText.Reset(comboCount);
    combo->comboTextStatic.Reset(comboStatic);
    combo->comboHitDisplay.Reset(comboDisplay);
    combo->comboHitImage.Reset(comboBack);
    combo->comboCooldown = settings.comboCooldown;
    parts.combo = combo;

    auto* foodController = canvas->AddComponent<Game::FoodController>();
    // The same two buttons also go back to the caller in the parts, so a key that invokes their
    // onClick takes the same path as a mouse click.
    foodController->pickUpFoodBtn.Reset(parts.pickUpButton);
    foodController->eatFoodBtn.Reset(parts.eatButton);
    foodController->player.Reset(player);
    foodController->playerUpgrades.Reset(upgrades);
    parts.food = foodController;

    // Accessibility: the palette on the bars and the chosen text size, applied as they change.
    auto* follower = canvas->AddComponent<Game::AccessibilityFollower>();
    follower->healthFill.Reset(health);
    follower->energyFill.Reset(energy);
    // The image this time, since the follower needs its colour; the HUD controller holds the same
    // object's rectangle.
    follower->experienceFill.Reset(xpFill);
    follower->healthIcon.Reset(healthIcon);
    follower->energyIcon.Reset(energyIcon);
    // Set only for the HUD, whose score column depends on its boxes growing with the text; the two
    // windows leave it at its default.
    follower->growHeights = true;
    return parts;
}

// Fills every field of the struct. Here first is Continue and second is Menu, while the game-over
// window has Menu as first, so handlers must be bound per window and not by field name alone.
GameHud::Window GameHud::BuildPauseWindow() {
    Window w;
    w.canvas = UiKit::Canvas("Pause Canvas", WINDOW_ORDER);
    w.screen = UiKit::Window(w.canvas->transform(), "Pause Window", {440.f, 580.f}, "paused");
    Transform* panel = UiKit::PanelOf(w.screen);
    w.first = UiKit::Button(panel, "Continue Button", "continue", {300.f, 62.f});
    // Six buttons, 62 high, go down in steps of 73 from 149 to -216, leaving gaps of 11. The last
    // one ends at -247 in a panel that reaches -290, so another button needs a taller window or a
    // smaller step.
    UiKit::Place(w.first->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 149.f}, {300.f, 62.f});
    w.shop = UiKit::Button(panel, "Shop Button", "upgrades", {300.f, 62.f});
    UiKit::Place(w.shop->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 76.f}, {300.f, 62.f});
    w.looks = UiKit::Button(panel, "Looks Button", "looks", {300.f, 62.f});
    UiKit::Place(w.looks->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 3.f}, {300.f, 62.f});
    w.settings = UiKit::Button(panel, "Settings Button", "settings", {300.f, 62.f}, UiKit::kButtonQuiet);
    UiKit::Place(w.settings->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -70.f}, {300.f, 62.f});
    w.second = UiKit::Button(panel, "Menu Button", "menu", {300.f, 62.f}, UiKit::kButtonQuiet);
    UiKit::Place(w.second->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -143.f}, {300.f, 62.f});
    w.quit = UiKit::Button(panel, "Quit Button", "quit", {300.f, 62.f}, UiKit::kButtonQuiet);
    UiKit::Place(w.quit->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -216.f}, {300.f, 62.f});
    w.close = CornerButton(panel, "Close Button", "\u2715", {1.f, 1.f}, {-12.f, -12.f}, {48.f, 48.f},
                           UiKit::kButtonQuiet);
    // No bars are assigned, as this window has none to recolour; only the text size is of use
    // here.
    w.canvas->AddComponent<Game::AccessibilityFollower>();
    return w;
}

// Sets only canvas, screen, first and second. The close, settings, quit, shop and looks pointers
// stay null, so code shared with the pause window must check them.
GameHud::Window GameHud::BuildGameOverWindow() {
    Window w;
    w.canvas = UiKit::Canvas("Game Over Canvas", WINDOW_ORDER + 1);
    w.screen = UiKit::Window(w.canvas->transform(), "Game Over Window", {520.f, 340.f}, "gameOver");
    Transform* panel = UiKit::PanelOf(w.screen);
    Text* hint = UiKit::Localized(panel, "Hint", "gameOverHint", 24, {460.f, 60.f});
    UiKit::Place(hint->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -96.f}, {460.f, 60.f});
    w.first = UiKit::Button(panel, "Menu Button", "menu", {210.f, 68.f}, UiKit::kButtonQuiet);
    // The pair sits evenly about the middle: centres at -115 and 115 with a width of 210 leave 20
    // between the buttons.
    UiKit::Place(w.first->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {-115.f, 40.f}, {210.f, 68.f});
    w.second = UiKit::Button(panel, "Restart Button", "restart", {210.f, 68.f});
    UiKit::Place(w.second->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {115.f, 40.f}, {210.f, 68.f});
    w.canvas->AddComponent<Game::AccessibilityFollower>();
    return w;
}

Levels::SceneLoader* GameHud::BuildLoadingScreen() {
    GameObject* canvas = UiKit::Canvas("Loading Canvas", LOADING_ORDER);
    GameObject* screen = UiKit::Element("Loading", canvas->transform(), {100.f, 100.f});
    // Replaces the nominal 100 by 100 size, so the opaque backdrop covers the whole canvas
    // whatever the window's size.
    RectTransform::Ensure(screen)->Stretch();
    UiKit::Fill(screen->transform(), "Back", Color(0.06f, 0.09f, 0.07f, 1.f));
    Text* title = UiKit::Localized(screen->transform(), "Title", "gameTitle", 64, {800.f, 90.f});
    title->fontStyle = Text::FontStyle::Bold;
    title->color = Color(0.75f, 0.92f, 0.6f, 1.f);
    UiKit::Place(title->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 80.f}, {800.f, 90.f});
    Text* label = UiKit::Localized(screen->transform(), "Label", "loading", 28, {400.f, 40.f});
    UiKit::Place(label->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -10.f}, {400.f, 40.f});
    engine::Image* bar =
        UiKit::Bar(screen->transform(), "Progress", {520.f, 22.f}, Color(0.45f, 0.78f, 0.38f, 1.f));
    UiKit::Place(bar->transform()->parent()->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -64.f},
                 {520.f, 22.f});
    // Starts empty, so the first showing doesn't flash a full bar before any progress is reported.
    bar->fillAmount = 0.f;
    screen->SetActive(false);

    // The loader lives on an object of its own, outside the canvas. On the hidden screen it would
    // be inactive together with it and could not run to show it.
    GameObject* go = GameObject::Create("SceneLoader");
    auto* loader = go->AddComponent<Levels::SceneLoader>();
    loader->loading.Reset(screen);
    loader->loadingProgress.Reset(bar);
    return loader;
}

}  // namespace Mossgrove::Scenes
