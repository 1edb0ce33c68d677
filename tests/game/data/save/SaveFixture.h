#pragma once
// A registry with a small catalogue of every asset and the save component, woken the way the
// first scene wakes them, with a data folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "game/achievements/AchievementData.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/home/HomeData.h"
#include "game/levels/LevelData.h"
#include "game/skills/SkillData.h"
#include "game/upgrades/UpgradeData.h"

namespace savetest {

namespace fs = std::filesystem;
using Mossgrove::Data::GameData;
using Mossgrove::Data::SaveData;

class QuestLevel : public Mossgrove::Data::Levels::Level {
public:
    bool RefreshGameInfo() const override { return true; }
    void Listen(Mossgrove::Game::GameState&) override {}
    void Unlisten() override {}
    std::string GetLevelInfo() const override { return {}; }
};

class CountingAchievement : public Mossgrove::Data::Achievement::Achievement {
public:
    void Listen(Mossgrove::Game::GameState&) override {}
    void Unlisten() override {}
};

// How many entries each catalogue has; Grown() adds one to each (a later version of the game).
struct Catalogue {
    int upgrades = 5, magic = 3, skins = 4, hats = 4, levels = 3, improvements = 5, achievements = 3;
    Catalogue Grown() const {
        return {upgrades + 1, magic + 1, skins + 1, hats + 1, levels + 1, improvements + 1, achievements + 1};
    }
};

// Fresh assets as the content files would give them: nothing bought, nothing counted, except
// that the entries a grown catalogue adds carry marker values (bought, counted) that loading an
// older save must leave alone.
void InstallAssets(GameData& data, const Catalogue& c = {});
// Sets every saved value of every asset to something other than its default (5 characters).
void Scramble(GameData& data);
// Every saved value of every asset, one per line: equal texts mean equal saved state.
std::string Describe(const GameData& data);

class SaveTest : public enginetest::EngineTest {
protected:
    SaveTest();
    ~SaveTest() override;

    // Creates the registry (with fresh assets) and the save component on one object, registry
    // first, and wakes them: the save component loads.
    void Boot(const Catalogue& c = {});
    // Ends this run's registry and boots a new one, as the next start of the game.
    void Restart(const Catalogue& c = {});

    GameData& data() { return *GameData::Instance(); }
    SaveData& save() { return *data().saveData; }
    fs::path savePath() const { return dir / "tovel.dat"; }

    fs::path dir;
    engine::Ref<engine::GameObject> registry;
};

}  // namespace savetest
