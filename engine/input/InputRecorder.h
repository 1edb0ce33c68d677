#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Writes a recording as the run goes: the header and files at once, each frame as it ends, so
// a run that crashes still leaves every frame before the crash.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Replaces path. False with *error when it cannot be written.
    bool Open(const std::string& path, const std::string& headerJson,
              const std::vector<std::pair<std::string, std::string>>& files, std::string* error);
    bool isOpen() const { return file_ != nullptr; }
    // Keeps e for the frame being gathered (ignored unless Recorded).
    void Add(const SDL_Event& e);
    // Writes the gathered events as one frame of dt real seconds.
    void EndFrame(float dt);
    // The end mark; false when anything failed to be written since Open.
    bool Finish(const std::string& summary, std::string* error);
    std::uint64_t frames() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string pending_;
    std::size_t pendingEvents_ = 0;
    std::uint64_t frames_ = 0;
    float lastDt_ = -1.f;
    bool failed_ = false;
};

}  // namespace engine
