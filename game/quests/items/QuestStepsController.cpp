/*
 * Moves the arrow along a trail: Start initialises the groups and enables the first one's target,
 * and each Entered call switches them all off before enabling the one after the group entered.
 */
#include "game/quests/items/QuestStepsController.h"

#include "game/quests/items/QuestSteps.h"

namespace Mossgrove::Quests {

void QuestStepsController::RemapReferences(const engine::CloneMap& map) {
    for (auto& s : steps) map.Remap(s);
}

void QuestStepsController::Start() {
    for (const auto& s : steps) {
        QuestSteps* group = s.get();
        if (!group) continue;
        group->Init(*this);
        group->EnableTarget(false);
    }
    if (!steps.empty())
        if (QuestSteps* first = steps[0].get()) first->EnableTarget(true);
}

void QuestStepsController::Entered(QuestSteps& questSteps) {
    int index = -1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        QuestSteps* group = steps[i].get();
        if (!group) continue;
        group->EnableTarget(false);
        if (group == &questSteps) index = static_cast<int>(i);  // the last occurrence wins
    }
    if (index < 0) return;
    const std::size_t next = static_cast<std::size_t>(index) + 1;
    // With groups 0 to 4, entering 2 enables 3, while entering 4 gives next = 5 and leaves no
    // target on.
    if (next < steps.size())
        if (QuestSteps* group = steps[next].get()) group->EnableTarget(true);
}

}  // namespace Mossgrove::Quests
