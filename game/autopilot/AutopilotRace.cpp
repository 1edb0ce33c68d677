// The scripted player's errands for quests with things in the world: which quest a giver offers,
// where a running quest's objects lead, the place button, and the show kinds that start such a
// quest for a picture.
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ThirdPersonCamera.h"
#include "engine/ui/Button.h"
#include "game/autopilot/Autopilot.h"
#include "game/data/GameData.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/player/Player.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestGiver.h"
#include "game/quests/arrow/IArrowTarget.h"
#include "game/quests/arrow/QuestArrow.h"
#include "game/quests/items/QuestCanvasInstantiate.h"
#include "game/quests/items/QuestPointReached.h"
#include "game/quests/race/RaceQuest.h"
#include "game/quests/race/RestoreEnergy.h"

namespace Mossgrove::Autopilot {

using namespace engine;

namespace {

// The quests offered first, in this order: a race, an item hunt, a trail (after a first kill).
constexpr std::array<const char*, 3> ERRANDS{"quest.race.meadow", "quest.hunt.feathers", "quest.trail.deer"};
constexpr float PLACE_PERIOD = 1.2f;   // seconds between presses of the place button
constexpr float ENERGY_DETOUR = 25.f;  // metres a race's errand goes out of its way for a pickup

float Flat(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The level of a show kind's picture.
const char* ShownLevel(const std::string& show) {
    if (show == "race") return "quest.race.meadow";
    if (show == "trail") return "quest.trail.deer";
    if (show == "balloon") return "quest.balloon";
    if (show == "night") return "quest.night.glowcaps";
    return nullptr;
}

template <class T>
std::vector<T*> InQuestObjects(const Data::Levels::QuestController& quests, bool includeInactive = false) {
    std::vector<T*> found;
    for (const Ref<GameObject>& o : quests.instantiatedQuestObjects)
        if (GameObject* go = o.get())
            for (T* c : go->GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
    return found;
}

}  // namespace

void AutopilotDriver::FollowWorldQuests(Game::GameState& game) {
    if (!racesFollowed_) {
        racesFollowed_ = true;
        Data::Levels::QuestController::Reported.AddOwned(
            this, [this](const Data::Levels::Level& level, const std::string& result) {
                if (level.type != "LevelRace") return;
                if (result == "won") ++stats.racesWon;
                if (result == "lost") ++stats.racesLost;
            });
    }
    if (errandsFollowed_.get() == &game) return;
    errandsFollowed_.Reset(&game);
    arrow_.Reset();
    game.ItemCollected.AddOwned(this, [this](std::string) { ++stats.items; });
    game.PointReached.AddOwned(this, [this] { ++stats.points; });
    PreferWorldQuests(game);
}

void AutopilotDriver::PreferWorldQuests(Game::GameState& game) {
    Data::Levels::QuestController* quests = game.questController.get();
    if (!quests || options.show == "quest" || options.show == "win") return;
    Ref<AutopilotDriver> self(this);
    quests->pick = [self](int count) {
        Data::GameData* data = Data::GameData::Instance();
        AutopilotDriver* driver = self.get();
        if (!data || !data->levelData || !driver) return 0;
        // The candidates as the levels choose them: the least handed out, in list order.
        std::int32_t least = std::numeric_limits<std::int32_t>::max();
        for (const auto& l : data->levelData->levels) least = std::min(least, l->startedTimes);
        std::vector<const Data::Levels::Level*> candidates;
        for (const auto& l : data->levelData->levels)
            if (l->startedTimes == least) candidates.push_back(l.get());
        // A hunter first: a kill quest until the first kill, so a short run still fights.
        if (driver->stats.kills == 0)
            for (std::size_t i = 0; i < candidates.size(); ++i)
                if (candidates[i]->type == "LevelKill" && candidates[i]->levelTemplates.empty())
                    return static_cast<int>(i);
        for (const char* wanted : ERRANDS)
            for (std::size_t i = 0; i < candidates.size(); ++i)
                if (candidates[i]->description == wanted) return static_cast<int>(i);
        std::vector<int> withObjects;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (!candidates[i]->levelTemplates.empty()) withObjects.push_back(static_cast<int>(i));
        if (!withObjects.empty())
            return withObjects[static_cast<std::size_t>(driver->Next01() * 0.999f * withObjects.size())];
        return static_cast<int>(driver->Next01() * 0.999f * static_cast<float>(count));
    };
}

bool AutopilotDriver::ShowWorldQuest(Game::GameState& game) {
    const char* wanted = ShownLevel(options.show);
    Data::Levels::QuestController* quests = game.questController.get();
    Data::Levels::QuestGUIController* gui = quests ? quests->questGUI.get() : nullptr;
    Game::Player* player = game.player.get();
    Data::GameData* data = Data::GameData::Instance();
    if (!wanted || !gui || !player || !data || !data->levelData || quests->currentQuest) return false;
    Data::Levels::Level* level = nullptr;
    for (const auto& l : data->levelData->levels)
        if (l->description == wanted) level = l.get();
    Data::Levels::QuestGiver* giver = nullptr;
    float best = 1e9f;
    for (Data::Levels::QuestGiver* g : FindObjectsOfType<Data::Levels::QuestGiver>()) {
        const float d = Flat(player->transform()->position(), g->transform()->position());
        if (g->Active() && d < best) {
            best = d;
            giver = g;
        }
    }
    if (!level || !giver) return false;
    // A step short of the giver, as if just arrived there.
    const Vector3 from = player->transform()->position();
    Vector3 back = from - giver->transform()->position();
    back.y = 0.f;
    back = glm::length(back) > 1e-3f ? glm::normalize(back) : Vector3(0.f, 0.f, -1.f);
    player->transform()->SetPosition(giver->transform()->position() + back * 4.f + Vector3(0.f, 0.5f, 0.f));
    player->transform()->SetRotation(Quat::LookRotation(-back));
    if (Camera* cam = Camera::main())
        if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) {
            follow->yaw = player->transform()->eulerAngles().y;
            follow->Snap();
        }
    quests->currentQuestGiver.Reset(giver);
    gui->StartQuest(*quests, *level);
    return true;
}

bool AutopilotDriver::QuestErrand(Game::Player& player, Vector3& target, bool& sprint, float& arrive) {
    Game::GameState* game = Game::GameState::instance.get();
    Data::Levels::QuestController* quests = game ? game->questController.get() : nullptr;
    const Data::Levels::Level* level = quests ? quests->currentQuest : nullptr;
    // A kill quest's foes are the hunt's business.
    if (!level || level->levelTemplates.empty() || level->type == "LevelKill") return false;
    const Vector3 at = player.transform()->position();

    // In a placing zone the button is up: press it now and then, standing still.
    for (Quests::QuestCanvasInstantiate* place :
         InQuestObjects<Quests::QuestCanvasInstantiate>(*quests, true)) {
        if (!place->gameObject()->activeInHierarchy()) continue;
        if (Now() >= nextPlacePress_) {
            nextPlacePress_ = Now() + PLACE_PERIOD;
            Press(place->button.get());
        }
        target = at;
        arrive = 1e9f;
        return true;
    }

    // The nearest live target of the quest's arrow, else a point to reach.
    Quests::QuestArrow* arrow = arrow_.get();
    if (!arrow) {
        arrow = FindObjectOfType<Quests::QuestArrow>();
        arrow_.Reset(arrow);
    }
    Transform* best = nullptr;
    float bestDistance = 1e9f;
    if (arrow)
        for (const Ref<Quests::IArrowTarget>& t : arrow->targets) {
            Quests::IArrowTarget* target0 = t.get();
            if (!target0 || !target0->IsActive()) continue;
            Transform* node = target0->GetTransform();
            const float d = node ? Flat(at, node->position()) : 1e9f;
            if (d < bestDistance) {
                bestDistance = d;
                best = node;
            }
        }
    if (!best)
        for (Quests::QuestPointReached* p : InQuestObjects<Quests::QuestPointReached>(*quests)) {
            const float d = Flat(at, p->transform()->position());
            if (d < bestDistance) {
                bestDistance = d;
                best = p->transform();
            }
        }
    if (!best) return false;
    target = best->position();
    arrive = 0.3f;

    const bool racing = !InQuestObjects<Quests::RaceQuest>(*quests).empty();
    if (racing) {
        sprint = true;
        // Out of breath: a pickup not far off the way is worth it.
        if (player.Energy() < player.MaxEnergy() * 0.5f)
            for (Quests::RestoreEnergy* pickup : InQuestObjects<Quests::RestoreEnergy>(*quests)) {
                const float d = Flat(at, pickup->transform()->position());
                if (d < ENERGY_DETOUR && d < bestDistance) {
                    bestDistance = d;
                    target = pickup->transform()->position();
                }
            }
    } else {
        sprint = bestDistance > 15.f && player.Energy() > 8.f;
    }
    return true;
}

}  // namespace Mossgrove::Autopilot
