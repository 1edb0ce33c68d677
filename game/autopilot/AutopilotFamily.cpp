// The scripted player's family: a mate first, then the babies its level allows, fed with the food
// it puts by, and the family's skill points spent, all through the HUD and the family screen.
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ad/AdBreakScreen.h"
#include "game/autopilot/Autopilot.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/creatures/Eatable.h"
#include "game/creatures/FoodController.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/family/Consort.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyElement.h"
#include "game/family/FamilyInfoController.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/skills/SkillData.h"
#include "game/upgrades/UpgradeController.h"

namespace Mossgrove::Autopilot {

using namespace engine;
using Skills::SkillData;

namespace {

constexpr float FAMILY_LOOK = 5.f;     // seconds between looks at what the family could use
constexpr float FAMILY_PRESS = 0.6f;   // seconds between presses in the screen, to read the rows
constexpr int FAMILY_PRESSES = 8;      // at most, before it closes the screen again
constexpr float COURT_RANGE = 70.f;    // metres: a candidate farther away is left for later
constexpr float COURT_HEALTH = 0.5f;   // of full health below which hunting and eating come first
constexpr float FORAGE_HEALTH = 0.8f;  // of full health above which food is put by, not eaten
constexpr float FORAGE_RANGE = 25.f;   // metres to food or a body worth the walk
// Seconds after a pick-up before it forages again: in a meadow full of food it would otherwise put
// food by for ever and never take another quest.
constexpr float FORAGE_REST = 10.f;

std::shared_ptr<SkillData> Skills() {
    Data::GameData* data = Data::GameData::Instance();
    return data ? data->skillData : nullptr;
}

int FoodStock() {
    Data::GameData* data = Data::GameData::Instance();
    return data && data->moneyData ? data->moneyData->Food() : 0;
}

bool CanMakeBaby(const SkillData& skills) {
    if (skills.HasNoCosort()) return false;
    const auto me = skills.GetPlayerStats();
    const int babies = static_cast<int>(skills.GetCharsOfType(SkillData::CharType::Baby).size());
    return me && !Family::FamilyInfoController::BabyRefusal(babies, me->Level());
}

bool Clickable(const Ref<Button>& b) {
    Button* button = b.get();
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

}  // namespace

bool AutopilotDriver::FamilyHasWork() const {
    const auto skills = Skills();
    if (!skills || skills->HasNoCosort()) return false;
    if (CanMakeBaby(*skills)) return true;
    if (FoodStock() > 0 && !skills->GetCharsOfType(SkillData::CharType::Baby).empty()) return true;
    for (const auto& c : *skills->characters)
        if (c && c->charType != SkillData::CharType::Player && c->SkillPointsAvailable() > 0) return true;
    return false;
}

bool AutopilotDriver::FamilyScreenErrand() {
    if (!familyScreen_) familyScreen_.Reset(FindObjectOfType<Family::FamilyInfoController>());
    Family::FamilyInfoController* screen = familyScreen_.get();
    if (!screen || !screen->IsOpen()) return false;
    // An advertisement break over the screen puts back the time it found when it ends: closing
    // the screen under it would leave the game stopped with no window up.
    Game::GameState* game = Game::GameState::instance.get();
    if (Ad::AdBreakScreen* ad = game ? game->adBreak.get() : nullptr; ad && ad->running()) {
        Release();
        return true;
    }
    return InFamilyScreen(*screen);
}

bool AutopilotDriver::FamilyErrand(Game::Player& player) {
    Family::FamilyInfoController* screen = familyScreen_.get();
    // Another window holds the game: it is that window's turn.
    if (Time::timeScale == 0.f) return false;
    if (Courting(player)) return true;
    // The screen before more foraging: food put by is worth nothing until a baby is given it.
    if (screen && Now() >= nextFamilyLook_ && !(shop_ && shop_->IsOpen())) {
        nextFamilyLook_ = Now() + FAMILY_LOOK;
        if (FamilyHasWork()) {
            Release();
            familyPresses_ = 0;
            Press(screen->openButton.get());
            if (screen->IsOpen()) return true;
        }
    }
    return Foraging(player);
}

bool AutopilotDriver::Courting(Game::Player& player) {
    const auto skills = Skills();
    if (!skills || !skills->HasNoCosort()) return false;
    // The hunt comes first: a mate is sought once it has brought down its first animal.
    if (stats.kills == 0) return false;
    if (player.MaxHealth() > 0.f && player.Health() < player.MaxHealth() * COURT_HEALTH) return false;
    auto* family = FindObjectOfType<Family::FamilyController>();
    if (!family) return false;
    if (Button* make = family->makeFamily.get(); make && make->gameObject()->activeInHierarchy()) {
        Release();
        if (Now() - lastPress_ > 0.5f) Press(make);
        return true;
    }
    const Vector3 at = player.transform()->position();
    Family::Consort* nearest = nullptr;
    float best = COURT_RANGE;
    for (Family::Consort* c : FindObjectsOfType<Family::Consort>()) {
        Vector3 d = c->transform()->position() - at;
        d.y = 0.f;
        const float distance = glm::length(d);
        if (distance < best) {
            best = distance;
            nearest = c;
        }
    }
    if (!nearest) return false;
    // Into its volume: the button comes up there.
    Steer(at, nearest->transform()->position(), best > 20.f && player.Energy() > 8.f, 1.f);
    return true;
}

bool AutopilotDriver::Foraging(Game::Player& player) {
    const auto skills = Skills();
    if (!skills || skills->GetCharsOfType(SkillData::CharType::Baby).empty()) return false;
    if (player.MaxHealth() > 0.f && player.Health() < player.MaxHealth() * FORAGE_HEALTH) return false;
    Game::GameState* game = Game::GameState::instance.get();
    Game::FoodController* food = game ? game->foodController.get() : nullptr;
    if (!food) return false;
    if (!food->eatables.empty()) {
        Release();
        if (Now() - lastPress_ > 0.6f) {
            Press(food->pickUpFoodBtn.get());
            nextForage_ = Now() + FORAGE_REST;
        }
        return true;
    }
    if (Now() < nextForage_) return false;
    const Vector3 at = player.transform()->position();
    Transform* nearest = nullptr;
    float best = FORAGE_RANGE;
    auto consider = [&](Transform* t) {
        Vector3 d = t->position() - at;
        d.y = 0.f;
        if (glm::length(d) < best) {
            best = glm::length(d);
            nearest = t;
        }
    };
    for (Game::AnimalBotCore* bot : FindObjectsOfType<Game::AnimalBotCore>())
        if (bot->Dead() && bot->eatableBot) consider(bot->transform());
    for (Game::Eatable* item : FindObjectsOfType<Game::Eatable>()) consider(item->transform());
    if (!nearest) return false;
    Steer(at, nearest->position(), false, 0.8f);
    return true;
}

bool AutopilotDriver::InFamilyScreen(Family::FamilyInfoController& screen) {
    Release();
    if (Now() - lastPress_ < FAMILY_PRESS) return true;
    const auto skills = Skills();
    std::vector<Family::FamilyElement*> rows;
    for (const Ref<GameObject>& go : screen.familyElements)
        if (go && !go->destroyRequested())
            if (auto* row = go->GetComponent<Family::FamilyElement>(); row && row->character)
                rows.push_back(row);
    auto press = [&](const Ref<Button>& b) {
        ++familyPresses_;
        Press(b.get());
        return true;
    };
    if (familyPresses_ < FAMILY_PRESSES && skills) {
        // A baby when the level allows one, on the mate's row.
        if (CanMakeBaby(*skills))
            for (auto* row : rows)
                if (row->character->charType == SkillData::CharType::Consort && Clickable(row->makeBabyBtn))
                    return press(row->makeBabyBtn);
        // The food put by goes to the youngest baby.
        Family::FamilyElement* hungry = nullptr;
        for (auto* row : rows)
            if (row->character->charType == SkillData::CharType::Baby && Clickable(row->feedBtn) &&
                (!hungry || row->character->Level() < hungry->character->Level()))
                hungry = row;
        if (hungry) return press(hungry->feedBtn);
        // Points: life first, then attack.
        for (auto* row : rows) {
            if (row->character->charType == SkillData::CharType::Player) continue;
            const auto& c = *row->character;
            const Ref<Button>& add =
                c.LifeSkillPoints() <= c.AttackSkillPoints() ? row->addLifeSkillBtn : row->addAttackSkillBtn;
            if (Clickable(add)) return press(add);
        }
    }
    Press(screen.closeButton.get());
    return true;
}

}  // namespace Mossgrove::Autopilot
