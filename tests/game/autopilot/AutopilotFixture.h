#pragma once
// A scripted player that has pressed play and stands in the game scene with its trace open; the
// quest givers are kept out, so no proposal holds the game under its window.
#include "engine/core/Engine.h"
#include "game/autopilot/Autopilot.h"
#include "game/quests/QuestGiver.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneFixture.h"
#include "game/trace/TraceRecorder.h"

class AutopilotFixture : public SceneFixture {
protected:
    ~AutopilotFixture() override { Mossgrove::Trace::TraceRecorder::Close(); }

    // Use as ASSERT_NO_FATAL_FAILURE(StartInGame(seconds)).
    void StartInGame(float seconds) {
        ASSERT_TRUE(Mossgrove::Trace::TraceRecorder::Open((dir / "trace.jsonl").string()));
        Mossgrove::Autopilot::AutopilotOptions options;
        options.seconds = seconds;
        driver = Mossgrove::Autopilot::AutopilotDriver::Start(options);
        Open(Mossgrove::Scenes::GameScenes::BOOT);
        for (int i = 0; i < 600 && ActiveScene() != Mossgrove::Scenes::GameScenes::GAME; ++i) Step();
        Seconds(1.f);
        ASSERT_EQ(ActiveScene(), Mossgrove::Scenes::GameScenes::GAME);
        for (auto* giver : engine::FindObjectsOfType<Mossgrove::Data::Levels::QuestGiver>())
            giver->gameObject()->SetActive(false);
    }

    Mossgrove::Autopilot::AutopilotDriver* driver = nullptr;
};
