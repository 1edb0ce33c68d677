// The scripted player's home errand and its collecting of achievements.
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementInfo.h"
#include "game/autopilot/Autopilot.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/flow/GameState.h"
#include "game/home/HomeData.h"
#include "game/home/HomePrefabs.h"
#include "game/home/ImprovementController.h"
#include "game/home/ImprovementObject.h"
#include "game/home/OnLevelTeleportBack.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/player/Player.h"

namespace Mossgrove::Autopilot {

using namespace engine;
using Data::Home::ImprovementObject;

namespace {

constexpr float HOME_LOOK = 3.f;         // seconds between looks at the coins against the prices
constexpr float ACHIEVEMENT_LOOK = 5.f;  // seconds between looks for a reward to collect
constexpr float WINDOW_PRESS = 0.8f;     // seconds between presses in a window, to read it

bool HomeOpen() {
    return SceneManager::GetSceneByName(Data::Home::HomePrefabs::SCENE) != nullptr;
}

// The spot of the cheapest improvement not bought yet, and whether the coins cover it.
ImprovementObject* CheapestSpot(bool* affordable) {
    ImprovementObject* best = nullptr;
    int bestPrice = std::numeric_limits<int>::max();
    for (ImprovementObject* spot : FindObjectsOfType<ImprovementObject>()) {
        const Data::Home::Improvement* i = spot->improvement;
        if (!i || i->bought || i->price >= bestPrice) continue;
        best = spot;
        bestPrice = i->price;
    }
    const Data::GameData* data = Data::GameData::Instance();
    *affordable = best && data && data->moneyData && data->moneyData->Money() >= bestPrice;
    return best;
}

bool CanAffordAnImprovement() {
    const Data::GameData* data = Data::GameData::Instance();
    if (!data || !data->homeData || !data->moneyData) return false;
    for (const Data::Home::Improvement& i : data->homeData->improvements)
        if (!i.bought && data->moneyData->Money() >= i.price) return true;
    return false;
}

bool AReward() {
    const Data::GameData* data = Data::GameData::Instance();
    if (!data || !data->achievementData) return false;
    for (const auto& a : data->achievementData->achievements)
        if (a->CanCollect()) return true;
    return false;
}

}  // namespace

bool AutopilotDriver::DenErrand(Game::Player& player) {
    if (!HomeOpen()) return false;
    const Vector3 at = player.transform()->position();
    auto* controller = FindObjectOfType<Data::Home::ImprovementController>();
    auto* exit = FindObjectOfType<Data::Home::OnLevelTeleportBack>();
    if (!controller || !exit) return false;
    Release();
    // The first visit's message first, once it lets itself be closed.
    if (GameObject* tutor = controller->homeTutorMessage.get(); tutor && tutor->activeInHierarchy()) {
        if (!controller->blockTutor && Now() - lastPress_ > WINDOW_PRESS)
            Press(controller->closeTutorButton.get());
        return true;
    }
    bool affordable = false;
    ImprovementObject* spot = homeDone_ ? nullptr : CheapestSpot(&affordable);
    if (spot && affordable) {
        if (controller->Offered() == spot->improvement) {
            if (Now() - lastPress_ > WINDOW_PRESS) {
                Data::Home::Improvement* bought = spot->improvement;
                Press(controller->buyButton.get());
                if (bought->bought) {
                    ++stats.improvements;
                    homeDone_ = true;
                }
            }
            return true;
        }
        Steer(at, spot->transform()->position(), false, 0.4f);
        return true;
    }
    homeDone_ = true;
    // Out through the gap, a step past its volume's middle.
    Steer(at, exit->transform()->position() - exit->transform()->forward() * 1.f, false, 0.2f);
    return true;
}

bool AutopilotDriver::HomeErrand(Game::Player& player) {
    if (HomeOpen()) return DenErrand(player);
    const Vector3 at = player.transform()->position();
    homeDone_ = false;
    auto* door = FindObjectOfType<Data::Home::WhenPlayerEnterAsyncLevelLoad>();
    if (Now() >= nextHomeLook_) {
        // Whether to go is looked at now and then; the way there is steered every frame.
        nextHomeLook_ = Now() + HOME_LOOK;
        const bool go = door && !door->Loading() && CanAffordAnImprovement();
        if (go) goal_ = Goal::Home;
        if (!go && goal_ == Goal::Home) goal_ = Goal::Roam;
    }
    if (goal_ != Goal::Home || !door) return false;
    ReleaseMouse();
    Steer(at, door->transform()->position(), player.Energy() > 8.f, 0.3f);
    return true;
}

bool AutopilotDriver::CollectAchievements() {
    auto* window = achievements_.get();
    if (!window) {
        achievements_.Reset(FindObjectOfType<Data::Achievement::AchievementController>());
        window = achievements_.get();
    }
    if (!window) return false;
    if (!window->IsOpen()) {
        if (HomeOpen() || Now() < nextAchievementLook_) return false;
        nextAchievementLook_ = Now() + ACHIEVEMENT_LOOK;
        if (!AReward()) return false;
        Release();
        Press(window->openButton.get());
        return window->IsOpen();
    }
    // The window pauses the game: every ready row in one go, then closed again, so the game
    // stands still for a frame or two only.
    Release();
    for (const Ref<GameObject>& row : window->achievementElements) {
        auto* info = row ? row->GetComponent<Data::Achievement::AchievementInfo>() : nullptr;
        if (!info || !info->achievement || !info->achievement->CanCollect()) continue;
        const std::shared_ptr<Data::Achievement::Achievement> a = info->achievement;
        Press(info->achieveButton.get());
        if (a->acquired) ++stats.achievements;
    }
    Press(window->closeButton.get());
    return true;
}

bool AutopilotDriver::ShowHome(Game::GameState& game) {
    if (options.show == "achievements") {
        if (auto* window = FindObjectOfType<Data::Achievement::AchievementController>())
            Press(window->openButton.get());
        return true;
    }
    Game::Player* player = game.player.get();
    auto* door = FindObjectOfType<Data::Home::WhenPlayerEnterAsyncLevelLoad>();
    if (!player || !door) return false;
    player->transform()->SetPosition(door->transform()->position() + Vector3(0.f, 0.05f, 0.f));
    homeShowPending_ = true;
    return true;
}

bool AutopilotDriver::HomeShowStep() {
    if (!homeShowPending_) return false;
    if (!HomeOpen()) return true;  // still loading
    Game::GameState* game = Game::GameState::instance.get();
    Game::Player* player = game ? game->player.get() : nullptr;
    auto* controller = FindObjectOfType<Data::Home::ImprovementController>();
    if (!player || !controller) return true;
    // Wait out the first visit's message, then close it as a player would.
    if (GameObject* tutor = controller->homeTutorMessage.get(); tutor && tutor->activeInHierarchy()) {
        if (!controller->blockTutor) Press(controller->closeTutorButton.get());
        return true;
    }
    if (Now() - sceneSince_ < 1.f) return true;
    bool affordable = false;
    if (ImprovementObject* spot = CheapestSpot(&affordable)) {
        // Onto the spot, facing the den's middle, so the picture holds the spots around it.
        player->transform()->SetPosition(spot->transform()->position() + Vector3(0.f, 0.05f, 0.f));
    }
    homeShowPending_ = false;
    return true;
}

}  // namespace Mossgrove::Autopilot
