#pragma once
// The real game scene with the family at hand: the skill records, the food and coins, the family
// screen and its rows, and a way to start the scene again with the records as they are now.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyElement.h"
#include "game/family/FamilyInfoController.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/scenes/SceneFixture.h"
#include "game/skills/SkillData.h"

class FamilyFixture : public InGameFixture {
protected:
    using SkillData = Mossgrove::Skills::SkillData;
    using Record = std::shared_ptr<Mossgrove::Skills::CharacterSkills>;

    Mossgrove::Data::GameData& Registry() const { return *Mossgrove::Data::GameData::Instance(); }
    SkillData& Skills() const { return *Registry().skillData; }
    Mossgrove::Data::MoneyData& Money() const { return *Registry().moneyData; }
    Record Me() const { return Skills().GetPlayerStats(); }
    Mossgrove::Family::FamilyController* Controller() const {
        return engine::FindObjectOfType<Mossgrove::Family::FamilyController>();
    }
    Mossgrove::Family::FamilyInfoController* Screen() const {
        return engine::FindObjectOfType<Mossgrove::Family::FamilyInfoController>();
    }

    Record Add(SkillData::CharType type, const std::string& name, int level = 1,
               SkillData::Gender gender = SkillData::Gender::Female) {
        auto r = std::make_shared<Mossgrove::Skills::CharacterSkills>(name, type, gender);
        r->level = level;
        Skills().characters->Add(r);
        return r;
    }

    // Through the HUD's family button, waiting for the panel to scale in.
    void OpenScreen() {
        Click(Screen()->openButton.get());
        StepFrames(40);
        ASSERT_TRUE(Screen()->IsOpen());
    }
    std::vector<Mossgrove::Family::FamilyElement*> Rows() const {
        std::vector<Mossgrove::Family::FamilyElement*> rows;
        for (const auto& go : Screen()->familyElements)
            if (go && !go->destroyRequested())
                if (auto* e = go->GetComponent<Mossgrove::Family::FamilyElement>()) rows.push_back(e);
        return rows;
    }
    Mossgrove::Family::FamilyElement* RowOf(const Record& r) const {
        for (auto* e : Rows())
            if (e->character == r) return e;
        return nullptr;
    }
    // A click on a row's button, then a frame for the rebuilt rows to be laid out.
    void Press(const engine::Ref<engine::Button>& b) {
        Click(b.get());
        StepFrames(2);
    }
    std::string ScreenMessage() const {
        auto* line = Screen()->textMessage.get();
        auto* t = line ? line->textUI.get() : nullptr;
        return t && t->gameObject()->activeInHierarchy() ? t->text : std::string();
    }

    // The game scene again, as the next level start: the records stay.
    void Restart(int frames = 1) {
        engine::SceneManager::LoadScene(Mossgrove::Scenes::GameScenes::GAME);
        StepFrames(frames);
        game = Mossgrove::Game::GameState::instance.get();
        player = game ? game->player.get() : nullptr;
    }
};
