/*
 * Connects quest plans to the code that builds them. Check compares the names used by the levels
 * with the plans and throws on one that has no plan. Install gives the controller a callback that
 * looks up a plan by name, works out where the quest starts and which way it faces, and passes
 * both to Build, which picks the builder by kind.
 */
#include "game/quests/world/QuestObjectPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/ContentError.h"
#include "game/levels/LevelData.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGiver.h"
#include "game/quests/world/ItemQuestPrefabs.h"
#include "game/quests/world/PropQuestPrefabs.h"
#include "game/quests/world/RacePrefab.h"
#include "game/scenes/GameContent.h"

namespace Mossgrove::Quests {

using Kind = QuestObjectPlan::Kind;

// There is no default case, so a new Kind needs a line of its own here; a value outside the enum
// ends in the null below.
engine::GameObject* QuestObjectPrefabs::Build(const QuestObjectPlan& spec, const Context& c) {
    switch (spec.kind) {
        case Kind::Race:
            return RacePrefab::Build(spec, c);
        case Kind::Collect:
            return ItemQuestPrefabs::Collect(spec, c);
        case Kind::Knock:
            return ItemQuestPrefabs::Knock(spec, c);
        case Kind::Place:
            return ItemQuestPrefabs::Place(spec, c);
        case Kind::Trail:
            return ItemQuestPrefabs::Trail(spec, c);
        case Kind::Companion:
            return PropQuestPrefabs::Companion(spec, c);
        case Kind::Runner:
            return PropQuestPrefabs::Runner(spec, c);
        case Kind::Balloon:
            return PropQuestPrefabs::Balloon(spec, c);
        case Kind::Cart:
            return PropQuestPrefabs::Cart(spec, c);
        case Kind::Bucket:
            return PropQuestPrefabs::Bucket(spec, c);
        case Kind::Night:
            return PropQuestPrefabs::Night(spec, c);
    }
    return nullptr;
}

// Stops at the first missing name and gives its place, such as "levels[2].levelTemplates". Plans
// that no level uses pass unnoticed.
void QuestObjectPrefabs::Check(const Data::Levels::LevelData& levels,
                               const std::vector<QuestObjectPlan>& specs) {
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
        const auto& level = levels.levels[i];
        for (const std::string& name : level->levelTemplates) {
            bool found = false;
            for (const QuestObjectPlan& s : specs) found = found || s.name == name;
            if (!found)
                throw Data::ContentError("levels.json", "levels[" + std::to_string(i) + "].levelTemplates",
                                         "'" + name + "' is not among the objects of quests.json");
        }
    }
}

void QuestObjectPrefabs::Install(Data::Levels::QuestController& controller,
                                 std::vector<QuestObjectPlan> specs,
                                 std::shared_ptr<const Scenes::WorldContent> content, int sightMask) {
    // The callback is stored in the controller itself, so it holds a Ref and asks it on each call.
    // The shared pointer to the content is captured too, which keeps the raw pointer in Context
    // valid while the callback exists.
    engine::Ref<Data::Levels::QuestController> owner(&controller);
    controller.instantiateTemplate = [owner, specs = std::move(specs), content,
                                      sightMask](const std::string& name) -> engine::GameObject* {
        // Points into the callback's own copy of the plans. An unknown name leaves it null, and
        // the callback then returns null without building.
        const QuestObjectPlan* spec = nullptr;
        for (const QuestObjectPlan& s : specs)
            if (s.name == name) spec = &s;
        Data::Levels::QuestController* c = owner.get();
        if (!spec || !c) return nullptr;
        Context context;
        context.content = content.get();
        context.sightMask = sightMask;
        const engine::Transform* player = c->player.get();
        // The giver is preferred as the origin; without one the quest is laid out from the player,
        // along its view. With neither, Context keeps its defaults.
        if (Data::Levels::QuestGiver* giver = c->currentQuestGiver.get()) {
            context.giver = giver->transform()->position();
            // Away from where the player came from, so the course opens up in front of it.
            if (player) context.ahead = context.giver - player->position();
        } else if (player) {
            context.giver = player->position();
            context.ahead = player->forward();
        }
        // The layout is turned on the ground plane, so a height difference must not tilt it: a
        // giver at (0, 1, 5) and a player at the origin give (0, 0, 5). The length is not brought
        // to 1 here.
        context.ahead.y = 0.f;
        return Build(*spec, context);
    };
}

}  // namespace Mossgrove::Quests
