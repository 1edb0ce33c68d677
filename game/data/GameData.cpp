#include "game/data/GameData.h"

#include "engine/core/Log.h"
#include "game/data/ContentLoader.h"
#include "game/data/MoneyData.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::Data {

namespace {
std::optional<ContentError>& LastError() {
    static std::optional<ContentError> error;
    return error;
}
}  // namespace

const std::optional<ContentError>& GameData::StartupError() {
    return LastError();
}

void GameData::Awake() {
    Singleton<GameData>::Awake();
    if (!IsInstance()) return;
    LastError().reset();
    try {
        LoadContent();
    } catch (const ContentError& e) {
        LastError() = e;
        engine::Debug::LogError(std::string("Cannot start: ") + e.what());
        engine::Engine::Current().RequestQuit();
    }
    // Never leave a null asset behind: the run is ending, but this frame's callers still read them.
    if (!moneyData) moneyData = std::make_shared<MoneyData>();
    if (!skillData) skillData = std::make_shared<Skills::SkillData>();
}

void GameData::LoadContent() {
    if (!moneyData) moneyData = MoneyData::FromContent(ContentLoader::Open(MONEY_FILE));
    if (!skillData) skillData = Skills::SkillData::FromContent(ContentLoader::Open(SKILLS_FILE));
}

}  // namespace Mossgrove::Data
