/*
 * Turns events raised across the game into lines of one JSON trace file. Open creates the file and
 * hooks the program-wide events; Follow hooks one game state and makes sure a TraceListener
 * exists, which tracks the current money store, player record, sounds and prizes. The handlers all
 * report through TraceRecorder::Write, which does nothing while no file is open. Open must come
 * before Follow, because Follow returns at once when the recorder is off. The file and the last
 * seen upgrade levels live in one State shared by the recorder and the listener.
 */
#include "game/trace/TraceRecorder.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/achievements/Achievement.h"
#include "game/ad/AdController.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/destructibles/Destructible.h"
#include "game/flow/GameState.h"
#include "game/prize/FreePrizeManager.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrades/UpgradeInfo.h"

namespace Mossgrove::Trace {

namespace {

// A null file means the recorder is off. Holding the upgrade store by shared_ptr keeps its address
// from being reused, so comparing pointers reliably tells whether the store was replaced.
struct State {
    std::FILE* file = nullptr;
    bool staticHooks = false;
    // Upgraded says only that something rose: the levels last seen tell which.
    std::shared_ptr<Data::UpgradeData> upgrades;
    // Runs parallel to the entries of upgrades, by index.
    std::vector<int> upgradeLevels;
};
State& state() {
    static State s;
    return s;
}

// Takes the current levels as the new baseline and writes nothing. Null drops the store and
// empties the list.
void SeeUpgrades(const std::shared_ptr<Data::UpgradeData>& upgrades) {
    State& s = state();
    s.upgrades = upgrades;
    s.upgradeLevels.clear();
    if (!upgrades) return;
    for (const Data::UpgradeInfo& info : *upgrades) s.upgradeLevels.push_back(info.CurrentUpgradeLevel());
}

// Compares each level with the baseline and writes a line for each one that rose. With 1, 0, 2
// before and 1, 1, 2 now, only the second upgrade is written, with level 1.
void WriteRaisedUpgrades() {
    State& s = state();
    const Data::GameData* data = Data::GameData::Instance();
    std::shared_ptr<Data::UpgradeData> now = data ? data->upgradeData : nullptr;
    // A store other than the remembered one has no baseline yet. Its levels are only noted below,
    // so those that came with a load are not reported as bought.
    if (now && now == s.upgrades) {
        for (int i = 0; i < now->Count(); ++i) {
            const Data::UpgradeInfo& info = (*now)[static_cast<std::size_t>(i)];
            // An entry beyond the remembered list counts as having been at level 0.
            const int before = i < static_cast<int>(s.upgradeLevels.size()) ? s.upgradeLevels[i] : 0;
            if (info.CurrentUpgradeLevel() > before)
                TraceRecorder::Write("upgrade",
                                     {{"name", info.Name()}, {"level", info.CurrentUpgradeLevel()}});
        }
    }
    // Runs in every case, so the next event reports only what rose after this one.
    SeeUpgrades(now);
}
// The owner of every handler the recorder adds, so Close can take them all off again.
const int kOwner = 0;

// Rounds to three decimals, which for times means milliseconds: 12.34567 becomes 12.346.
double Round(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

bool TraceRecorder::Open(const std::string& path, std::string* error) {
    // Ends a trace still running, so its file is closed and its handlers are gone before new ones
    // are added. If the new file then cannot be created, the recorder stays off.
    Close();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        if (error) *error = "cannot write the trace file '" + path + "'";
        return false;
    }
    State& s = state();
    s.file = f;
    if (!s.staticHooks) {
        engine::SceneManager::sceneLoaded.AddOwned(
            &kOwner, [](engine::Scene* scene, engine::LoadSceneMode mode) {
                Write("scene", {{"name", scene ? scene->name() : std::string()},
                                {"mode", mode == engine::LoadSceneMode::Single ? "single" : "additive"}});
            });
        Data::SaveData::Saved.AddOwned(&kOwner, [](bool ok) { Write("save", {{"ok", ok}}); });
        Menu::Upgrades::UpgradeController::Upgraded.AddOwned(&kOwner, [] { WriteRaisedUpgrades(); });
        Ad::AdController::Reported.AddOwned(&kOwner, [](const std::string& kind, const std::string& result) {
            Write("ad", {{"kind", kind}, {"result", result}});
        });
        Game::Destructible::Knocked.AddOwned(&kOwner, [](const std::string& name) {
            Write("knock", {{"name", name}});
        });
        Data::Achievement::Achievement::Reported.AddOwned(
            &kOwner, [](const Data::Achievement::Achievement& a, const std::string& what) {
                Write("achievement", {{"name", a.achievementName}, {"state", what}, {"reward", a.reward}});
            });
        engine::SceneManager::sceneUnloaded.AddOwned(&kOwner, [](engine::Scene* scene) {
            Write("sceneUnloaded", {{"name", scene ? scene->name() : std::string()}});
        });
        s.staticHooks = true;
    }
    return true;
}

// May be called without a matching Open, since both halves check what there is to undo.
void TraceRecorder::Close() {
    State& s = state();
    if (s.staticHooks) {
        engine::SceneManager::sceneLoaded.RemoveAll(&kOwner);
        Data::SaveData::Saved.RemoveAll(&kOwner);
        Menu::Upgrades::UpgradeController::Upgraded.RemoveAll(&kOwner);
        // Lets go of the upgrade store and its levels, so a later trace starts from a fresh
        // baseline.
        SeeUpgrades(nullptr);
        Ad::AdController::Reported.RemoveAll(&kOwner);
        Game::Destructible::Knocked.RemoveAll(&kOwner);
        Data::Achievement::Achievement::Reported.RemoveAll(&kOwner);
        engine::SceneManager::sceneUnloaded.RemoveAll(&kOwner);
        s.staticHooks = false;
    }
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

bool TraceRecorder::enabled() {
    return state().file != nullptr;
}

void TraceRecorder::Write(const std::string& event, nlohmann::json fields) {
    std::FILE* f = state().file;
    // Handlers still subscribed after Close end here without effect.
    if (!f) return;
    nlohmann::json line = nlohmann::json::object();
    line["t"] = Round(engine::Time::time);
    line["frame"] = engine::Time::frameCount;
    line["event"] = event;
    // Copied after the stamps, so a field called "t", "frame" or "event" would replace the stamp.
    // The json type sorts its keys, so a prize line comes out as coins, event, frame, t.
    for (auto& [k, v] : fields.items()) line[k] = v;
    // dump throws on text that is not valid UTF-8, so names and messages passed in must be UTF-8.
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), f);
    // Flushing each line keeps everything written so far in the file even if the game crashes.
    std::fflush(f);
}

void TraceRecorder::Follow(Game::GameState& g) {
    if (!enabled()) return;
    auto plain = [](engine::Event<>& e, const char* name) {
        // The handler keeps only the pointer to the name, so callers must pass string literals,
        // which live as long as the program.
        e.AddOwned(&kOwner, [name] { Write("game", {{"name", name}}); });
    };
    auto number = [](engine::Event<int>& e, const char* name) {
        e.AddOwned(&kOwner, [name](int v) { Write("game", {{"name", name}, {"arg", v}}); });
    };
    auto text = [](engine::Event<std::string>& e, const char* name) {
        e.AddOwned(&kOwner, [name](std::string v) { Write("game", {{"name", name}, {"arg", v}}); });
    };
    plain(g.Win, "Win");
    plain(g.Dead, "Dead");
    plain(g.Lose, "Lose");
    number(g.ScoresChanged, "ScoresChanged");
    number(g.LevelScoresChanged, "LevelScoresChanged");
    text(g.BotKill, "BotKill");
    plain(g.CoinPicked, "CoinPicked");
    text(g.ItemCollected, "ItemCollected");
    plain(g.PointReached, "PointReached");
    plain(g.HomeImprovement, "HomeImprovement");
    plain(g.HatBought, "HatBought");
    plain(g.SkinBought, "SkinBought");
    plain(g.BabyMake, "BabyMake");
    plain(g.BabyGrowsOlder, "BabyGrowsOlder");
    EnsureListener();
}

// Keeps to one listener: an existing one is refreshed at once instead of waiting for its next
// Update.
void TraceRecorder::EnsureListener() {
    if (!enabled()) return;
    if (auto* existing = engine::FindObjectOfType<TraceListener>()) {
        existing->Refresh();
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("Trace");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<TraceListener>();
}

void TraceListener::Awake() {
    Refresh();
}

// Stores and records are swapped without notice to the listener, so it looks for new ones every
// frame. When nothing changed, this costs only a few pointer comparisons.
void TraceListener::Update() {
    Refresh();
}

// The handlers capture this, so they must be gone before the object is.
void TraceListener::OnDestroy() {
    Unfollow();
}

void TraceListener::Unfollow() {
    if (money_) {
        money_->MoneyChanged.RemoveAll(this);
        money_->FoodChanged.RemoveAll(this);
    }
    if (skills_) {
        skills_->XpChanged.RemoveAll(this);
        skills_->LevelChanged.RemoveAll(this);
    }
    // audio_ stands for both the sound and the prize handler, which Refresh adds together. The
    // sound system is looked up with a null check here, as it may already be gone.
    if (audio_) {
        if (auto* a = engine::Engine::Current().FindSubsystem<engine::AudioSystem>())
            a->soundPlayed.RemoveAll(this);
        Prize::FreePrizeManager::PrizeCollected.RemoveAll(this);
    }
    money_.reset();
    skills_.reset();
    audio_ = false;
}

// Compares what is followed with what the registry holds now and moves the handlers over where
// they differ. Calling it repeatedly adds no second set of handlers.
void TraceListener::Refresh() {
    if (!TraceRecorder::enabled()) return;
    // Comes before the registry check, so sounds and prizes are recorded even while there is no
    // GameData.
    if (!audio_) {
        engine::Engine::Current().GetSubsystem<engine::AudioSystem>().soundPlayed.AddOwned(
            this, [](const std::string& name, float volume, float pitch) {
                TraceRecorder::Write("sound",
                                     {{"name", name}, {"volume", Round(volume)}, {"pitch", Round(pitch)}});
            });
        Prize::FreePrizeManager::PrizeCollected.AddOwned(this, [](int coins) {
            TraceRecorder::Write("prize", {{"coins", coins}});
        });
        audio_ = true;
    }
    Data::GameData* data = Data::GameData::Instance();
    if (!data) return;
    // Takes the baseline as soon as a new store appears, so the first purchase in it can be
    // recognised.
    if (data->upgradeData != state().upgrades) SeeUpgrades(data->upgradeData);
    if (data->moneyData != money_) {
        if (money_) {
            money_->MoneyChanged.RemoveAll(this);
            money_->FoodChanged.RemoveAll(this);
        }
        money_ = data->moneyData;
        if (money_) {
            // The starting amounts are read before subscribing, so the first delta is right: from
            // 100, a change to 130 gives 30, and then 120 gives -10.
            lastMoney_ = money_->Money();
            lastFood_ = money_->Food();
            TraceRecorder::Write("store", {{"money", lastMoney_}, {"food", lastFood_}});
            // Captures this rather than the shared_ptr; a store whose own event held a pointer to
            // it would never be freed.
            money_->MoneyChanged.AddOwned(this, [this] {
                const int v = money_->Money();
                TraceRecorder::Write("money", {{"value", v}, {"delta", v - lastMoney_}});
                lastMoney_ = v;
            });
            money_->FoodChanged.AddOwned(this, [this] {
                const int v = money_->Food();
                TraceRecorder::Write("food", {{"value", v}, {"delta", v - lastFood_}});
                lastFood_ = v;
            });
        }
    }
    // Compares the record itself, not skillData, because a load can replace the character list
    // inside the same SkillData.
    auto record = data->skillData ? data->skillData->GetPlayerStats() : nullptr;
    if (record != skills_) {
        if (skills_) {
            skills_->XpChanged.RemoveAll(this);
            skills_->LevelChanged.RemoveAll(this);
        }
        skills_ = record;
        if (skills_) {
            // LevelChanged carries only the new level, so the old one is kept here for "from": a
            // rise from 3 to 4 writes value 4, from 3.
            lastLevel_ = skills_->Level();
            TraceRecorder::Write("skills", {{"level", skills_->Level()}, {"xp", skills_->CurrentXp()}});
            skills_->XpChanged.AddOwned(this, [this] {
                TraceRecorder::Write("xp", {{"value", skills_->CurrentXp()}, {"level", skills_->Level()}});
            });
            skills_->LevelChanged.AddOwned(this, [this](int level) {
                TraceRecorder::Write("level", {{"value", level}, {"from", lastLevel_}});
                lastLevel_ = level;
            });
        }
    }
}

// Reporting here rather than in OnEnable gives the popup time to receive its text after it is
// enabled.
void TracePopupProbe::LateUpdate() {
    if (!pending_) return;
    // Cleared even when the recorder is off, so a popup already showing is not reported late once
    // a trace is opened.
    pending_ = false;
    if (!TraceRecorder::enabled()) return;
    const engine::Text* t = GetComponentInChildren<engine::Text>();
    TraceRecorder::Write("popup", {{"kind", gameObject()->name}, {"text", t ? t->text : std::string()}});
}

}  // namespace Mossgrove::Trace
