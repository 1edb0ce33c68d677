/*
 * Looks up the scene's BotController on each enabling and stores it as the spawner of the Bot
 * beside it; if either is missing, nothing changes.
 */
#include "game/quests/companions/QuestSpawnerSearcher.h"

#include "engine//core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/creatures/Bot.h"
#include "game/creatures/BotController.h"

namespace Mossgrove::Quests {

void QuestSpawnerSearcher::OnEnable() {
    Game::Bot* bot = GetComponent<Game::Bot>();
    if (!bot) return;
    if (Game::BotController* controller = engine::FindObjectOfType<Game::BotController>())
        bot->spawner.Reset(controller);
}

}  // namespace Mossgrove::Quests
