/*
 * Writes a recording to disk while the run is going on. Open() writes the header and attached
 * files, Add() encodes events into a buffer, EndFrame() writes that buffer behind a frame tag, and
 * Finish() adds the end mark and closes the file. Write failures after opening are gathered in one
 * flag that only Finish() reports.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/input/InputRecording.h"

namespace engine {

// Closes without an end mark, so a recording that never reached Finish() reads back as incomplete.
InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& path, const std::string& headerJson,
                         const std::vector<std::pair<std::string, std::string>>& files, std::string* error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        if (error)
            *error = fmt::format("the recording '{}' cannot be written ({})", path, std::strerror(errno));
        return false;
    }
    path_ = path;
    std::string head = "MGREPLAY";
    InputRecording::PutVarint(head, InputRecording::VERSION);
    InputRecording::PutVarint(head, headerJson.size());
    head += headerJson;
    InputRecording::PutVarint(head, files.size());
    for (const auto& [name, contents] : files) {
        InputRecording::PutVarint(head, name.size());
        head += name;
        InputRecording::PutVarint(head, contents.size());
        head += contents;
    }
    // A failed write here still returns true; the flag carries it to Finish(). Only a file that
    // cannot be opened makes Open() fail.
    failed_ = std::fwrite(head.data(), 1, head.size(), file_) != head.size() || std::fflush(file_) != 0;
    return true;
}

void InputRecorder::Add(const SDL_Event& e) {
    // The filter keeps the count in step with the bytes, as EncodeEvent writes nothing for kinds
    // it doesn't know.
    if (!file_ || !InputRecording::Recorded(e)) return;
    InputRecording::EncodeEvent(e, pending_);
    ++pendingEvents_;
}

void InputRecorder::EndFrame(float dt) {
    if (!file_) return;
    // Most runs keep one step (headless runs always): it is written only when it changes.
    const bool dtChanged = dt != lastDt_;
    std::string frame;
    // Bit 0 is set in every frame tag, since a tag of 0 is the end mark. Bit 1 says a time step
    // follows, and the rest is the event count: 3 events with a new step give 12 + 2 + 1 = 15,
    // with the same step 13.
    InputRecording::PutVarint(frame,
                              (static_cast<std::uint64_t>(pendingEvents_) << 2) | (dtChanged ? 2u : 0u) | 1u);
    if (dtChanged) InputRecording::PutFloat(frame, dt);
    frame += pending_;
    lastDt_ = dt;
    pending_.clear();
    pendingEvents_ = 0;
    ++frames_;
    // Flushed every frame: a crash loses nothing that happened before it.
    if (std::fwrite(frame.data(), 1, frame.size(), file_) != frame.size() || std::fflush(file_) != 0)
        failed_ = true;
}

bool InputRecorder::Finish(const std::string& summary, std::string* error) {
    if (!file_) return false;
    std::string end;
    // Events added since the last EndFrame() are not written. The frame count lets the reader
    // check that none are missing.
    InputRecording::PutVarint(end, 0);
    InputRecording::PutVarint(end, frames_);
    InputRecording::PutVarint(end, summary.size());
    end += summary;
    if (std::fwrite(end.data(), 1, end.size(), file_) != end.size()) failed_ = true;
    // Closing can flush buffered bytes, so its result counts as a write too. Clearing the pointer
    // keeps the destructor from closing the file again.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_ && error) *error = fmt::format("the recording '{}' could not be written in full", path_);
    return !failed_;
}

}  // namespace engine
