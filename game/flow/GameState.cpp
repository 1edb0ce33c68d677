#include "game/flow/GameState.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "game/achievements/AchievementData.h"
#include "game/ad/AdBreakScreen.h"
#include "game/creatures/FoodController.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/hud/HUDController.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/skills/SkillController.h"

namespace Mossgrove::Game {

namespace {
// Truncation toward zero that stays defined for values no int holds.
int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

void GameState::Awake() {
    instance.Reset(this);
    SetScores(0);
}

void GameState::Start() {
    Data::GameData* data = Data::GameData::Instance();
    if (!data) return;
    if (data->achievementData) {
        data->achievementData->StartListen(*this);
        listening_ = true;
    }
    const auto& custom = data->customiztionData;
    const bool firstLaunchPending = custom && custom->firstLaunch && custom->showTutorial;
    if (firstLaunchPending) {
        // The first-run menu ends the first launch; the rest of this run stays free of
        // level-start ads too.
        firstRunInProgress = true;
    }
    if (!firstLaunchPending && !firstRunInProgress) StartCoroutine(ShowAdAfterSomeTime());
}

void GameState::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (Data::GameData* data = Data::GameData::Instance(); data && data->achievementData)
        data->achievementData->StopListen();
}

engine::Routine GameState::ShowAdAfterSomeTime() {
    // The next frame, also when started inside this frame (a plain NextFrame started from Start
    // resumes after this frame's Update).
    co_await engine::Until([frame = engine::Time::frameCount] { return engine::Time::frameCount > frame; });
    ShowInterstitialMobileAd();
}

void GameState::ShowInterstitialMobileAd() {
    if (interstitialMobileAd) interstitialMobileAd(*this);
}

void GameState::SetScores(int value) {
    scores = value;
    LevelScoresChanged.Invoke(value);
}

const std::shared_ptr<Skills::CharacterSkills>& GameState::PlayerSkills() {
    if (!playerSkill) {
        if (Data::GameData* data = Data::GameData::Instance(); data && data->skillData)
            playerSkill = data->skillData->GetPlayerStats();
    }
    return playerSkill;
}

void GameState::AddScores(int scores) {
    ScoresChanged.Invoke(TruncateToInt(scoresMultilplier * static_cast<float>(scores)));
}

void GameState::AddXpToPlayer(int xp) {
    if (const auto& skills = PlayerSkills()) skills->AddXp(xp);
}

void GameState::AddHealth(float v) {
    Player* p = player.get();
    if (!p || p->Health() <= 0.f || !(v > 0.f)) return;
    p->SetHealth(p->Health() + v);
}

void GameState::AddBotKilled(const std::string& killedBotName) {
    BotKill.Invoke(killedBotName);
}

void GameState::GotCoin() {
    CoinPicked.Invoke();
}

void GameState::GotItem(const std::string& item) {
    ItemCollected.Invoke(item);
}

void GameState::PlayerReachedPoint() {
    PointReached.Invoke();
}

void GameState::ImprovementBought() {
    HomeImprovement.Invoke();
}

void GameState::HatBeenBought() {
    HatBought.Invoke();
}

void GameState::SkinBeenBought() {
    SkinBought.Invoke();
}

void GameState::BabyMade() {
    BabyMake.Invoke();
}

void GameState::BabyGrowsUp() {
    BabyGrowsOlder.Invoke();
}

void GameState::CharDied() {
    Dead.Invoke();
}

void GameState::LevelFinished() {
    Win.Invoke();
}

void GameState::LoseQuest() {
    Lose.Invoke();
}

void GameState::StartTimer(float time, bool whenTimeIsUpWin_) {
    whenTimeIsUpWin = whenTimeIsUpWin_;
    if (HUDController* h = hud.get()) h->StartTimer(time);
}

void GameState::StopTimer() {
    if (HUDController* h = hud.get()) h->StopTimer();
}

void GameState::TimeIsUp() {
    if (!whenTimeIsUpWin) Dead.Invoke();
    // Read again: a Dead handler may have changed the flag.
    if (whenTimeIsUpWin) Win.Invoke();
}

void GameState::RemapReferences(const engine::CloneMap& map) {
    map.Remap(hud);
    map.Remap(skillController);
    map.Remap(foodController);
    // questController cannot be remapped (nor set) while its class is only declared; whoever
    // defines it adds it here, or a copy keeps the template's.
    map.Remap(adBreak);
    map.Remap(player);
    map.Remap(playerAttackTrigger1);
    map.Remap(playerAttackTrigger2);
    map.Remap(playerAttackTrigger3);
    map.Remap(playerAttackTrigger4);
}

}  // namespace Mossgrove::Game
