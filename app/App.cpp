/*
 * Carries one run of the program from its options to an exit status. Run sets things up in a fixed
 * order (replay file, data folder, random seed, window, recording hooks, engine, renderer,
 * modules, scenes), because each step uses what an earlier one settled, and then hands over to
 * Loop. Loop feeds live or recorded events to the engine, steps it frame by frame, decides when to
 * stop and settles the status. Two members steer all of this: a null window_ means a headless run,
 * and a set run_ means the run is being recorded or replayed.
 */
#include "app/App.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>

#include "app/GameScenes.h"
#include "app/RunRecording.h"
#include "app/TestScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/gl/UIOverlay.h"

namespace mossgrove {

namespace {
// Step for headless and screenshot runs, so that frame N falls at N/60 s of game time however fast
// the machine is.
constexpr float FIXED_DT = 1.f / 60.f;
// These frames are drawn but not timed. The crowd benchmark stops after 30 + 300 = 330 frames and
// divides 300 by the time of the frames after the 30th.
constexpr int BENCHMARK_WARMUP = 30;
constexpr int BENCHMARK_FRAMES = 300;

// The start point is fixed by the first call, so values begin near zero. The clock is steady, so
// the difference between two calls is never negative.
double WallSeconds() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}
App::~App() = default;

// A function-local static is built on first use, so a registration made during static
// initialisation elsewhere still finds a constructed list.
std::vector<App::SceneRegistration>& App::registrations() {
    static std::vector<SceneRegistration> list;
    return list;
}

void App::AddSceneRegistration(SceneRegistration registration) {
    registrations().push_back(std::move(registration));
}

// On failure window_ stays null and the reason goes to stderr; Run turns the false into exit
// status 2.
bool App::OpenWindow() {
    engine::WindowDesc desc;
    desc.width = options_.width;
    desc.height = options_.height;
    desc.fullscreen = options_.fullscreen;
    // Measuring and screenshots must not wait for the display.
    desc.vsync = options_.vsync && !options_.benchmark && options_.screenshot.empty();
    std::string why;
    window_ = engine::Window::Open(desc, &why);
    if (!window_) {
        std::fprintf(stderr,
                     "mossgrove: cannot open a window: %s. Run it under xvfb-run (xvfb-run -a mossgrove ...) "
                     "or with --headless.\n",
                     why.c_str());
        return false;
    }
    return true;
}

void App::StartModules(engine::Engine& engine) {
    // Module start-up, one line each (windowed runs have window_; headless runs have none):
    if (window_) window_->AddEventListener([](const SDL_Event& e) { engine::Input::HandleSdlEvent(e); });
    if (window_) engine::Input::OpenSdlGamepads();
    // No sound card: one log line and the null backend; sources still keep time.
    if (window_) engine.GetSubsystem<engine::AudioSystem>().OpenDevice();
    // Comes after the input listener. The headless path in DeliverRecorded keeps the same order:
    // input first, then the interface.
    if (window_) engine::UIOverlay::Install(*window_);
}

// Added registrations run last, in the order they were added. The list is walked once here, so one
// added later has no effect on this run.
void App::RegisterScenes() {
    RegisterTestScenes();
    RegisterGameScenes();
    for (auto& r : registrations()) r();
}

int App::Run() {
    engine::Application::Configure(
        {.folderName = "mossgrove", .identifier = "org.mossgrove.game", .dataDirEnv = "MOSSGROVE_DATA_DIR"});
    // The replay is opened before the window because the recorded size replaces the one in
    // options_, which OpenWindow reads.
    if (!options_.replay.empty()) {
        std::string why;
        run_ = RunRecording::OpenReplay(options_, &why);
        if (!run_) {
            std::fprintf(stderr, "mossgrove: %s\n", engine::Debug::Printable(why).c_str());
            return 2;
        }
        options_.width = run_->screenWidth();
        options_.height = run_->screenHeight();
    }
    // Has to come before the check and the lock below, so that both work on the chosen folder.
    if (!options_.dataDir.empty()) engine::Application::SetDataPath(options_.dataDir);
    // The lock is tried only when the folder passed the check; both branches share the one why
    // string.
    if (std::string why; !engine::Application::CheckDataPath(&why)) {
        // Nobody watches a headless run: stop before playing a game that cannot be kept. A
        // player is told in the game too, by the first save that fails.
        std::fprintf(stderr, "mossgrove: %s; progress cannot be saved%s\n", why.c_str(),
                     options_.headless ? "" : " (playing on without saving)");
        if (options_.headless) return 1;
    } else if (!folderLock_.Acquire(engine::Application::persistentDataPath(), &why)) {
        // Playing on: the lock only keeps the save tool off; a second game on one folder is told.
        std::fprintf(stderr, "mossgrove: the data folder is not locked against the save tool (%s)\n",
                     why.c_str());
    }
    // The seed is an optional, so 0 counts as a given seed. Seeding happens before any scene is
    // built, so scene building already draws from the seeded stream.
    if (options_.seed) engine::Random::InitState(*options_.seed);
    if (!options_.headless && !OpenWindow()) return 2;
    if (options_.headless) engine::Application::SetOpenUrlEnabled(false);
    // Needs the window to be open already, since it hooks the window's events and passes the
    // current screen size to the recording.
    if (!StartRecordingOrReplay()) return 1;

    // A local, so it is destroyed when Run returns, while the window and the recording, being
    // members, still exist.
    engine::Engine engine;
    if (window_) {
        std::string why;
        if (!engine.GetSubsystem<engine::RenderSystem>().AttachDevice(&why)) {
            std::fprintf(stderr, "mossgrove: the renderer could not start (%s); run with --headless\n",
                         why.c_str());
            return 2;
        }
    }
    StartModules(engine);
    RegisterScenes();
    if (!StartGameServices(options_)) return 2;
    // An explicit --scene wins. Without one, --benchmark gives "game" and any other run gives
    // defaultScene, which is "test" unless it was changed.
    std::string scene = options_.scene;
    // The world benchmark goes straight into the game scene, past the menu.
    if (scene.empty()) scene = options_.benchmark ? "game" : defaultScene;
    if (!engine::SceneManager::HasScene(scene)) {
        std::string known;
        for (auto& [name, builder] : engine.sceneBuilders) known += (known.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "mossgrove: there is no scene named '%s' (known: %s)\n", scene.c_str(),
                     known.c_str());
        return 2;
    }
    return Loop(engine, scene);
}

// Returns false only when a recording was asked for and could not be started. A replay was already
// opened by Run, so here it only needs its screen size and event filter.
bool App::StartRecordingOrReplay() {
    if (run_ && run_->replaying()) {
        if (!window_) {
            // Headless, the screen is the recorded one: the interface lays out and hit-tests alike.
            engine::Screen::width = run_->screenWidth();
            engine::Screen::height = run_->screenHeight();
            engine::SdlInput::fallbackScreenHeight = run_->screenHeight();
        }
        // The live devices are not part of a replay; closing the window still ends it.
        if (window_)
            window_->SetEventFilter([](const SDL_Event& e) { return !engine::InputRecording::Recorded(e); });
        return true;
    }
    // With neither option given run_ stays null, which Loop takes as an ordinary run.
    if (options_.record.empty()) return true;
    std::string why;
    run_ = RunRecording::StartRecording(options_, engine::Screen::width, engine::Screen::height, &why);
    if (!run_) {
        std::fprintf(stderr, "mossgrove: %s\n", why.c_str());
        return false;
    }
    if (window_) {
        // The filter keeps a raw pointer, so run_ must not be reset or replaced while the window
        // can still pump events. Returning true lets the event through to the game as usual.
        RunRecording* run = run_.get();
        window_->SetEventFilter([run](const SDL_Event& e) {
            run->Observe(e);
            return true;
        });
    }
    return true;
}

// Works on a copy, because the recorded event is const and its window id has to be changed.
void App::DeliverRecorded(const SDL_Event& recorded) {
    SDL_Event e = recorded;
    if (window_) {
        // The window keeps its own size; the rest arrives as if it had been pumped.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return;
        // A recorded id belongs to the window of the recorded run, so it is replaced by this
        // window's. Each SDL event type keeps its id in its own struct, hence the switch; types
        // without a case go through unchanged.
        const Uint32 id = SDL_GetWindowID(window_->sdlWindow());
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                e.key.windowID = id;
                break;
            case SDL_TEXTINPUT:
                e.text.windowID = id;
                break;
            case SDL_MOUSEMOTION:
                e.motion.windowID = id;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.button.windowID = id;
                break;
            case SDL_MOUSEWHEEL:
                e.wheel.windowID = id;
                break;
            case SDL_WINDOWEVENT:
                e.window.windowID = id;
                break;
            default:
                break;
        }
        window_->Deliver(e);
        return;
    }
    // Headless: what the window and its listeners (input, interface) would have done.
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Application::SetFocused(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::Application::SetFocused(true);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // A recorded size of 0 becomes 1, so the screen never has an empty side.
            engine::Screen::width = std::max(e.window.data1, 1);
            engine::Screen::height = std::max(e.window.data2, 1);
        }
    }
    // Window events come through here as well, after the screen size was updated, so input and
    // interface already see the new size.
    engine::Input::HandleSdlEvent(e);
    engine::UIOverlay::Inject(e);
}

// A failed read skips the write and leaves why empty, so the message then ends after the file
// name.
bool App::WriteScreenshot(engine::Engine& engine) {
    engine::Texture2D shot(1, 1, false);
    std::string why;
    if (!engine.GetSubsystem<engine::RenderSystem>().ReadScreen(shot) ||
        !shot.WritePNG(options_.screenshot, &why)) {
        std::fprintf(stderr, "mossgrove: could not write the screenshot '%s' %s\n",
                     options_.screenshot.c_str(), why.c_str());
        return false;
    }
    std::printf("mossgrove: wrote %s (%dx%d, frame %d)\n", options_.screenshot.c_str(), shot.width(),
                shot.height(), options_.frames);
    return true;
}

// Each pass gathers events, picks the step, runs the engine and then tests the ends. At least one
// frame is stepped unless the window is closed or the replay has no frame first.
int App::Loop(engine::Engine& engine, const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    const bool fixedStep = options_.headless || !options_.screenshot.empty();
    float limit = options_.seconds;
    int frameLimit = options_.frames;
    // A headless run without a limit would have nobody to close it, so it gets one second: 60
    // steps of 1/60 s.
    if (options_.headless && limit < 0.f && frameLimit < 0) limit = 1.f;
    // An explicit --seconds or --frames takes the place of the benchmark's own length.
    if (options_.benchmark && limit < 0.f && frameLimit < 0)
        frameLimit = BENCHMARK_WARMUP + (scene == "benchmark" ? BENCHMARK_FRAMES : WorldBenchmarkFrames());
    // A recorded or replayed run keeps real time as the sum of its steps, which the file holds.
    if (window_ && !fixedStep && !run_) engine::Time::SetRealtimeClock(&WallSeconds);
    const bool replaying = run_ && run_->replaying();

    int status = 0;
    int frame = 0;
    double last = WallSeconds();
    double benchStart = 0.0;
    for (;;) {
        if (window_) {
            window_->PumpEvents();
            if (window_->closeRequested()) break;
        }
        const double now = WallSeconds();
        // A stall (a debugger, a dragged window) must not fling the game forward.
        float dt = fixedStep ? FIXED_DT : static_cast<float>(std::clamp(now - last, 0.0, 0.25));
        last = now;
        if (replaying) {
            // A null frame marks the end of the recording. Otherwise the recorded step replaces
            // the measured one, and its events are delivered before the engine steps, as live ones
            // are.
            const engine::InputRecording::Frame* recorded = run_->NextFrame();
            if (!recorded) break;
            dt = recorded->dt;
            for (const SDL_Event& e : recorded->events) DeliverRecorded(e);
        } else if (run_) {
            // Closes the frame with the events pumped above and the very step the engine is about
            // to take, so a replay can repeat the pair.
            run_->EndFrame(dt);
        }
        engine.Step(dt);
        ++frame;
        // Taken before the swap, because the back buffer's contents are undefined once it has been
        // swapped.
        if (!options_.screenshot.empty() && frame == frameLimit) {
            status = WriteScreenshot(engine) ? 0 : 1;
            break;
        }
        if (window_) window_->SwapBuffers();
        // Read after the swap of frame 30, so timing covers whole frames from the 31st on.
        if (options_.benchmark && frame == BENCHMARK_WARMUP) benchStart = WallSeconds();
        // Tested before the replay shortcut below, so a quit asked for by the game ends a replay
        // too.
        if (engine.quitRequested()) break;
        // A replay runs exactly the recorded frames, however it is shown.
        if (replaying) continue;
        if (frameLimit > 0 && frame >= frameLimit) break;
        // The small margin absorbs float rounding: 60 steps of 1/60 s may add up to just under 1,
        // which would otherwise cost a 61st frame. A limit of 0 still plays one frame, since the
        // test follows the step.
        if (limit >= 0.f && engine::Time::unscaledTime + 1e-5f >= limit) break;
    }
    // A run that ended during the warm-up never set benchStart, so nothing is printed for it.
    if (options_.benchmark && frame > BENCHMARK_WARMUP) {
        const double secs = WallSeconds() - benchStart;
        const auto& st = engine.GetSubsystem<engine::RenderSystem>().stats();
        std::printf(
            "benchmark: %.1f frames per second (%d frames in %.2f s) at %dx%d; %d renderers, %d visible, %d "
            "draw "
            "calls, %d triangles per frame; %s\n",
            static_cast<double>(frame - BENCHMARK_WARMUP) / std::max(secs, 1e-9), frame - BENCHMARK_WARMUP,
            secs, engine::Screen::width, engine::Screen::height, st.renderers, st.visibleRenderers,
            st.drawCalls, st.triangles, window_->glRenderer().c_str());
    }
    const std::string stateLine = run_ ? GameStateLine(frame) : std::string();
    engine.Quit();
    const std::string summary = GameSummaryLine();
    if (!summary.empty()) std::printf("%s\n", summary.c_str());
    // A recorded run ends on the state it reached (taken before the quit), which its replays must
    // reach too.
    const std::string line =
        !summary.empty() ? summary
        : run_           ? stateLine
               : fmt::format("{{\"seconds\":{:.2f},\"frames\":{}}}", engine::Time::unscaledTime, frame);
    // The summary, if there is one, was printed above. An ordinary windowed run without one prints
    // nothing.
    if (summary.empty() && (options_.headless || run_)) std::printf("%s\n", line.c_str());
    // A failed screenshot keeps its 1; otherwise the game decides. The checks below likewise only
    // replace a status of 0.
    if (status == 0) status = GameExitStatus(options_.headless);
    if (run_ && run_->replaying()) {
        if (const std::string departure = run_->Departure(line, frame); !departure.empty()) {
            std::fprintf(stderr, "mossgrove: %s\n", departure.c_str());
            if (status == 0) status = 1;
        }
    } else if (run_) {
        // Stores the final line with the recording; a replay compares its own final line and frame
        // count through Departure.
        if (std::string why; !run_->Finish(line, &why)) {
            std::fprintf(stderr, "mossgrove: %s\n", why.c_str());
            if (status == 0) status = 1;
        }
    }
    return status;
}

}  // namespace mossgrove
