#include "game/levels/LevelKill.h"

#include "engine/localization/Localization.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Levels {

namespace {
// A goal no one can reach in a run is a content fault.
constexpr Data::IntRange kCount{0, 1000000};
}  // namespace

void LevelKill::Listen(Mossgrove::Game::GameState& gameState) {
    Unlisten();
    state = &gameState;
    kills = 0;
    gameState.BotKill.Add(this, &LevelKill::OnBotKill);
}

void LevelKill::Unlisten() {
    if (auto* s = state.get()) s->BotKill.Remove(this, &LevelKill::OnBotKill);
    state = nullptr;
}

void LevelKill::OnBotKill(const std::string& name) {
    if (!needToKillSpecialName || name.find(specialName) != std::string::npos) ++kills;
    LevelInfoChanged();
    if (kills >= needKills)
        if (auto* s = state.get()) s->LevelFinished();
}

std::string LevelKill::GetLevelInfo() const {
    // A hunt for any animal may have no name key: the line then starts with the count.
    std::string info;
    if (!specialNameLocalizationName.empty())
        info = engine::Localization::GetTextByKey(specialNameLocalizationName) + ". ";
    return info + engine::Localization::GetTextByKey("killed") + ": " + std::to_string(kills) + "/" +
           std::to_string(needKills);
}

void LevelKill::ReadContent(const Data::ContentNode& entry) {
    needKills = entry.Int("needKills", kCount);
    needToKillSpecialName = entry.Bool("needToKillSpecialName", false);
    specialName = entry.String("specialName", "");
    specialNameLocalizationName = entry.String("specialNameLocalizationName", "");
    // An empty name is in every name: such a hunt would count every kill while claiming a kind.
    if (needToKillSpecialName && specialName.empty())
        entry.Fail("specialName", "must not be empty when needToKillSpecialName is true");
}

}  // namespace Mossgrove::Data::Levels
