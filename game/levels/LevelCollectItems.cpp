/*
 * Counts the collected quest items of one name and reports the quest finished when the goal is
 * met. ReadContent supplies the name and the goal, Listen zeroes the count and subscribes, and
 * Unlisten ends the counting.
 */
#include "game/levels/LevelCollectItems.h"

#include "engine/localization/Localization.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Levels {

namespace {
// A goal no one can reach in a run is a content fault.
constexpr Data::IntRange kCount{0, 1000000};
}  // namespace

void LevelCollectItems::Listen(Mossgrove::Game::GameState& gameState) {
    Unlisten();
    state = &gameState;
    currentItems = 0;
    gameState.ItemCollected.Add(this, &LevelCollectItems::OnItemCollected);
}

void LevelCollectItems::Unlisten() {
    if (auto* s = state.get()) s->ItemCollected.Remove(this, &LevelCollectItems::OnItemCollected);
    state = nullptr;
}

void LevelCollectItems::OnItemCollected(const std::string& name) {
    if (name != itemName) return;
    ++currentItems;
    // With needItems 3, the third matching item brings the count to 3 and finishes the quest. A
    // goal of 0 still takes one matching item, because the test runs only in this handler.
    if (currentItems >= needItems)
        if (auto* s = state.get()) s->LevelFinished();
    LevelInfoChanged();
}

std::string LevelCollectItems::GetLevelInfo() const {
    return engine::Localization::GetTextByKey(itemLocalizationName) + ": " + std::to_string(currentItems) +
           "/" + std::to_string(needItems);
}

void LevelCollectItems::ReadContent(const Data::ContentNode& entry) {
    itemName = entry.String("itemName");
    needItems = entry.Int("needItems", kCount);
    itemLocalizationName = entry.String("itemLocalizationName", "");
}

}  // namespace Mossgrove::Data::Levels
