// Progress is saved while the game runs, so a crash loses at most a minute: on a real-time
// cadence, on level-up, on death and on the way back to the menu; whatever moment the process
// dies at, the data folder holds a save that loads.
#include <gtest/gtest.h>

#include <random>
#include <span>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "game/data/save/SaveFixture.h"
#include "game/data/save/SaveRecords.h"
#include "game/flow/AutoSave.h"
#include "game/flow/GameState.h"

namespace {

using namespace Mossgrove;
using savetest::fs::path;

class AutoSaveTest : public savetest::SaveTest {
protected:
    AutoSaveTest() {
        Boot();
        auto* a = registry->AddComponent<Game::AutoSave>();
        autoSave.Reset(a);
        Data::SaveData::Saved.AddOwned(this, [this](bool ok) { saves += ok ? 1 : 0; });
    }
    ~AutoSaveTest() override {
        Data::SaveData::Saved.RemoveAll(this);
        engine::Time::timeScale = 1.f;
    }
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60.f + 0.5f)); }
    Skills::SkillData::CharacterSkills& player() { return *(*data().skillData->characters)[0]; }

    engine::Ref<Game::AutoSave> autoSave;
    int saves = 0;
};

TEST_F(AutoSaveTest, SavesEveryMinuteOfRealTimeCountedFromTheLastSave) {
    Seconds(59.5f);
    EXPECT_EQ(saves, 0);
    Seconds(1.f);
    EXPECT_EQ(saves, 1);

    // A save made elsewhere (a purchase, say) starts the minute again.
    Seconds(30.f);
    ASSERT_TRUE(save().Save());
    EXPECT_EQ(saves, 2);
    Seconds(59.5f);
    EXPECT_EQ(saves, 2);
    Seconds(1.f);
    EXPECT_EQ(saves, 3);

    // A paused game keeps the cadence: the clock is real time.
    engine::Time::timeScale = 0.f;
    Seconds(60.5f);
    EXPECT_EQ(saves, 4);
}

TEST_F(AutoSaveTest, ALevelUpSavesAtOnceAndALoadedLowerLevelDoesNot) {
    Step();
    player().AddXp(player().NeedXpForLevelUp());
    ASSERT_EQ(player().level, 2);
    Step();
    EXPECT_EQ(saves, 1);
    Step();
    player().AddXp(1);  // experience without a new level waits for the minute
    Seconds(1.f);
    EXPECT_EQ(saves, 1);

    save().ClearData();  // back to level 1: not a level-up
    Step();
    EXPECT_EQ(saves, 1);
}

TEST_F(AutoSaveTest, DeathSavesOncePerGameAndTheMenuSceneSaves) {
    engine::GameObject* go = engine::GameObject::Create("Game");
    auto* game = go->AddComponent<Game::GameState>();
    Step();
    game->Dead.Invoke();
    EXPECT_EQ(saves, 1);
    game->Dead.Invoke();  // every health change at or below zero raises it again
    EXPECT_EQ(saves, 1);

    engine::SceneManager::RegisterScene("menu", [] {});
    engine::SceneManager::RegisterScene("elsewhere", [] {});
    engine::SceneManager::LoadScene("elsewhere");
    Step();
    EXPECT_EQ(saves, 1);
    engine::SceneManager::LoadScene("menu");
    Step();
    EXPECT_EQ(saves, 2);
}

// The process can die at any moment: between frames or in the middle of a save's write (each
// chunk and the flush). A copy of the folder taken then is what the next start finds.
TEST_F(AutoSaveTest, AfterTheFirstMinuteTheFolderAlwaysHoldsALoadableRecentSave) {
    std::mt19937 random(7);
    int money = 0;
    int savedMoney = -1;  // what the last finished save holds
    float savedAt = 0.f;  // when it finished
    int copies = 0;
    auto copyAndLoad = [&](const char* when) {
        SCOPED_TRACE(when);
        const path copy = dir / "copy";
        savetest::fs::remove_all(copy);
        savetest::fs::create_directories(copy);
        for (const auto& e : savetest::fs::directory_iterator(dir))
            if (e.is_regular_file()) savetest::fs::copy_file(e.path(), copy / e.path().filename());
        std::string bytes;
        if (savedMoney < 0) return;  // the very first save is still being written
        ASSERT_TRUE(engine::ReadWholeFile((copy / "tovel.dat").string(), bytes)) << "no save at " << money;
        Data::SaveRecords records;
        ASSERT_NO_THROW(records = Data::SaveRecords::FromBytes(
                            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
        EXPECT_EQ(records.money.gold, savedMoney);
        // The save under way is at most one frame late.
        EXPECT_LE(engine::Time::unscaledTime - savedAt, 60.f + 1.f / 60.f) << "more than a minute lost";
        ++copies;
    };
    engine::SetAtomicWriteFaultHook([&](std::size_t) {
        if (engine::Time::unscaledTime > 60.f && random() % 2 == 0) copyAndLoad("mid-write");
        return true;
    });
    Data::SaveData::Saved.AddOwned(&money, [&](bool ok) {
        ASSERT_TRUE(ok);
        savedMoney = money;
        savedAt = engine::Time::unscaledTime;
    });
    std::uniform_int_distribution<int> gap(1, 900);
    for (int frame = 0, next = gap(random); frame < 60 * 60 * 4; ++frame) {
        data().moneyData->SetMoney(++money);  // progress every frame
        Step();
        if (frame == next) {
            next += gap(random);
            if (engine::Time::unscaledTime > 60.f) copyAndLoad("between frames");
        }
    }
    Data::SaveData::Saved.RemoveAll(&money);
    EXPECT_GE(saves, 3);
    EXPECT_GE(copies, 10);
}

}  // namespace
