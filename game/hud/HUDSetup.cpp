/*
 * Builds the HUD's object tree, then hands its parts to the behaviours that drive them. Place pins
 * widgets to a corner or edge of their parent, and Bar makes the health and energy bars from a
 * dark back with a fill inside. The widgets come first, because HUDController and GUIComboCounter,
 * added to the root afterwards, are given pointers to them. The returned struct holds plain
 * pointers into the tree and owns nothing.
 */
#include "game/hud/HUDSetup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/DamageFlash.h"
#include "game/hud/GUIComboCounter.h"
#include "game/hud/HUDController.h"
#include "game/hud/LevelUpNotice.h"
#include "game/player/Player.h"

namespace Mossgrove::Game {

namespace {
using engine::DefaultControls;
using engine::Vector2;

// Anchored to a corner of the parent at `at` (canvas units from that corner).
void Place(engine::GameObject* go, Vector2 anchor, Vector2 at) {
    // One point serves as both anchors and the pivot, so the offset is the gap between matching
    // corners: anchor (0, 1) with (16, -40) puts the box's top left corner 16 right of and 40
    // below the parent's.
    auto* rt = engine::RectTransform::Ensure(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(at);
}

engine::Image* Bar(engine::Transform* parent, const char* name, engine::Color color, Vector2 at) {
    auto* back = DefaultControls::CreateImage(parent, std::string(name) + "Back", {220.f, 18.f},
                                              engine::Color(0.f, 0.f, 0.f, 0.5f));
    Place(back->gameObject(), {0.f, 1.f}, at);
    // The fill is a child stretched over the back, so it follows the back's place and size;
    // HUDController changes only its fillAmount, which cuts it horizontally.
    auto* fill = DefaultControls::CreateImage(back->transform(), name, {220.f, 18.f}, color);
    fill->rectTransform()->Stretch();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    return fill;
}
}  // namespace

HUDParts BuildHUD(engine::Transform* canvas, Player* player, float comboCooldown) {
    HUDParts p;
    p.root = DefaultControls::CreateUIObject("HUD", canvas);
    p.root->SetActive(false);
    engine::RectTransform::Ensure(p.root)->Stretch();
    engine::Transform* root = p.root->transform();

    p.coinsText = DefaultControls::CreateText(root, "Coins", "0", 28, engine::Color(1.f, 0.92f, 0.2f, 1.f),
                                              {160.f, 36.f});
    // The left column is stacked by hand: coins reach from -40 to -76, food starts at -80 and the
    // bars at -124 and -148, so a taller box needs the offsets below it moved.
    Place(p.coinsText->gameObject(), {0.f, 1.f}, {16.f, -40.f});
    p.foodText =
        DefaultControls::CreateText(root, "Food", "0", 28, DefaultControls::kTextLight, {160.f, 36.f});
    Place(p.foodText->gameObject(), {0.f, 1.f}, {16.f, -80.f});
    p.healthImage = Bar(root, "Health", engine::Color(0.85f, 0.15f, 0.15f, 1.f), {16.f, -124.f});
    p.energyImage = Bar(root, "Energy", engine::Color(0.2f, 0.6f, 1.f, 1.f), {16.f, -148.f});

    auto* xpBack =
        DefaultControls::CreateImage(root, "XpBar", {600.f, 10.f}, engine::Color(0.f, 0.f, 0.f, 0.5f));
    Place(xpBack->gameObject(), {0.5f, 1.f}, {0.f, -8.f});
    auto* xpFill = DefaultControls::CreateImage(xpBack->transform(), "XpFill", {600.f, 10.f},
                                                engine::Color(0.4f, 0.9f, 0.3f, 1.f));
    p.xpBarFill = xpFill->rectTransform();
    p.xpBarFill->Stretch();
    // This bar grows by its anchor rather than by fillAmount. An x of 0 starts it empty; 0.25
    // makes it 150 of the back's 600 units wide.
    p.xpBarFill->SetAnchorMax({0.f, 1.f});

    p.levelTimerText = DefaultControls::CreateText(root, "LevelTimer", "0:00", 32,
                                                   DefaultControls::kTextLight, {140.f, 40.f});
    Place(p.levelTimerText->gameObject(), {0.5f, 1.f}, {0.f, -28.f});

    p.totalScores =
        DefaultControls::CreateText(root, "TotalScores", "0", 30, DefaultControls::kTextLight, {180.f, 40.f});
    Place(p.totalScores->gameObject(), {1.f, 1.f}, {-16.f, -40.f});
    // The caption and the count are children of this image, so switching its object on or off
    // shows or hides the whole combo display. GUIComboCounter's Start switches it off.
    auto* combo =
        DefaultControls::CreateImage(root, "ComboHit", {180.f, 48.f}, engine::Color(1.f, 0.6f, 0.1f, 1.f));
    Place(combo->gameObject(), {1.f, 1.f}, {-16.f, -88.f});
    p.comboHitDisplay = combo->gameObject();
    p.comboHitImage = combo;
    p.comboTextStatic = DefaultControls::CreateText(combo->transform(), "ComboCaption", "x", 26,
                                                    DefaultControls::kTextLight, {60.f, 40.f});
    p.comboText = DefaultControls::CreateText(combo->transform(), "ComboCount", "", 30,
                                              DefaultControls::kTextLight, {80.f, 40.f});
    Place(p.comboText->gameObject(), {1.f, 0.5f}, {-10.f, 0.f});

    p.hud = p.root->AddComponent<HUDController>();
    p.hud->coinsText = p.coinsText;
    p.hud->foodText = p.foodText;
    p.hud->healthImage = p.healthImage;
    p.hud->energyImage = p.energyImage;
    p.hud->xpBarFill = p.xpBarFill;
    p.hud->levelTimerText = p.levelTimerText;
    p.hud->player.Reset(player);

    p.combo = p.root->AddComponent<GUIComboCounter>();
    p.combo->totalScores = p.totalScores;
    p.combo->comboText = p.comboText;
    p.combo->comboTextStatic = p.comboTextStatic;
    p.combo->comboHitDisplay = p.comboHitDisplay;
    p.combo->comboHitImage = p.comboHitImage;
    p.combo->comboCooldown = comboCooldown;

    // Made late but drawn behind the other widgets, because Create moves it to the first place
    // among its siblings.
    p.damageFlash = DamageFlash::Create(root, player);
    p.levelUp = LevelUpNotice::Create(root);

    p.root->SetActive(true);
    return p;
}

}  // namespace Mossgrove::Game
