/*
 * Tests that recorded input reads back exactly as it was delivered, stays small, and survives
 * being cut short, while damaged data is refused with a clear message. EveryKind supplies one list
 * of events used both for writing and as the expected result, and ExpectSame compares the two
 * field by field. WriteRun makes the three-frame file that most tests start from; some then alter
 * its bytes in memory and parse those directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"

using namespace engine;

namespace {

// Starts from a zeroed event, so fields not set here, such as the timestamp, have a known value.
SDL_Event Key(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// One of every kind a window delivers, with values at the edges of their fields.
std::vector<SDL_Event> EveryKind() {
    std::vector<SDL_Event> v;
    v.push_back(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w, KMOD_LSHIFT, false));
    v.push_back(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, true));
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xd0\xb6x");  // Cyrillic zhe, then x
    v.push_back(e);
    // SDL_Event is a union, so it is cleared before each new kind; otherwise bytes of the previous
    // one would show through in the next one's fields.
    e = {};
    e.type = SDL_MOUSEMOTION;
    // SDL's marker for mouse events made from touch is the largest 32-bit value, so the full width
    // of the field has to be kept.
    e.motion.which = SDL_TOUCH_MOUSEID;
    e.motion.state = SDL_BUTTON_RMASK;
    e.motion.x = 1279;
    // Negative positions and steps occur too, for instance when the pointer is dragged out of the
    // window, so the sign must survive.
    e.motion.y = -3;
    e.motion.xrel = -40;
    e.motion.yrel = 12;
    v.push_back(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.clicks = 2;
    e.button.x = 640;
    e.button.y = 360;
    v.push_back(e);
    // Not cleared in between: the release carries the same button, clicks and position as the
    // press.
    e.type = SDL_MOUSEBUTTONUP;
    v.push_back(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    e.wheel.preciseY = -0.75f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    v.push_back(e);
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest value a signed 16-bit axis can hold.
    e.caxis.value = -32768;
    v.push_back(e);
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    v.push_back(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    v.push_back(e);
    e = {};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 3;
    v.push_back(e);
    e = {};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = -7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 1.f;
    // Has no exact binary form, so it compares equal only if the float is stored without rounding.
    e.tfinger.dx = -0.01f;
    v.push_back(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    v.push_back(e);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 800;
    e.window.data2 = 600;
    v.push_back(e);
    return v;
}

// What a replay hands on, field by field: each kind compares what it carries.
void ExpectSame(const SDL_Event& a, const SDL_Event& b) {
    // Stops here when the types differ. The fields belong to a union, and reading them as the
    // wrong kind would compare unrelated bytes.
    ASSERT_EQ(a.type, b.type);
    switch (a.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            EXPECT_EQ(a.key.keysym.scancode, b.key.keysym.scancode);
            EXPECT_EQ(a.key.keysym.sym, b.key.keysym.sym);
            EXPECT_EQ(a.key.keysym.mod, b.key.keysym.mod);
            EXPECT_EQ(a.key.repeat, b.key.repeat);
            break;
        case SDL_TEXTINPUT:
            EXPECT_STREQ(a.text.text, b.text.text);
            break;
        case SDL_MOUSEMOTION:
            EXPECT_EQ(a.motion.which, b.motion.which);
            EXPECT_EQ(a.motion.state, b.motion.state);
            EXPECT_EQ(a.motion.x, b.motion.x);
            EXPECT_EQ(a.motion.y, b.motion.y);
            EXPECT_EQ(a.motion.xrel, b.motion.xrel);
            EXPECT_EQ(a.motion.yrel, b.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            EXPECT_EQ(a.button.button, b.button.button);
            EXPECT_EQ(a.button.clicks, b.button.clicks);
            EXPECT_EQ(a.button.x, b.button.x);
            EXPECT_EQ(a.button.y, b.button.y);
            break;
        case SDL_MOUSEWHEEL:
            EXPECT_EQ(a.wheel.y, b.wheel.y);
            EXPECT_EQ(a.wheel.preciseY, b.wheel.preciseY);
            EXPECT_EQ(a.wheel.direction, b.wheel.direction);
            break;
        case SDL_CONTROLLERAXISMOTION:
            EXPECT_EQ(a.caxis.which, b.caxis.which);
            EXPECT_EQ(a.caxis.axis, b.caxis.axis);
            EXPECT_EQ(a.caxis.value, b.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            EXPECT_EQ(a.cbutton.button, b.cbutton.button);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            EXPECT_EQ(a.cdevice.which, b.cdevice.which);
            break;
        case SDL_FINGERMOTION:
            EXPECT_EQ(a.tfinger.fingerId, b.tfinger.fingerId);
            EXPECT_EQ(a.tfinger.x, b.tfinger.x);
            EXPECT_EQ(a.tfinger.y, b.tfinger.y);
            EXPECT_EQ(a.tfinger.dx, b.tfinger.dx);
            break;
        case SDL_WINDOWEVENT:
            EXPECT_EQ(a.window.event, b.window.event);
            EXPECT_EQ(a.window.data1, b.window.data1);
            EXPECT_EQ(a.window.data2, b.window.data2);
            break;
        default:
            // A kind added to EveryKind without a case here fails, instead of passing without
            // being compared.
            FAIL() << "unexpected kind " << a.type;
    }
}

std::string Slurp(const std::filesystem::path& p) {
    // Binary mode keeps line-ending translation away from the bytes, since the tests rely on exact
    // sizes and offsets.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Recording : public ::testing::Test {
protected:
    // Declared before path, which is built from it; members are initialised in the order of their
    // declaration.
    enginetest::TempDir dir{"input-recording"};
    std::string path = (dir.path / "run.mgr").string();

    // Three frames: every kind in the second, the step changing on the third.
    void WriteRun() {
        InputRecorder rec;
        std::string error;
        // The stored file begins with a zero byte, so its length of 6 is given explicitly. Built
        // from the literal alone, the string would be empty.
        ASSERT_TRUE(rec.Open(path, R"({"seed":7})", {{"tovel.dat", std::string("\0\1save", 6)}}, &error))
            << error;
        // Closes a frame that had no events. Events added after this belong to the next frame,
        // until EndFrame is called again with that frame's step.
        rec.EndFrame(1.f / 60.f);
        for (const SDL_Event& e : EveryKind()) rec.Add(e);
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;  // not input: left out
        rec.Add(exposed);
        rec.EndFrame(1.f / 60.f);
        rec.Add(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, 0, false));
        rec.EndFrame(0.031f);
        ASSERT_TRUE(rec.Finish(R"({"frames":3})", &error)) << error;
    }
};

TEST_F(Recording, KeepsEveryFrameEventAndStepAsRecorded) {
    WriteRun();
    std::string error;
    auto rec = InputRecording::Read(path, &error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->headerJson, R"({"seed":7})");
    ASSERT_EQ(rec->files.size(), 1u);
    EXPECT_EQ(rec->files[0].first, "tovel.dat");
    EXPECT_EQ(rec->files[0].second, std::string("\0\1save", 6));
    ASSERT_EQ(rec->frames.size(), 3u);
    EXPECT_TRUE(rec->complete);
    EXPECT_EQ(rec->summary, R"({"frames":3})");
    // Compared exactly, not nearly: a replay has to run with the very same step as the recorded
    // run.
    EXPECT_EQ(rec->frames[0].dt, 1.f / 60.f);
    EXPECT_TRUE(rec->frames[0].events.empty());
    EXPECT_EQ(rec->frames[1].dt, 1.f / 60.f);
    EXPECT_EQ(rec->frames[2].dt, 0.031f);
    const auto every = EveryKind();
    // Equal sizes also show that the exposed event, added after these, was left out.
    ASSERT_EQ(rec->frames[1].events.size(), every.size());
    for (std::size_t i = 0; i < every.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSame(rec->frames[1].events[i], every[i]);
    }
    ASSERT_EQ(rec->frames[2].events.size(), 1u);
    EXPECT_EQ(rec->frames[2].events[0].key.keysym.scancode, SDL_SCANCODE_SPACE);
}

TEST_F(Recording, IsCompact) {
    // A fixed-step frame without input is one byte.
    InputRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.Open(path, "{}", {}, &error));
    for (int i = 0; i < 3600; ++i) rec.EndFrame(1.f / 60.f);
    ASSERT_TRUE(rec.Finish("", &error));
    // One byte for each of the 3600 frames, plus at most 31 for everything else, including the
    // header and the first frame's step.
    EXPECT_LT(Slurp(path).size(), 3600u + 32u);
}

TEST_F(Recording, ARunCutShortReadsToItsLastWholeFrame) {
    WriteRun();
    const std::string whole = Slurp(path);
    // Cut inside the end mark, then inside the last frame's event.
    for (std::size_t cut : {std::size_t{3}, std::size_t{7}}) {
        SCOPED_TRACE(cut);
        // Takes off the 12 characters of the summary and then 3 or 7 bytes more, so the file loses
        // 15 or 19 bytes from its end.
        const std::string bytes = whole.substr(0, whole.size() - std::string(R"({"frames":3})").size() - cut);
        std::string error;
        auto rec = InputRecording::Parse(bytes, "cut.mgr", &error);
        ASSERT_TRUE(rec) << error;
        EXPECT_FALSE(rec->complete);
        // The third frame may or may not be whole, depending on the cut. The first two must be
        // there, with every event of the second.
        EXPECT_GE(rec->frames.size(), 2u);
        EXPECT_EQ(rec->frames[1].events.size(), EveryKind().size());
    }
}

TEST_F(Recording, DamageIsRefusedNamingTheFileAndWhatIsWrong) {
    WriteRun();
    const std::string whole = Slurp(path);
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    std::string badVersion = whole;
    // The byte at offset 8 holds the version, and the message has to repeat the number found
    // there.
    badVersion[8] = 9;
    std::string badKind = whole;
    // The first event's kind byte follows frame 1's tag (frame 0 is a tag and a step).
    const std::size_t frames = whole.find("save") + 4;
    // Skips 5 bytes for frame 0, one of tag and four of step, and then 1 for frame 1's tag. The
    // step is the same as before, so no step bytes follow that tag.
    badKind[frames + 5 + 1] = 99;
    // Keeps the first nine bytes, up to and including the version, and then claims a huge header
    // with nothing behind it. The size has to be refused before it is relied on.
    std::string hugeHeader = whole.substr(0, 9) + std::string("\xff\xff\xff\x7f", 4);
    const Case cases[] = {
        {"not a recording", "PNG\r\n", "not a Mossgrove recording"},
        {"another version", badVersion, "version 9"},
        {"an unknown event", badKind, "frame 1: the event kind is out of range (99"},
        {"a header too big", hugeHeader, "the header is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The name passed in is used only for messages here, as the data comes from memory. Each
        // error must quote it, so a user can tell which file is damaged.
        EXPECT_FALSE(InputRecording::Parse(c.bytes, "bug.mgr", &error));
        EXPECT_NE(error.find("'bug.mgr'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // A file that cannot be opened is reported in the same way, through an empty result and an
    // error naming it.
    EXPECT_FALSE(InputRecording::Read((dir.path / "missing.mgr").string(), &error));
    EXPECT_NE(error.find("missing.mgr"), std::string::npos);
}

}  // namespace
