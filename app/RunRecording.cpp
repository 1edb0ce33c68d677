/*
 * Keeps one run in a file and sets up a second run from it. Recording gathers the starting files
 * and the options as a JSON header, hands both to the recorder, and then only passes events and
 * frames on. Replaying goes the other way: it reads the file, checks the header and every file
 * name, fills an empty data folder, and then hands out the frames one by one. OptionsJson and
 * ApplyOptions are the two ends of one format, so a field added to one belongs in the other.
 * Departure makes sense only after the last frame has been played.
 */
#include "app/RunRecording.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace mossgrove {

namespace fs = std::filesystem;
using engine::InputRecording;

namespace {

constexpr const char* SETTINGS_NAME = "settings.json";

// Accepts a single path component only, so that joining it to a folder stays inside that folder:
// "save.json" passes, while "..", "a/b" and "a\b" do not. A NUL is refused because system calls
// would end the name there. Recording skips such names; a replay rejects the whole recording.
bool SafeFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<std::string> ReadWhole(const fs::path& path) {
    // Binary mode keeps the bytes as they are, so the replay starts from identical files.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    // An empty file inserts nothing and sets the buffer's fail bit, but str() still returns "". An
    // empty file is therefore kept as empty and not taken for a missing one.
    buffer << in.rdbuf();
    return buffer.str();
}

// What the run starts from: the save, its backups and the settings, not the log (which the run
// writes as it goes) nor the recording itself.
std::vector<std::pair<std::string, std::string>> StartingFiles(const std::string& recordPath) {
    std::vector<std::pair<std::string, std::string>> files;
    const std::string dir = engine::Application::persistentDataPath();
    std::error_code ec;
    // Both paths are made canonical so that a relative path and an absolute one to the same file
    // compare equal. The weak form also accepts a recording that does not exist yet.
    const fs::path self = fs::weakly_canonical(recordPath, ec);
    if (!dir.empty()) {
        std::vector<fs::path> paths;
        // With the error code, a folder that cannot be opened gives an empty range in place of an
        // exception.
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.is_regular_file(ec)) paths.push_back(entry.path());
        // Directory order is unspecified; sorting makes the order in the recording repeatable, and
        // also which files come first under the MAX_FILES limit.
        std::sort(paths.begin(), paths.end());
        for (const fs::path& p : paths) {
            const std::string name = p.filename().string();
            if (name == "log.txt" || name.starts_with('.') || !SafeFileName(name)) continue;
            // An earlier recording at the same path may lie in the data folder, and it is about to
            // be overwritten.
            if (fs::weakly_canonical(p, ec) == self) continue;
            if (files.size() >= InputRecording::MAX_FILES) break;
            // When the size cannot be read, file_size returns the largest possible value, so such
            // a file is left out here as well.
            if (fs::file_size(p, ec) > InputRecording::MAX_FILE_BYTES) {
                engine::Debug::LogWarning(fmt::format(
                    "Recording: '{}' is too large to keep; a replay starts without it", p.string()));
                continue;
            }
            if (auto contents = ReadWhole(p)) files.emplace_back(name, std::move(*contents));
        }
    }
    // Without a data folder override the settings live apart from the data.
    const std::string settings = engine::Application::settingsFilePath();
    if (!settings.empty() && fs::path(settings).parent_path() != fs::path(dir)) {
        // Drops a file of the same name from the data folder first: the settings in use win, and
        // the name appears once in the recording.
        std::erase_if(files, [](const auto& f) { return f.first == SETTINGS_NAME; });
        if (auto contents = ReadWhole(settings)) files.emplace_back(SETTINGS_NAME, std::move(*contents));
    }
    return files;
}

// Writes the options that shape the run. Trace and data folder are left out because they belong to
// whoever replays it; headless is written, but ApplyOptions does not read it back.
nlohmann::json OptionsJson(const AppOptions& o, int width, int height) {
    nlohmann::json j;
    j["seed"] = o.seed ? nlohmann::json(*o.seed) : nlohmann::json(nullptr);
    j["seconds"] = o.seconds;
    j["frames"] = o.frames;
    j["scene"] = o.scene;
    j["autopilot"] = o.autopilot;
    j["autopilotShow"] = o.autopilotShow;
    j["headless"] = o.headless;
    j["screen"] = {width, height};
    // StartRecording fills in the time before it calls this, so the 0 does not occur there.
    j["wallClockStartMs"] = o.wallClockStartMs.value_or(0);
    return j;
}

// The recorded options into o; false with *why naming the field that is missing or wrong.
bool ApplyOptions(const nlohmann::json& j, AppOptions& o, int* width, int* height, std::string* why) {
    auto field = [&](const char* name) -> const nlohmann::json* {
        auto it = j.find(name);
        if (it == j.end()) {
            *why = fmt::format("the header has no '{}'", name);
            return nullptr;
        }
        return &*it;
    };
    auto bad = [&](const char* name, const char* what) {
        *why = fmt::format("the header's '{}' is not {}", name, what);
        return false;
    };
    if (!j.is_object()) return bad("header", "an object");
    // Each step below assigns v inside the condition; field() has already written the reason when
    // it returns null.
    const nlohmann::json* v;
    if (!(v = field("seed"))) return false;
    // The parser stores whole numbers without a minus sign as unsigned, so 5 passes while -1 and
    // 5.0 are refused. Null stands for a run without a given seed and clears one from the command
    // line.
    if (v->is_null())
        o.seed.reset();
    else if (v->is_number_unsigned() && v->get<std::uint64_t>() <= UINT32_MAX)
        o.seed = v->get<std::uint32_t>();
    else
        return bad("seed", "a whole number from 0 to 4294967295 or null");
    // Negative values pass on purpose of the format: StartGameServices reads them as no length
    // given.
    if (!(v = field("seconds"))) return false;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() > 1e9)
        return bad("seconds", "a number up to 1e9");
    o.seconds = v->get<float>();
    if (!(v = field("frames"))) return false;
    if (!v->is_number_integer() || v->get<std::int64_t>() > 2000000000)
        return bad("frames", "a whole number");
    o.frames = v->get<int>();
    if (!(v = field("scene"))) return false;
    if (!v->is_string()) return bad("scene", "a text");
    o.scene = v->get<std::string>();
    if (!(v = field("autopilot"))) return false;
    if (!v->is_boolean()) return bad("autopilot", "true or false");
    o.autopilot = v->get<bool>();
    if (!(v = field("autopilotShow"))) return false;
    if (!v->is_string()) return bad("autopilotShow", "a text");
    o.autopilotShow = v->get<std::string>();
    if (!(v = field("screen"))) return false;
    // The type and count tests come first, because the elements are read as numbers right after
    // them.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number_integer() || !(*v)[1].is_number_integer() ||
        (*v)[0].get<std::int64_t>() < 1 || (*v)[0].get<std::int64_t>() > 16384 ||
        (*v)[1].get<std::int64_t>() < 1 || (*v)[1].get<std::int64_t>() > 16384)
        return bad("screen", "[width, height] in pixels from 1 to 16384");
    *width = (*v)[0].get<int>();
    *height = (*v)[1].get<int>();
    if (!(v = field("wallClockStartMs"))) return false;
    if (!v->is_number_integer()) return bad("wallClockStartMs", "a whole number");
    o.wallClockStartMs = v->get<std::int64_t>();
    return true;
}

}  // namespace

RunRecording::~RunRecording() {
    // tempDir_ is set only for a folder made by OpenReplay, so a folder named by the user is never
    // deleted. The error code keeps a failed removal from throwing out of the destructor.
    if (!tempDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir_, ec);
    }
}

// Everything is checked before the data folder is touched, so an unusable recording leaves nothing
// on disk. On a later failure, returning null destroys run, and its destructor removes the
// temporary folder.
std::unique_ptr<RunRecording> RunRecording::OpenReplay(AppOptions& options, std::string* why) {
    auto run = std::unique_ptr<RunRecording>(new RunRecording());
    run->replaying_ = true;
    run->path_ = options.replay;
    auto recording = InputRecording::Read(options.replay, why);
    if (!recording) return nullptr;
    run->recording_ = std::move(*recording);
    // The last argument turns exceptions off; text that is not JSON comes back as a discarded
    // value, tested below.
    const nlohmann::json header = nlohmann::json::parse(run->recording_.headerJson, nullptr, false);
    std::string what;
    if (header.is_discarded() ||
        !ApplyOptions(header, options, &run->screenWidth_, &run->screenHeight_, &what)) {
        *why = fmt::format("the recording '{}' is not usable: {}", options.replay,
                           header.is_discarded() ? "its header is not JSON" : what);
        return nullptr;
    }
    for (const auto& [name, contents] : run->recording_.files)
        if (!SafeFileName(name)) {
            *why = fmt::format(
                "the recording '{}' is not usable: it holds a file named '{}', which is not a plain "
                "file name",
                options.replay, engine::Debug::Printable(name));
            return nullptr;
        }

    std::error_code ec;
    std::string dir = options.dataDir;
    if (dir.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mossgrove-replay-XXXXXX";
        // mkdtemp creates the folder and replaces the six X's in place, so pattern holds the real
        // path afterwards. That is why it needs writable memory.
        if (!mkdtemp(pattern.data())) {
            *why = fmt::format("no temporary folder can be made for the replay's data ({})",
                               std::strerror(errno));
            return nullptr;
        }
        dir = run->tempDir_ = pattern;
    } else if (fs::exists(dir, ec) && !fs::is_empty(dir, ec)) {
        *why = fmt::format(
            "the data folder '{}' is not empty: a replay starts from the recorded files and "
            "never overwrites a player's own (leave out --data-dir or name an empty folder)",
            dir);
        return nullptr;
    }
    // Makes a named folder that does not exist yet; a temporary one is already there and stays as
    // it is.
    fs::create_directories(dir, ec);
    for (const auto& [name, contents] : run->recording_.files) {
        std::ofstream out(fs::path(dir) / name, std::ios::binary);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // A stream that failed to open fails this test as well, so no separate check follows the
        // constructor.
        if (!out) {
            *why = fmt::format("the recorded file '{}' cannot be written into '{}'", name, dir);
            return nullptr;
        }
    }
    // Set only on success: the game then loads the recorded save from this folder.
    options.dataDir = dir;
    return run;
}

std::unique_ptr<RunRecording> RunRecording::StartRecording(AppOptions& options, int screenWidth,
                                                           int screenHeight, std::string* why) {
    auto run = std::unique_ptr<RunRecording>(new RunRecording());
    run->path_ = options.record;
    run->screenWidth_ = screenWidth;
    run->screenHeight_ = screenHeight;
    // A time given beforehand is kept. It must be set before the header is built, or the header
    // would hold 0 and the replay would run at another time of day.
    if (!options.wallClockStartMs) {
        using namespace std::chrono;
        options.wallClockStartMs =
            duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    const std::string header = OptionsJson(options, screenWidth, screenHeight).dump();
    // The starting files are read at this moment, so the game must not have changed its save yet.
    if (!run->recorder_.Open(options.record, header, StartingFiles(options.record), why)) return nullptr;
    return run;
}

bool RunRecording::Finish(const std::string& summary, std::string* why) {
    return recorder_.Finish(summary, why);
}

// The pointer refers into recording_ and stays valid as long as this object lives and its frames
// are left alone. Further calls after the end keep returning null.
const InputRecording::Frame* RunRecording::NextFrame() {
    if (next_ >= recording_.frames.size()) return nullptr;
    return &recording_.frames[next_++];
}

// Tests the most basic difference first: a recording without its end mark, then the frame count,
// then the summary. Only the first that applies is reported, since a different length usually
// explains a different summary.
std::string RunRecording::Departure(const std::string& summary, int framesRun) const {
    if (!recording_.complete)
        return fmt::format(
            "the recording '{}' ends without its end mark after {} frames (the recorded run was cut "
            "short); the replay stopped there",
            path_, recording_.frames.size());
    if (static_cast<std::size_t>(framesRun) != recording_.frames.size())
        return fmt::format("the replay ended after {} frames, the recorded run after {}", framesRun,
                           recording_.frames.size());
    if (summary != recording_.summary)
        return fmt::format(
            "the replay ended differently from the recorded run:\n  recorded: {}\n  replayed: {}",
            recording_.summary, summary);
    return {};
}

}  // namespace mossgrove
