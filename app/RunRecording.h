#pragma once
#include <SDL_events.h>

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"

namespace mossgrove {

// One run kept in a file and played again: --record writes the seed, the options, the save and
// settings the run started from, and every frame's window input with its time step; --replay
// reads them back, starts from a fresh data folder holding those files and feeds the recorded
// input in place of the live one, frame for frame, so the run reaches the same end (the same
// summary line and trace). A scripted player is part of the options: it plays again from its
// seed, and what a person pressed during its run comes from the file.
class RunRecording {
public:
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // --replay: reads options.replay and replaces the run's own options with the recorded ones
    // (keeping headless, trace and data dir), then fills the data folder with the recorded
    // files: options.dataDir when given (it must be empty, a replay never overwrites a player's
    // files), else a new temporary folder removed at the end. Null with *why when unusable.
    static std::unique_ptr<RunRecording> OpenReplay(AppOptions& options, std::string* why);
    // --record: call once the data folder is set and before the game reads it. Takes the wall
    // clock's time into options so the run and its replays agree on it.
    static std::unique_ptr<RunRecording> StartRecording(AppOptions& options, int screenWidth,
                                                        int screenHeight, std::string* why);

    bool replaying() const { return replaying_; }
    // The screen the recorded run started on.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Recording: every event the window pumped; then the frame's time step before it runs.
    void Observe(const SDL_Event& e) { recorder_.Add(e); }
    void EndFrame(float dt) { recorder_.EndFrame(dt); }
    // Writes the end mark with the run's summary line.
    bool Finish(const std::string& summary, std::string* why);

    // Replay: the next recorded frame, or null after the last one.
    const engine::InputRecording::Frame* NextFrame();
    // Once the replay ended: a line for the terminal when it did not end the way the recording
    // did (cut short, or another summary), else empty.
    std::string Departure(const std::string& summary, int framesRun) const;

private:
    RunRecording() = default;

    bool replaying_ = false;
    engine::InputRecorder recorder_;
    engine::InputRecording recording_;
    std::size_t next_ = 0;
    std::string path_;
    std::string tempDir_;  // removed at the end
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace mossgrove
