/*
 * Runs the family screen: opening and closing it, pausing the game behind it and building a row
 * per family member. Open shows the screen, then FillContainerWithData clones the template for
 * each record, and those rows call back here for portraits, babies, skins, messages and saving.
 * Portraits are cached so that frequent rebuilds stay cheap; the cache is emptied on opening and
 * when the skin menu closes. The pausedByScreen_ flag, shared by Open, Update and Close, records
 * whether closing has to resume the game.
 */
#include "game/family/FamilyInfoController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/family/CustomizationMate.h"
#include "game/family/FamilyChangeSkinMenu.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyElement.h"
#include "game/family/FamilyPortrait.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/player/Player.h"

namespace Mossgrove::Family {

// Copies what is configured on the original. Built rows, cached portraits and the wired and paused
// flags are not taken over, as they belong to one running screen.
FamilyInfoController::FamilyInfoController(const FamilyInfoController& o)
    : Behaviour(o),
      rectFamily(o.rectFamily),
      textMessage(o.textMessage),
      familyController(o.familyController),
      familyElementTemplate(o.familyElementTemplate),
      familyScreen(o.familyScreen),
      container(o.container),
      openButton(o.openButton),
      closeButton(o.closeButton),
      time(o.time),
      changeSkinMenu(o.changeSkinMenu),
      closeChangeSkinMenu(o.closeChangeSkinMenu),
      familyChangeSkinObj(o.familyChangeSkinObj),
      feedMessages(o.feedMessages) {}

void FamilyInfoController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(rectFamily);
    map.Remap(textMessage);
    map.Remap(familyController);
    map.Remap(familyElementTemplate);
    map.Remap(familyScreen);
    map.Remap(container);
    map.Remap(openButton);
    map.Remap(closeButton);
    map.Remap(time);
    map.Remap(changeSkinMenu);
    map.Remap(closeChangeSkinMenu);
    map.Remap(familyChangeSkinObj);
}

// Returns the message key of the reason against a baby, or nothing when one is allowed. The level
// needed rises with the number of children: with none, level 2 gives "familyMustBeAtLvl3" and
// level 3 passes.
std::optional<std::string> FamilyInfoController::BabyRefusal(int childCount, int playerLvl) {
    struct Threshold {
        int level;
        const char* key;
    };
    static constexpr Threshold thresholds[] = {{3, "familyMustBeAtLvl3"},
                                               {6, "familyMustBeAtLvl6"},
                                               {10, "familyMustBeAtLvl10"},
                                               {20, "familyMustBeAtLvl20"}};
    if (childCount < 0) childCount = 0;
    // Has to come before the lookup, as childCount indexes the table directly. MAX_BABIES must
    // therefore not exceed the four thresholds.
    if (childCount >= MAX_BABIES) return std::string("familyCantHaveChildrenNow");
    const Threshold& t = thresholds[childCount];
    if (playerLvl >= t.level) return std::nullopt;
    return std::string(t.key);
}

void FamilyInfoController::Start() {
    if (Data::GameData* registry = Data::GameData::Instance()) {
        saveData = registry->saveData;
        data = registry->skillData;
    }
    familyElements.clear();
    Wire(true);
}

void FamilyInfoController::Update() {
    // Pauses again if something resumed the game while the screen is open. Say it was opened over
    // another pausing window: when that window closes and time runs again, this screen takes over
    // the pause, and Close will then resume.
    if (!IsOpen() || engine::Time::timeScale == 0.f) return;
    if (Game::GameTimeController* t = time.get()) {
        t->Pause();
        pausedByScreen_ = true;
    }
}

void FamilyInfoController::OnDestroy() {
    Wire(false);
}

void FamilyInfoController::Wire(bool on) {
    // Makes repeated calls harmless: listeners are not added twice, and OnDestroy without an
    // earlier Start removes nothing.
    if (on == wired_) return;
    auto wire = [&](engine::Button* b, void (FamilyInfoController::*f)()) {
        if (!b) return;
        if (on)
            b->onClick.AddListener(this, f);
        else
            b->onClick.RemoveListener(this, f);
    };
    wire(openButton.get(), &FamilyInfoController::Open);
    wire(closeButton.get(), &FamilyInfoController::Close);
    wire(closeChangeSkinMenu.get(), &FamilyInfoController::CloseSkinMenu);
    wired_ = on;
}

bool FamilyInfoController::IsOpen() const {
    // Asks for the screen's own flag, so it counts as open even while a parent is hidden.
    // FillContainerWithData is stricter and wants it active in the hierarchy.
    const engine::GameObject* s = familyScreen.get();
    return s && s->activeSelf();
}

void FamilyInfoController::Open() {
    // Read before the screen is activated, since afterwards the answer would be true in any case.
    const bool wasOpen = IsOpen();
    if (engine::GameObject* s = familyScreen.get()) s->SetActive(true);
    if (engine::GameObject* skins = familyChangeSkinObj.get()) skins->SetActive(false);
    portraits_.clear();
    // Comes after the activation, because nothing is filled while the screen is inactive.
    FillContainerWithData();
    // Opened over another pausing window the game stays stopped when this one closes.
    if (!wasOpen) {
        // Taken before Pause, which would otherwise hide whether time was still running. A second
        // Open on an open screen skips this and keeps the earlier answer.
        pausedByScreen_ = engine::Time::timeScale != 0.f;
        if (Game::GameTimeController* t = time.get(); t && pausedByScreen_) t->Pause();
    }
    if (Game::GUITextFadeOut* m = textMessage.get()) m->Reset();
    if (engine::RectTransform* r = rectFamily.get()) {
        // Ends an opening animation that is still running, so that two do not scale the same
        // panel.
        engine::Tween::Kill(r);
        r->transform()->SetLocalScale(engine::Vector3(0.f, 0.f, 1.f));
        // The game is normally paused by now, so the tween has to run independently of the time
        // scale; SetUpdate(true) asks for that.
        engine::Tween::Scale(r, engine::Vector3(OPEN_SCALE, OPEN_SCALE, 1.f), OPEN_SECONDS)->SetUpdate(true);
    }
}

void FamilyInfoController::Close() {
    if (engine::GameObject* skins = familyChangeSkinObj.get()) skins->SetActive(false);
    if (engine::GameObject* s = familyScreen.get()) s->SetActive(false);
    // Resumes only a pause this screen took on, then clears the flag so that a second Close does
    // not resume again.
    if (pausedByScreen_)
        if (Game::GameTimeController* t = time.get()) t->Resume();
    pausedByScreen_ = false;
}

void FamilyInfoController::CloseSkinMenu() {
    if (engine::GameObject* skins = familyChangeSkinObj.get()) skins->SetActive(false);
    portraits_.clear();  // a new coat shows
    FillContainerWithData();
}

void FamilyInfoController::FillContainerWithData() {
    const engine::GameObject* screen = familyScreen.get();
    // Requests made while the screen is hidden can be dropped, as Open fills the rows anew.
    if (!screen || !screen->activeInHierarchy()) return;
    // Off before destroyed: a row stops following its record at once, not at the frame's end.
    for (auto& row : familyElements)
        if (engine::GameObject* go = row.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    familyElements.clear();
    const engine::GameObject* original = familyElementTemplate.get();
    engine::Transform* parent = container.get();
    if (!original || !parent || !data || !data->characters) return;
    // Over a copy: making a baby adds to the list.
    const std::vector<std::shared_ptr<Skills::CharacterSkills>> records(data->characters->begin(),
                                                                        data->characters->end());
    for (const auto& record : records) {
        if (!record) continue;
        engine::GameObject* row = engine::Instantiate(original, parent);
        row->name = record->Name();
        row->SetActive(true);
        familyElements.emplace_back(row);
        if (auto* element = row->GetComponent<FamilyElement>()) element->Setup(this, record);
    }
}

// Leaves the rows as they are; the row that asked for the baby triggers the rebuild.
void FamilyInfoController::MakeBaby() {
    if (FamilyController* f = familyController.get()) f->MakeBaby();
    if (Game::GameState* game = Game::GameState::instance.get()) game->BabyMade();
}

void FamilyInfoController::ChangeSkinFor(std::shared_ptr<Skills::CharacterSkills> character) {
    if (engine::GameObject* skins = familyChangeSkinObj.get()) skins->SetActive(true);
    if (FamilyChangeSkinMenu* menu = changeSkinMenu.get()) menu->OpenFor(std::move(character));
}

void FamilyInfoController::ErrorMakingBaby(int childCount, int playerLvl) {
    // Works out the reason again with the same rule the row used, and says nothing if there is
    // none.
    const std::optional<std::string> key = BabyRefusal(childCount, playerLvl);
    if (!key) return;
    std::string text = engine::Localization::GetTextByKey(*key);
    // The level texts are about the player and get the player's name in front; the one about too
    // many children stands alone.
    if (*key != "familyCantHaveChildrenNow") {
        const auto player = data ? data->GetPlayerStats() : nullptr;
        text = (player ? player->Name() : std::string()) + " " + text;
    }
    if (Game::GUITextFadeOut* m = textMessage.get()) m->WriteRealtime(text);
}

void FamilyInfoController::FeedMessage(const Skills::CharacterSkills& character) {
    if (feedMessages.empty()) return;
    const int k = engine::Random::Range(0, static_cast<int>(feedMessages.size()));
    const std::string text = character.Name() + ": " +
                             engine::Localization::GetTextByKey(feedMessages[static_cast<std::size_t>(k)]);
    if (Game::GUITextFadeOut* m = textMessage.get()) m->WriteRealtime(text);
}

// Tries the sources in order: the playerPortrait callback for the player, the cache, a render of
// the animal in the world, and last a picture painted from the skin.
engine::TextureRef FamilyInfoController::PortraitOf(
    const std::shared_ptr<Skills::CharacterSkills>& character) {
    if (!character) return nullptr;
    const bool isPlayer = character->charType == Skills::SkillData::CharType::Player;
    // A picture from the callback is not cached, so the player's portrait is asked for again at
    // each rebuild.
    if (isPlayer && playerPortrait)
        if (engine::TextureRef picture = playerPortrait()) return picture;
    // Keyed by the record's address, so a renamed member keeps its portrait.
    if (auto it = portraits_.find(character.get()); it != portraits_.end()) return it->second;
    engine::Transform* animal = nullptr;
    if (isPlayer) {
        Game::GameState* game = Game::GameState::instance.get();
        if (Game::Player* p = game ? game->player.get() : nullptr) animal = p->transform();
    } else {
        // The animal is found through the record it shares with the row; if several carried it,
        // the last one found would be used.
        for (CustomizationMate* mate : engine::FindObjectsOfType<CustomizationMate>())
            if (mate->character == character) animal = mate->transform();
    }
    engine::TextureRef picture = FamilyPortrait::Render(animal);
    // Reached also when no animal was found, since Render is then given null.
    if (!picture) {
        int skin = character->avatarNum;
        // The player's skin comes from the catalogue's current index, not from avatarNum as for
        // the others; without a catalogue it is 0.
        if (isPlayer) {
            Data::GameData* registry = Data::GameData::Instance();
            skin = registry && registry->customiztionData ? registry->customiztionData->skinCurrentIndex : 0;
        }
        picture = CustomizationMate::SkinPicture(skin);
    }
    // The painted substitute is stored too, so an animal that appears later shows only after the
    // cache is emptied.
    portraits_[character.get()] = picture;
    return picture;
}

void FamilyInfoController::Save() {
    if (Data::SaveData* s = saveData.get()) s->Save();
}

}  // namespace Mossgrove::Family
