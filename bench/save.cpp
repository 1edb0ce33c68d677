// The save file: SaveData::Save() and Load() for a full save (five characters, every catalogue
// filled), through the registry as the game calls them. Save() ends in an fsync of the file and
// its folder, so its time is mostly the disk's; BM_SaveRecordsOnly is the part the CPU spends.
// BM_RecordsToBytes and BM_RecordsFromBytes time the game's path between the seven records and
// the bytes on a save written by a real run; BM_GamePathAgainstMono times that path and Mono's
// BinaryFormatter on the same file in one run (the peer times N calls inside one mono process,
// best of five rounds, as ours are timed here) and reports the speed-up (target: 50x or more).
#include <benchmark/benchmark.h>

#include "MonoTiming.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/achievements/AchievementData.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/data/save/SaveRecords.h"
#include "game/home/HomeData.h"
#include "game/levels/LevelData.h"
#include "game/skills/SkillData.h"
#include "game/upgrades/UpgradeData.h"

namespace {

namespace fs = std::filesystem;
using namespace Mossgrove;
using Skills::SkillData;

class BenchLevel : public Data::Levels::Level {
public:
    bool RefreshGameInfo() const override { return true; }
    void Listen(Game::GameState&) override {}
    void Unlisten() override {}
    std::string GetLevelInfo() const override { return {}; }
};

class BenchAchievement : public Data::Achievement::Achievement {
public:
    void Listen(Game::GameState&) override {}
    void Unlisten() override {}
};

// An engine with the registry woken on a fresh data folder, filled like a game well under way.
class Game {
public:
    Game() : dir_(fs::temp_directory_path() / ("mossgrove-bench-save-" + std::to_string(::getpid()))) {
        engine::Debug::SetQuiet(true);
        fs::remove_all(dir_);
        engine::Application::SetDataPath(dir_.string());
        engine::GameObject* go = engine::GameObject::Create("Registry");
        go->SetActive(false);
        auto* data = go->AddComponent<Data::GameData>();
        go->AddComponent<Data::SaveData>();
        data->levelData = std::make_shared<Data::Levels::LevelData>();
        for (int i = 0; i < 12; ++i) data->levelData->levels.push_back(std::make_shared<BenchLevel>());
        data->achievementData = std::make_shared<Data::Achievement::AchievementData>();
        for (int i = 0; i < 10; ++i)
            data->achievementData->achievements.push_back(std::make_shared<BenchAchievement>());
        go->SetActive(true);  // the rest comes from content/; no save yet, so the defaults
        Fill(*data);
    }
    ~Game() {
        engine::Application::SetDataPath("");
        fs::remove_all(dir_);
    }
    Data::SaveData& save() { return *Data::GameData::Instance()->saveData; }

private:
    static void Fill(Data::GameData& d) {
        int n = 1;
        for (auto& u : *d.upgradeData) u.currentUpgradeLevel = n++ % 7;
        for (auto& s : d.customiztionData->skins) s.bought = s.babyBought = true;
        d.customiztionData->firstLaunch = d.customiztionData->showTutorial = false;
        d.moneyData->SetMoney(123456);
        for (auto& l : d.levelData->levels) l->startedTimes = n++;
        const char* names[] = {"Лиса", "Mate", "Kit one", "Kit two", "Kit three"};
        auto list = std::make_shared<SkillData::CharacterList>();
        for (int i = 0; i < 5; ++i)
            list->Add(std::make_shared<SkillData::CharacterSkills>(i, names[i], 1, 2, 3, 4, 5 + i, 100 * i,
                                                                   i == 0   ? SkillData::CharType::Player
                                                                   : i == 1 ? SkillData::CharType::Consort
                                                                            : SkillData::CharType::Baby,
                                                                   SkillData::Gender(i % 2)));
        d.skillData->characters = list;
        for (auto& i : d.homeData->improvements) i.bought = true;
        for (auto& a : d.achievementData->achievements) a->achievementVal = n++;
    }

    engine::Engine engine_;
    fs::path dir_;
};

void BM_Save(benchmark::State& state) {
    Game game;
    for (auto _ : state) benchmark::DoNotOptimize(game.save().Save());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    Game game;
    game.save().Save();
    for (auto _ : state) game.save().Load();
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_SaveRecordsOnly(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        Data::SaveRecords records;
        for (Data::ISavable* r : records.InOrder()) r->Save();
        benchmark::DoNotOptimize(records.ToBytes());
    }
}
BENCHMARK(BM_SaveRecordsOnly)->Unit(benchmark::kMicrosecond);

const fs::path kSource = fs::path(MOSSGROVE_DEFAULT_CONTENT_DIR).parent_path();
const fs::path kRealSave = kSource / "tests/engine/serialization/nrbf/fixtures/save.bin";

std::vector<std::uint8_t> RealSave() {
    std::ifstream in(kRealSave, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_RecordsToBytes(benchmark::State& state) {
    const Data::SaveRecords records = Data::SaveRecords::FromBytes(RealSave());
    for (auto _ : state) benchmark::DoNotOptimize(records.ToBytes());
}
BENCHMARK(BM_RecordsToBytes);

void BM_RecordsFromBytes(benchmark::State& state) {
    const auto bytes = RealSave();
    for (auto _ : state) benchmark::DoNotOptimize(Data::SaveRecords::FromBytes(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_RecordsFromBytes);

void BM_GamePathAgainstMono(benchmark::State& state) {
    const int n = 2000;
    const auto mono = benchmono::TimeMono(kSource, kRealSave, n);
    if (!mono) {
        state.SkipWithError("could not time Mono's BinaryFormatter (mono-mcs and mono-runtime installed?)");
        for (auto _ : state) {
        }
        return;
    }
    const double monoWrite = mono->writeNs, monoRead = mono->readNs;
    const auto bytes = RealSave();
    const Data::SaveRecords records = Data::SaveRecords::FromBytes(bytes);
    if (records.ToBytes() != bytes) {
        state.SkipWithError("the records do not write back the file they came from");
        for (auto _ : state) {
        }
        return;
    }
    double oursWrite = 0, oursRead = 0;
    for (auto _ : state) {
        oursWrite = benchmono::NanosPerCall(n * 10, [&] { benchmark::DoNotOptimize(records.ToBytes()); });
        oursRead = benchmono::NanosPerCall(
            n * 10, [&] { benchmark::DoNotOptimize(Data::SaveRecords::FromBytes(bytes)); });
    }
    state.counters["mono_write_ns"] = monoWrite;
    state.counters["mono_read_ns"] = monoRead;
    state.counters["ours_write_ns"] = oursWrite;
    state.counters["ours_read_ns"] = oursRead;
    state.counters["write_speedup"] = monoWrite / oursWrite;
    state.counters["read_speedup"] = monoRead / oursRead;
    std::printf(
        "save path against BinaryFormatter: write %.0fx faster (%.0f ns vs %.0f ns), read %.0fx faster "
        "(%.0f ns vs %.0f ns)\n",
        monoWrite / oursWrite, oursWrite, monoWrite, monoRead / oursRead, oursRead, monoRead);
}
BENCHMARK(BM_GamePathAgainstMono)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
