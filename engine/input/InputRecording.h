#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A run's input as the window delivered it, frame by frame, so the run can be played again:
// the keyboard, mouse, touch and gamepad events and the focus and size changes, each with the
// frame's real time step. Everything else that decides a run (seed, options, the files it
// started from) travels in the header and the file list.
//
// The file, little-endian, numbers as unsigned LEB128 varints (signed ones zigzag first):
//   "MGREPLAY" u8 version
//   varint n, n bytes of header JSON
//   varint files; each: varint n, name; varint n, bytes
//   frames; each: varint (events << 2 | dtChanged << 1 | 1), [f32 dt], events
//   end mark: varint 0, varint frames, varint n, the run's summary line
// A file cut short (the game crashed while recording) reads up to its last whole frame.
struct InputRecording {
    static constexpr int VERSION = 1;
    static constexpr std::size_t MAX_HEADER_BYTES = 1 << 20;
    static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;
    static constexpr std::size_t MAX_FILES = 64;
    static constexpr std::size_t MAX_EVENTS_PER_FRAME = 100000;

    struct Frame {
        float dt = 0.f;  // real seconds
        std::vector<SDL_Event> events;
    };

    std::string headerJson = "{}";
    std::vector<std::pair<std::string, std::string>> files;  // name, contents
    std::vector<Frame> frames;
    bool complete = false;  // the end mark was there
    std::string summary;    // the summary line the recorded run ended with
    std::uint64_t endFrames = 0;

    // The file's contents, or nothing with *error naming the file and what is wrong with it
    // (and the frame or field where it went wrong).
    static std::optional<InputRecording> Read(const std::string& path, std::string* error);
    static std::optional<InputRecording> Parse(const std::string& bytes, const std::string& name,
                                               std::string* error);

    // The input events worth keeping; the rest (window exposure, audio devices...) are not input.
    static bool Recorded(const SDL_Event& e);
    // Appends e (one that Recorded accepts) in the compact form.
    static void EncodeEvent(const SDL_Event& e, std::string& out);
    static void PutVarint(std::string& out, std::uint64_t v);
    static void PutFloat(std::string& out, float v);
};

}  // namespace engine
