/*
 * Builds the level-up window and runs it from opening to closing. Create makes the window and a
 * separate holder with the menu; Start subscribes to the player's LevelChanged event, whose
 * handler calls Open on a rise. Open saves, plays the sounds, pauses the game and sets openedAt_,
 * from which Update measures the close delay, the advertisement and the star animation. Close
 * hides the window and resumes the game, and OnDestroy takes the listeners off again.
 */
#include "game/skills/LevelUpMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/StarIcon.h"
#include "game/scenes/UiKit.h"
#include "game/sound/SoundController.h"
#include "game/utils/StarReveal.h"

namespace Mossgrove::Skills {

using Scenes::UiKit;

// Only the scene references are copied. The record, the subscription, the timers and the flags
// start fresh, and the copy's own Start subscribes it. A new reference needs a line here and one
// in RemapReferences, or a clone would lack it or keep pointing at the source's object.
LevelUpMenu::LevelUpMenu(const LevelUpMenu& o)
    : Behaviour(o),
      winmenu(o.winmenu),
      gameTime(o.gameTime),
      close(o.close),
      closeRectTr(o.closeRectTr),
      levelUpMessage(o.levelUpMessage),
      nextLevelTextValue(o.nextLevelTextValue),
      lvlUpMenu(o.lvlUpMenu),
      star1(o.star1),
      star2(o.star2),
      star3(o.star3) {}

void LevelUpMenu::RemapReferences(const engine::CloneMap& map) {
    map.Remap(winmenu);
    map.Remap(gameTime);
    map.Remap(close);
    map.Remap(closeRectTr);
    map.Remap(levelUpMessage);
    map.Remap(nextLevelTextValue);
    map.Remap(lvlUpMenu);
    map.Remap(star1);
    map.Remap(star2);
    map.Remap(star3);
}

LevelUpMenu* LevelUpMenu::Create(engine::Transform* canvas, Game::GameTimeController* time) {
    const engine::Vector2 panelSize{600.f, 420.f};
    engine::GameObject* window = UiKit::Window(canvas, "Level Up Window", panelSize, "levelUp");
    engine::Transform* panel = UiKit::PanelOf(window);

    engine::Image* stars[3];
    // The offset (i - 1) * 120 puts the stars at x -120, 0 and 120, which leaves 28 between stars
    // 92 wide.
    for (int i = 0; i < 3; ++i) {
        engine::Image* star =
            UiKit::Image(panel, "Star " + std::to_string(i + 1), {92.f, 92.f}, engine::Color::white());
        star->texture = Game::StarIcon::Texture();
        star->preserveAspect = true;
        star->raycastTarget = false;
        // The middle star sits higher, as on a podium.
        UiKit::Place(star->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f},
                     {(i - 1) * 120.f, i == 1 ? -150.f : -170.f}, {92.f, 92.f});
        stars[i] = star;
    }
    engine::Text* message =
        UiKit::Label(panel, "Message", "", 30, {panelSize.x - 40.f, 44.f}, engine::TextAnchor::MiddleCenter);
    message->fontStyle = engine::Text::FontStyle::Bold;
    // Names differ in length, so the font may shrink from 30 down to 18 to fit the line into its
    // box.
    message->resizeTextForBestFit = true;
    message->resizeTextMinSize = 18;
    message->resizeTextMaxSize = 30;
    UiKit::Place(message->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -40.f}, {panelSize.x - 40.f, 44.f});
    engine::Text* caption =
        UiKit::Localized(panel, "Next Level Caption", "nextLevelXp", 22, {380.f, 32.f},
                         engine::TextAnchor::MiddleRight, engine::Color(1.f, 1.f, 1.f, 0.8f));
    UiKit::Place(caption->gameObject(), {0.5f, 0.5f}, {1.f, 0.5f}, {60.f, -88.f}, {380.f, 32.f});
    engine::Text* next = UiKit::Label(panel, "Next Level", "", 26, {160.f, 32.f},
                                      engine::TextAnchor::MiddleLeft, UiKit::kGold);
    next->fontStyle = engine::Text::FontStyle::Bold;
    // The caption's right edge is at 60 and this left edge at 72 on the same height, so the two
    // read as one line with a gap of 12.
    UiKit::Place(next->gameObject(), {0.5f, 0.5f}, {0.f, 0.5f}, {72.f, -88.f}, {160.f, 32.f});
    engine::Button* closeButton = UiKit::Button(panel, "Close Button", "close", {240.f, 64.f});
    engine::RectTransform* closeRect =
        UiKit::Place(closeButton->gameObject(), {0.5f, 0.f}, {0.5f, 0.5f}, {0.f, 62.f}, {240.f, 64.f});
    window->SetActive(false);

    // The menu lives on its own object because the window is inactive between openings, while the
    // menu's Update has to go on. The holder stays inactive until the references are set, so the
    // menu does not start half wired.
    engine::GameObject* holder = engine::GameObject::Create("Level Up Menu");
    holder->SetActive(false);
    auto* menu = holder->AddComponent<LevelUpMenu>();
    menu->gameTime.Reset(time);
    menu->close.Reset(closeButton);
    menu->closeRectTr.Reset(closeRect);
    menu->levelUpMessage.Reset(message);
    menu->nextLevelTextValue.Reset(next);
    menu->lvlUpMenu.Reset(window);
    menu->star1.Reset(stars[0]);
    menu->star2.Reset(stars[1]);
    menu->star3.Reset(stars[2]);
    holder->SetActive(true);
    return menu;
}

void LevelUpMenu::Start() {
    if (!character)
        if (Data::GameData* data = Data::GameData::Instance(); data && data->skillData)
            character = data->skillData->GetPlayerStats();
    // A second pointer to the record, so that OnDestroy unsubscribes from the right one even if
    // character has been replaced since.
    subscribed_ = character;
    if (subscribed_) {
        knownLevel_ = subscribed_->Level();
        subscribed_->LevelChanged.Add(this, &LevelUpMenu::OnLevelChanged);
    }
    if (engine::Button* b = close.get()) b->onClick.AddListener(this, &LevelUpMenu::Close);
}

void LevelUpMenu::OnDestroy() {
    if (subscribed_) subscribed_->LevelChanged.Remove(this, &LevelUpMenu::OnLevelChanged);
    subscribed_.reset();
    if (engine::Button* b = close.get()) b->onClick.RemoveListener(this, &LevelUpMenu::Close);
}

void LevelUpMenu::OnLevelChanged(int level) {
    // A level set by loading a save is no rise: only a gain opens the window.
    const bool rose = level > knownLevel_;
    // Stored on a drop too: with 5 known, a call with 3 only records 3, and a later 4 then opens
    // the window.
    knownLevel_ = level;
    if (rose) Open();
}

bool LevelUpMenu::IsOpen() const {
    const engine::GameObject* w = lvlUpMenu.get();
    return w && w->activeSelf();
}

void LevelUpMenu::Open() {
    // On a level rise this runs inside AddXp's LevelChanged event, when the record already holds
    // the new level and skill point.
    if (Data::GameData* data = Data::GameData::Instance(); data && data->saveData) data->saveData->Save();
    Sound::SoundController* sound = Sound::SoundController::Instance();
    const engine::GameObject* win = winmenu.get();
    if (!win || !win->activeInHierarchy()) {
        if (sound) sound->Play(WIN_SND, 1.f, 1.f);
        adPending_ = true;
    }
    if (sound) sound->Play(LEVEL_UP_SND, 1.f, 1.f);

    canClose = false;
    if (engine::GameObject* w = lvlUpMenu.get()) w->SetActive(true);
    if (Game::GameTimeController* t = gameTime.get()) t->Pause();
    // Set before Animate, which measures from it: the first pose is that of time 0 and not one
    // left from the last opening.
    openedAt_ = engine::Time::unscaledTime;
    animating_ = true;
    Animate();

    // Without a record the window still opens, with an empty name and zeros.
    const SkillData::CharacterSkills* record = character.get();
    if (engine::Text* t = levelUpMessage.get())
        t->text = (record ? record->Name() : std::string()) + " " +
                  engine::Localization::GetTextByKey("getLvl") + " " +
                  std::to_string(record ? record->Level() : 0);
    if (engine::Text* t = nextLevelTextValue.get())
        t->text = std::to_string(record ? record->NeedXpForLevelUp() : 0);
}

void LevelUpMenu::Close() {
    if (!canClose) return;
    if (engine::GameObject* w = lvlUpMenu.get()) w->SetActive(false);
    if (Game::GameTimeController* t = gameTime.get()) t->Resume();
}

void LevelUpMenu::Update() {
    const float t = engine::Time::unscaledTime - openedAt_;
    if (!canClose && t >= CLOSE_AFTER) canClose = true;
    // Close does not clear adPending_, so this wait runs on after the window is gone. Clearing the
    // flag here gives one advertisement per opening at most.
    if (adPending_ && t >= AD_AFTER) {
        adPending_ = false;
        if (Game::GameState* game = Game::GameState::instance.get()) game->ShowInterstitialMobileAd();
    }
    if (animating_) Animate();
}

void LevelUpMenu::Animate() {
    static constexpr Utils::StarReveal kReveal{STAR_DELAYS, STAR_SECONDS, STAR_START_SCALE, CLOSE_DELAY,
                                               CLOSE_GROW};
    engine::Image* const stars[3] = {star1.get(), star2.get(), star3.get()};
    engine::RectTransform* button = closeRectTr.get();
    // The last star starts at 2.8 seconds and lands at 3.6, and the button grows from 3.1 to 4.1.
    // Pose's result says whether to go on: once it is false, Update stops calling Animate.
    animating_ =
        kReveal.Pose(stars, button ? button->transform() : nullptr, engine::Time::unscaledTime - openedAt_);
}

}  // namespace Mossgrove::Skills
