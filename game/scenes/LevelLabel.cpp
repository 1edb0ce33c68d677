/*
 * Polls the registry's player level every frame and rewrites the text only when the number has
 * changed since the last write.
 */
#include "game/scenes/LevelLabel.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::Scenes {

void LevelLabel::Update() {
    engine::Text* t = text.get();
    Data::GameData* data = Data::GameData::Instance();
    if (!t || !data || !data->skillData) return;
    auto player = data->skillData->GetPlayerStats();
    const int level = player ? player->Level() : 0;
    // shown_ starts at -1, so the first level seen, even 0, is written.
    if (level == shown_) return;
    shown_ = level;
    t->text = engine::Localization::GetTextByKey("level") + " " + std::to_string(level);
}

}  // namespace Mossgrove::Scenes
